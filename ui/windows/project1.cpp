#include <QApplication>
#include <QLocale>

#include "error_box.h"
#include "locale_separators.h"
#include "quick_start.h"
#include "unit1.h"
#include "unit2.h"
#include "unit3.h"
#include "window_font.h"

int main(int argc, char* argv[]) {
    netcost::ui::FontConfigurationReader fonts;
    QApplication application(argc, argv);
    QApplication::setStyle(new netcost::ui::QuickStartStyle);
    fonts.join();
    QApplication::setFont(netcost::ui::windowFont());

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

    delete Form3;
    delete Form2;
    delete Form1;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    return 0;
}
