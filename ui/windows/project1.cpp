/*
 * Sets up the Qt application, builds the three windows, runs the event loop and then destroys
 * them. The windows' handlers reach one another through the globals Form1, Form2 and Form3, so all
 * three are set before events run.
 */
#include <QApplication>
#include <QLocale>

#include "display_failure.h"
#include "error_box.h"
#include "font_configuration_prefetch.h"
#include "leave_no_trace.h"
#include "locale_separators.h"
#include "menu_extension_icon_style.h"
#include "program_identity.h"
#include "qt_translations.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"

int main(int argc, char* argv[]) {
    netcost::ui::leaveNoTrace();
    netcost::ui::FontConfigurationPrefetch fonts;
    netcost::ui::DisplayFailureExit noDisplay;
    netcost::ui::NoRuntimeFolderWhileStarting noRuntimeFolder;
    QApplication application(argc, argv);
    noRuntimeFolder.started();
    noDisplay.connected();
    // The application takes ownership of the style.
    QApplication::setStyle(new netcost::ui::MenuExtensionIconStyle);
    netcost::ui::loadQtTranslations(QLocale::system());
    netcost::ui::setProgramIdentity();
    // TForm1's constructor sizes labels to their text, so the fonts must be ready by here.
    fonts.join();

    // Form1 keeps a reference to this, so it has to outlive that window.
    netcost::ui::ErrorBox errorBox;
    const netcost::Separators separators = netcost::ui::separatorsOf(QLocale::system());

    Form1 = new TForm1(errorBox, separators);
    Form2 = new TForm2();
    Form3 = new TForm3();
    // Closing the main window ends the program, whatever else is open.
    Form2->setAttribute(Qt::WA_QuitOnClose, false);
    Form3->setAttribute(Qt::WA_QuitOnClose, false);

    Form1->show();
    QApplication::exec();

    // Created without parents, the windows are deleted here, while the application object still
    // exists.
    delete Form3;
    delete Form2;
    delete Form1;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    return 0;
}
