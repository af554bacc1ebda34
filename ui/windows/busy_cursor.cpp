#include "busy_cursor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace netcost::ui {

namespace {

void repaintProgramWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)) window->repaint();
    }
}

}  // namespace

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    repaintProgramWindows();
}

BusyCursor::~BusyCursor() {
    repaintProgramWindows();
    QApplication::restoreOverrideCursor();
}

}  // namespace netcost::ui
