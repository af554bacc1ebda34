// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTest>

#include <iterator>

// Qt is linked into the Windows program: every folder where it looks for
// files of its own (its translations, plugins, and qtlogging.ini in its data
// folder) is beside the program, where only whoever installed it may write,
// never a folder named after the machine it was built on, which any user of
// another machine could make.
class QtFilesTest : public QObject {
    Q_OBJECT

private slots:
    void qtLooksForItsFilesBesideTheProgramOnly_data() {
        QTest::addColumn<int>("location");
        const char* const names[] = {"Prefix",  "Documentation", "Headers",    "Libraries", "LibraryExecutables",
                                     "Binaries", "Plugins",      "QmlImports", "ArchData",  "Data",
                                     "Translations", "Examples", "Tests"};
        static_assert(std::size(names) == QLibraryInfo::TestsPath + 1);
        for (int i = 0; i <= QLibraryInfo::TestsPath; ++i)
            QTest::newRow(names[i]) << i;
        QTest::newRow("Settings") << int(QLibraryInfo::SettingsPath);
    }

    void qtLooksForItsFilesBesideTheProgramOnly() {
        QFETCH(int, location);
        const QString beside = QDir::cleanPath(QCoreApplication::applicationDirPath());
        const QString path = QDir::cleanPath(QLibraryInfo::path(QLibraryInfo::LibraryPath(location)));
        // (No folder at all is fine: Windows has no settings path.)
        QVERIFY2(path.isEmpty() || path.compare(beside, Qt::CaseInsensitive) == 0 ||
                     path.startsWith(beside + QLatin1Char('/'), Qt::CaseInsensitive),
                 qPrintable(path + QStringLiteral(" is not beside ") + beside));
    }
};

QTEST_GUILESS_MAIN(QtFilesTest)
#include "qt_files_test.moc"
