// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>

#include <memory>

#include "controls/figure_label.h"
#include "controls/material_group.h"
#include "core/error_report.h"
#include "core/form1_core.h"
#include "core/number_text.h"
#include "picture/picture_loader.h"
#include "windows/picture_load.h"

class QAction;
class QPrinter;
class QLabel;
class QMenu;

namespace netcost::ui {
class Bevel;
class ColourBox;
class FieldEdit;
class MaterialGroup;
class MouseRouter;
class OpenPictureDialog;
class Panel;
class PictureView;
class QtControls;
class SpokenNotice;
}  // namespace netcost::ui

// The main window: the material and figures panel on the left, the plan
// picture on the right, the menu above. It lays out the controls, runs the
// core's handlers on their events, and reports every error that leaves a
// handler (each menu slot's included) through the error reporter it is given.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // The separators are the locale's, read once at start; tests give their own.
    explicit TForm1(netcost::ErrorReporter& reporter, netcost::Separators separators = {}, QWidget* parent = nullptr);
    ~TForm1() override;

    netcost::ErrorReporter& errorReporter() const { return reporter_; }
    const netcost::ModuleVariables& variables() const;
    const netcost::Separators& separators() const;

    // The dialog of File -> Open, made at the first Open and kept, so that
    // the next Open starts in the folder the last one ended in.
    netcost::ui::OpenPictureDialog& openDialog();

    // What Open reads the chosen file with: loadPicture, unless a test holds
    // the load back with its own.
    void usePictureSource(netcost::ui::PictureSource source);

    // The controls.
    netcost::ui::Panel* Paneimage = nullptr;
    netcost::ui::PictureView* Image1 = nullptr;
    netcost::ui::Panel* Panel1 = nullptr;
    netcost::ui::Bevel* Bevel3 = nullptr;
    netcost::ui::Bevel* Bevel2 = nullptr;
    netcost::ui::Bevel* Bevel1 = nullptr;
    netcost::ui::MaterialButton* Cuprum = nullptr;
    netcost::ui::MaterialButton* Aluminium = nullptr;
    netcost::ui::MaterialButton* Optic = nullptr;
    netcost::ui::FieldEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    netcost::ui::FigureLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    netcost::ui::FieldEdit* Edit2 = nullptr;
    QLabel* Label5 = nullptr;
    netcost::ui::FieldEdit* Edit3 = nullptr;
    QLabel* Label6 = nullptr;
    netcost::ui::ColourBox* ColorBox1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    netcost::ui::FieldEdit* Edit5 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    netcost::ui::FigureLabel* Segment = nullptr;

    // The menu.
    QMenu* MenuItem1 = nullptr;  // File
    QAction* MenuItem3 = nullptr;  // Open
    QAction* Save = nullptr;
    QAction* MenuItem4 = nullptr;  // Print
    QAction* MenuItem5 = nullptr;  // Exit
    QMenu* Editing = nullptr;  // Edit
    QAction* Undo = nullptr;
    QAction* MenuItem2 = nullptr;  // Redo
    QAction* ClearIT = nullptr;  // Clear
    QMenu* MenuItem6 = nullptr;  // Settings
    QAction* Change = nullptr;  // Change caption
    QAction* MenuItem7 = nullptr;  // About

public slots:
    // Defined with the commands, in unit1_commands.cpp.
    void MenuItem3Click();  // File -> Open
    void MenuItem4Click();  // File -> Print
    void MenuItem5Click();  // File -> Exit
    void MenuItem7Click();  // About
    void ChangeClick();     // Settings -> Change caption

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void nameForScreenReaders();
    void keepFixedBlackReadable();
    void createMenu();
    void connectControls();
    void speakNews();
    QString figuresSaid() const;
    void applyLayout();
    void FormCreate();

    template <typename Handler>
    void reported(Handler&& handler) {
        netcost::runReported(reporter_, std::forward<Handler>(handler));
    }

    netcost::ErrorReporter& reporter_;
    netcost::ui::MaterialGroup* materials_ = nullptr;
    netcost::ui::MouseRouter* mouse_ = nullptr;
    netcost::ui::SpokenNotice* notice_ = nullptr;
    std::unique_ptr<netcost::ui::QtControls> controls_;
    std::unique_ptr<netcost::Form1Core> core_;
    netcost::ui::OpenPictureDialog* openDialog_ = nullptr;
    netcost::ui::PictureSource pictureSource_ = netcost::picture::loadPicture;
    // Made at the first Print, it keeps the printer and settings last chosen
    // in the print dialog for the next.
    std::unique_ptr<QPrinter> printer_;
    // The window's horizontal resolution, read at the first Print and kept:
    // both print factors are divided by it.
    int windowDpi_ = 0;
};

extern TForm1* Form1;
