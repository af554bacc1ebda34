// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Print through a CUPS server of the test's own: a job the print system does
// not take is reported with its reason, and nothing else changes.

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QLabel>
#include <QTest>

#include <optional>

#include "controls/field_edit.h"
#include "controls/picture_view.h"
#include "support/modal_dialog.h"
#include "support/no_settings.h"
#include "support/private_print_server.h"
#include "support/program_windows.h"
#include "support/recording_reporter.h"
#include "windows/unit1.h"

using netcost::test::PrivatePrintServer;
using netcost::test::whenModal;

namespace {

// Prints a small picture through the program's own menu entry and checks what becomes of the job.
// For each row a server is started and a fresh window opened; the test then answers the print
// dialog from a handler and compares the reported messages and the server's job count. Taken or
// refused, the job must leave the picture and the figures as they were.
QImage plan() {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The slope stays inside the picture: x = 39 gives y = 117 / 4 = 29, the last row.
    for (int x = 0; x < 40; ++x) picture.setPixel(x, x * 3 / 4, qRgb(0, 0, 255));
    return picture;
}

}  // namespace

class FailedPrintTest : public QObject {
    Q_OBJECT

    std::optional<PrivatePrintServer> server_;
    netcost::test::RecordingReporter reporter_;
    // Emptied in cleanup(), so that each row starts with a new window.
    std::optional<netcost::test::ProgramWindows> program_;

private slots:
    void initTestCase() {
        netcost::test::keepNoSettings();
        // Made but not yet started, as its socket is needed for the environment, which is set once
        // for all the rows.
        server_.emplace();
        // Before Qt's print support first asks CUPS anything.
        qputenv("CUPS_SERVER", server_->socket().toLocal8Bit());
    }

    void init() {
        QVERIFY2(server_->start(), qPrintable(server_->why()));
        program_.emplace(reporter_);
        program_->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(program_->window.get(), 60000));
        // Drops whatever start-up reported, so that the test counts only messages from printing.
        reporter_.messages.clear();
    }

    void cleanup() {
        program_.reset();
        // After the row that stops the server itself this is a second stop, which stop() has to
        // bear.
        server_->stop();
    }

    void aJobThePrintSystemRefusesIsReported_data() {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("serverGoneBeforeThePage");
        QTest::addColumn<QString>("reason");  // empty: the page is taken
        QTest::newRow("a queue that takes jobs") << "accepting" << false << QString();
        QTest::newRow("a queue that rejects jobs") << "rejecting" << false
                                                   << "Destination \"rejecting\" is not accepting jobs";
        // Uses the queue that takes jobs, so that the refusal can only come from the missing
        // server.
        QTest::newRow("the server gone after the printer was chosen") << "accepting" << true
                                                                       << "the print server does not answer";
    }

    void aJobThePrintSystemRefusesIsReported() {
        QFETCH(QString, queue);
        QFETCH(bool, serverGoneBeforeThePage);
        QFETCH(QString, reason);
        TForm1& window = *program_->window;
        window.Image1->setPicture(plan());
        window.Image1->setPenColour(Qt::red);
        window.Image1->drawLine(0, 29, 39, 29);
        // The figures agree with each other: 12 a metre times 3 metres is 36.
        window.Edit2->setText(QStringLiteral("12"));
        window.Label3->setText(QStringLiteral("3"));
        window.Edit3->setText(QStringLiteral("36"));
        // A copy, so that a later change to the window's picture would show in the comparison.
        const QImage picture = window.Image1->picture();
        const QStringList figures{window.Label3->text(), window.Segment->text(), window.Edit1->text(),
                                  window.Edit2->text(), window.Edit3->text(), window.Edit5->text()};
        // Compared as a difference, so jobs left by an earlier row do not matter.
        const int jobsBefore = server_->jobs(queue).size();

        bool chosen = false;
        whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            const int index = printers->findText(queue);
            QVERIFY2(index >= 0, qPrintable(queue + QStringLiteral(" is not offered")));
            printers->setCurrentIndex(index);
            chosen = true;
            // The dialog has listed the queues by now; only the job itself meets the stopped
            // server.
            if (serverGoneBeforeThePage) server_->stop();
            dialog->accept();
        });
        window.MenuItem4->trigger();
        // Catches a dialog that did not come up or a handler that returned early.
        QVERIFY(chosen);

        if (reason.isEmpty()) {
            QCOMPARE(reporter_.messages, QStringList());
            QCOMPARE(server_->jobs(queue).size(), jobsBefore + 1);
        } else {
            QCOMPARE(reporter_.messages.size(), 1);
            const QString& message = reporter_.messages.front();
            QVERIFY2(message.startsWith(QStringLiteral("The printer \"%1\" did not take the job: ").arg(queue)),
                     qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
            // A stopped server cannot be asked for its jobs.
            if (!serverGoneBeforeThePage) QCOMPARE(server_->jobs(queue).size(), jobsBefore);
        }
        QCOMPARE(window.Image1->picture(), picture);
        // The extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE((QStringList{window.Label3->text(), window.Segment->text(), window.Edit1->text(), window.Edit2->text(),
                              window.Edit3->text(), window.Edit5->text()}),
                 figures);
    }
};

QTEST_MAIN(FailedPrintTest)
#include "failed_print_test.moc"
