// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// The helper that answers modal dialogs: however act closes the dialog,
// the dialog's exec() returns at once, with the result act gave it.
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "support/modal_dialog.h"

using netcost::test::whenModal;

namespace {

// A dialog whose Return is its OK button, as in the program's dialogs.
class NameDialog : public QDialog {
    Q_OBJECT

public:
    NameDialog() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLineEdit(this));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
};

// exec() that has not returned this long after the close hangs: nothing is
// left to wake the dialog's event loop but a message that may never come.
constexpr qint64 kHangMs = 10000;

}  // namespace

class ModalDialogTest : public QObject {
    Q_OBJECT

private slots:
    void theDialogsLoopEndsWhenActClosesIt_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("accept") << "accept" << int(QDialog::Accepted);
        // QTest's key click on a window is a press and a release, each
        // followed by a pass of the event loop.
        QTest::newRow("accept, then two passes of events") << "accept and process" << int(QDialog::Accepted);
        QTest::newRow("Return on its window") << "Return" << int(QDialog::Accepted);
        QTest::newRow("Escape on its window") << "Escape" << int(QDialog::Rejected);
        QTest::newRow("left open by act") << "nothing" << int(QDialog::Rejected);
    }

    void theDialogsLoopEndsWhenActClosesIt() {
        QFETCH(QString, how);
        QFETCH(int, result);
        NameDialog dialog;
        bool acted = false;
        QElapsedTimer sinceAct;
        whenModal<NameDialog>([&](NameDialog* shown) {
            QVERIFY(QTest::qWaitForWindowActive(shown, 60000));
            acted = true;
            if (how == "accept") {
                shown->accept();
            } else if (how == "accept and process") {
                shown->accept();
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
            } else if (how == "Return") {
                QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
            } else if (how == "Escape") {
                QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
            }
            sinceAct.start();
        });
        QCOMPARE(dialog.exec(), result);
        QVERIFY(acted);
        QVERIFY2(sinceAct.elapsed() < kHangMs,
                 qPrintable(QStringLiteral("exec() returned %1 ms after act").arg(sinceAct.elapsed())));
    }
};

QTEST_MAIN(ModalDialogTest)
#include "modal_dialog_test.moc"
