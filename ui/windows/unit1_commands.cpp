// The menu commands of the main window that act on the whole picture or on
// the program: Open, Print, Exit, About and Change caption. Each runs under
// the window's error reporter; a failure throws netcost::HandlerError.

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "open_picture_dialog.h"
#include "picture_loader.h"
#include "picture_printer.h"
#include "picture_view.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

namespace {

// The printer of the main window: made at the first Print, it keeps the
// printer and settings last chosen in the print dialog for the next.
class KeptPrinter : public QObject {
    Q_OBJECT
public:
    explicit KeptPrinter(QObject* owner) : QObject(owner), printer(QPrinter::HighResolution) {}
    static QPrinter& of(QObject* owner) {
        auto* kept = owner->findChild<KeptPrinter*>(QString(), Qt::FindDirectChildrenOnly);
        return (kept ? kept : new KeptPrinter(owner))->printer;
    }

    QPrinter printer;
};

// Qt's own print dialog, used where the desktop has none, always offers
// printing to a PDF file; elsewhere the dialog needs an installed printer.
bool canPrint() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return !QPrinterInfo::availablePrinterNames().isEmpty();
#else
    return true;
#endif
}

// The window's horizontal resolution, read once and kept: both print
// factors are divided by it.
int windowDpi(const QWidget& window) {
    static const int dpi = window.logicalDpiX();
    return dpi;
}

}  // namespace

void TForm1::MenuItem3Click() {
    Image1->fillSurface();
    const QString fileName = netcost::ui::OpenPictureDialog::of(this)->choose();
    if (fileName.isEmpty()) return;
    Image1->setPicture(netcost::picture::loadPicture(fileName));
}

void TForm1::MenuItem4Click() {
    if (!canPrint()) return;
    QPrinter& printer = KeptPrinter::of(this);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    printer.setDocName(windowTitle());
    netcost::picture::printPicture(printer, Image1->picture(), windowDpi(*this));
}

void TForm1::MenuItem5Click() { close(); }

void TForm1::MenuItem7Click() {
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::ChangeClick() { Form3->exec(); }

#include "unit1_commands.moc"
