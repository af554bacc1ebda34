// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The menu commands of the main window that act on the whole picture or on
// the program: Open, Print, Exit, About and Change caption. Each runs under
// the window's error reporter; a failure throws netcost::HandlerError.

#include <QAccessible>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "adapter/address_space.h"
#include "windows/busy_cursor.h"
#include "controls/open_picture_dialog.h"
#include "windows/picture_load.h"
#include "picture/picture_loader.h"
#include "windows/print_job.h"
#include "controls/picture_view.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"

namespace {

// Qt's own print dialog, used where the desktop has none, always offers
// printing to a PDF file; elsewhere the dialog needs an installed printer.
bool canPrint() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return !QPrinterInfo::availablePrinterNames().isEmpty();
#else
    return true;
#endif
}

}  // namespace

void TForm1::usePictureSource(netcost::ui::PictureSource source) { pictureSource_ = std::move(source); }

netcost::ui::OpenPictureDialog& TForm1::openDialog() {
    if (!openDialog_) {
        // While Qt's file dialog is made, it makes two buttons and replaces
        // them at once: a screen reader told of them would ask for buttons
        // that are gone. Nothing is told while the dialog is made; the
        // reader learns of its controls when it is shown.
        const QAccessible::UpdateHandler told = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
        openDialog_ = new netcost::ui::OpenPictureDialog(this);
        QAccessible::installUpdateHandler(told);
    }
    return *openDialog_;
}

void TForm1::MenuItem3Click() {
    netcost::ui::needAddressSpace(openDialog_ ? netcost::ui::kShownDialogAddressSpace
                                              : netcost::ui::kDialogAddressSpace);
    Image1->fillSurface();
    const QString fileName = openDialog().choose();
    if (fileName.isEmpty()) return;
    // The decode starts first: the cursor and the repaint of what the dialog
    // covered are done on this thread while it runs.
    std::optional<netcost::ui::BusyCursor> busy;
    // A stopped load leaves what a cancelled dialog leaves: the whitened picture.
    std::optional<QImage> picture =
        netcost::ui::loadShowingProgress(fileName, pictureSource_, this, [&busy] { busy.emplace(); });
    if (!picture) return;
    // A picture that leaves the program too little room to go on with (its
    // drawing, its dialogs, the error box) is refused like one that does
    // not fit: it is given back, and the picture area stays white.
    netcost::ui::needAddressSpace(netcost::ui::kRunningAddressSpace);
    Image1->setPicture(std::move(*picture));
}

void TForm1::MenuItem4Click() {
    if (!canPrint()) return;
    netcost::ui::needAddressSpace(netcost::ui::kDialogAddressSpace);
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    printer_->setDocName(windowTitle());
    if (windowDpi_ == 0) windowDpi_ = logicalDpiX();
    const netcost::ui::BusyCursor busy;
    netcost::ui::printJob(*printer_, Image1->picture(), windowDpi_);
}

void TForm1::MenuItem5Click() { close(); }

void TForm1::MenuItem7Click() {
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::ChangeClick() { Form3->exec(); }

