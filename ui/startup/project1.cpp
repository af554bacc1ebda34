// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QLocale>

#include <new>
#include <system_error>

#include "adapter/address_space.h"
#include "adapter/error_box.h"
#include "adapter/locale_separators.h"
#include "startup/display_failure.h"
#include "startup/font_configuration_prefetch.h"
#include "startup/lean_address_space.h"
#include "startup/leave_no_trace.h"
#include "startup/menu_extension_icon_style.h"
#include "startup/program_identity.h"
#include "startup/qt_translations.h"
#include "startup/stalled_session_bus.h"
#include "startup/start_up_memory.h"
#include "startup/thread_pool_reserve.h"
#include "windows/unit1.h"
#include "windows/unit2.h"
#include "windows/unit3.h"

namespace {

int run(int argc, char* argv[]) {
    netcost::ui::leaveNoTrace();
    netcost::ui::startWithoutASilentSessionBus();
    netcost::ui::FontConfigurationPrefetch fonts;
    netcost::ui::DisplayFailureExit noDisplay;
    netcost::ui::NoRuntimeFolderWhileStarting noRuntimeFolder;
    QApplication application(argc, argv);
    noRuntimeFolder.started();
    noDisplay.connected();
    QApplication::setStyle(new netcost::ui::MenuExtensionIconStyle);
    netcost::ui::loadQtTranslations(QLocale::system());
    netcost::ui::setProgramIdentity();
    fonts.join();

    netcost::ui::ErrorBox errorBox;
    const netcost::Separators separators = netcost::ui::separatorsOf(QLocale::system());

    Form1 = new TForm1(errorBox, separators);
    Form2 = new TForm2();
    Form3 = new TForm3();
    // Closing the main window ends the program, whatever else is open.
    Form2->setAttribute(Qt::WA_QuitOnClose, false);
    Form3->setAttribute(Qt::WA_QuitOnClose, false);

    Form1->show();
    errorBox.prepare(Form1);
    if (!netcost::ui::addressSpaceLeft(netcost::ui::kRunningAddressSpace)) netcost::ui::endForWantOfMemory();
    netcost::ui::started();
    QApplication::exec();

    delete Form3;
    delete Form2;
    delete Form1;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    netcost::ui::keepAddressSpaceLean();
    netcost::ui::endForWantOfMemoryWhenUncaught();
    if (!netcost::ui::addressSpaceLeft(netcost::ui::kStartUpAddressSpace)) netcost::ui::endForWantOfMemory();
    if (!netcost::ui::reserveThreadPool()) netcost::ui::endForWantOfMemory();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        netcost::ui::endForWantOfMemory(netcost::ui::stillStarting());
    } catch (const std::system_error&) {  // a thread of the start that could not be made
        if (netcost::ui::stillStarting()) netcost::ui::endForWantOfMemory();
        throw;
    }
}
