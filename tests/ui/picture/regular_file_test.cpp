// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QTemporaryDir>
#include <QTest>

#include "picture/regular_file.h"

using netcost::picture::openRegularFile;
using netcost::picture::sameFile;

namespace {

// Checks that sameFile goes by the file that was opened and not by its name. Each row writes two
// files into a fresh folder, opens one, may swap the names, then opens a second name and compares
// the two. A QVERIFY that fails in here returns from this helper alone, though the test is marked
// failed.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

// A second open of a name meets the first one's file, unless another file
// was put under the name in between.
class RegularFileTest : public QObject {
    Q_OBJECT

private slots:
    void sameFileTellsOneFileFromAnother_data() {
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same name again") << "plan.gif" << false << true;
        QTest::newRow("another file") << "other.gif" << false << false;
        QTest::newRow("another file put under the name") << "plan.gif" << true << false;
    }

    void sameFileTellsOneFileFromAnother() {
        QFETCH(QString, secondName);
        QFETCH(bool, swapped);
        QFETCH(bool, same);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Both contents are ten bytes long, so size alone cannot tell the files apart.
        write(folder.filePath("plan.gif"), "GIF89a one");
        write(folder.filePath("other.gif"), "GIF89a two");
        const auto first = openRegularFile(folder.filePath("plan.gif"));
        QVERIFY(first);
        if (swapped) {
            // first stays open on the file now called away.gif. That name has to be freed first,
            // as QFile::rename does not replace an existing file.
            QVERIFY(QFile::rename(folder.filePath("plan.gif"), folder.filePath("away.gif")));
            QVERIFY(QFile::rename(folder.filePath("other.gif"), folder.filePath("plan.gif")));
        }
        const auto second = openRegularFile(folder.filePath(secondName));
        QVERIFY(second);
        QCOMPARE(sameFile(*first, *second), same);
    }
};

QTEST_GUILESS_MAIN(RegularFileTest)
#include "regular_file_test.moc"
