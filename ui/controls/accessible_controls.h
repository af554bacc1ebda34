#pragma once

namespace netcost::ui {

// What a screen reader is told of the program's own controls, where Qt's
// default would mislead:
// - a FigureLabel is a static text named by its accessible name (the caption
//   beside it) whose value is the figure it shows;
// - a MaterialButton is a radio button (Qt takes a checkable button that is
//   not auto-exclusive for a check box; the material group switches instead).
// Installed once, by the first such control made; later calls do nothing.
void installAccessibleControls();

}  // namespace netcost::ui
