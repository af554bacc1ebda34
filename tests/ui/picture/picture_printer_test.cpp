// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include "core/errors.h"
#include "picture/picture_printer.h"
#include "support/pdf_pages.h"

using netcost::picture::PrintScale;
using netcost::test::rasterise;

namespace {

// Prints pictures of known colours to a PDF and rasterises the PDF at the printer's own
// resolution, so that a page pixel can be compared with the picture pixel it came from. setUp has
// to run before printPicture: it points the printer at the one file that rasterise then reads, and
// each page test overwrites what the last one left there. The scale tests call printScale with
// plain numbers and need neither a printer nor a rasteriser.
constexpr int kWindowDpi = 96;

// A picture whose every pixel differs from its neighbours.
QImage checkered(int width, int height) {
    // Red steps by 37 along a row, green by 53 down a column and blue flips with each step: (0, 0)
    // is 0, 0, 0, (1, 0) is 37, 0, 255 and (0, 1) is 0, 53, 255. A block one page pixel too wide
    // or out of place therefore shows as a wrong colour.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x + y) % 2 ? 255 : 0));
    return picture;
}

}  // namespace

class PicturePrinterTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // A PDF printer with margins of 12 points, a whole number of pixels at
    // 600 and at 72 dpi.
    void setUp(QPrinter& printer, int dpi) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        printer.setResolution(dpi);
        // 12 points are 12 * 600 / 72 = 100 pixels at 600 dpi and 12 at 72, so the printable area
        // starts on a pixel boundary and the tests can compare exact colours.
        printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Point);
    }

    QString pdf() const { return dir_.filePath(QStringLiteral("page.pdf")); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void init() {
        // The name decides: a test that starts with "scale" runs without pdftocairo, any other
        // fails here when the tool is missing. Keep the prefix for tests that look at no page.
        if (QByteArray(QTest::currentTestFunction()).startsWith("scale")) return;
        QVERIFY2(netcost::test::canRasterise(), "pdftocairo (poppler-utils) is needed to look at the printed page");
    }

    void scaleIsPrinterResolutionOverWindowResolution_data() {
        QTest::addColumn<int>("printerX");
        QTest::addColumn<int>("printerY");
        QTest::addColumn<int>("window");
        QTest::addColumn<PrintScale>("scale");
        QTest::newRow("600 dpi on 96") << 600 << 600 << 96 << PrintScale{6, 6};
        QTest::newRow("300 x 600 on 96") << 300 << 600 << 96 << PrintScale{3, 6};
        // Whole-number division: 191 / 96 and 144 / 96 both give 1.
        QTest::newRow("remainder dropped") << 191 << 144 << 96 << PrintScale{1, 1};
        // A scale of 0 is a result, not an error; aScaleOfZeroPrintsOneEmptyPage shows what
        // printing makes of it.
        QTest::newRow("coarser than the screen") << 95 << 72 << 96 << PrintScale{0, 0};
        QTest::newRow("scaled desktop") << 1200 << 600 << 120 << PrintScale{10, 5};
    }

    void scaleIsPrinterResolutionOverWindowResolution() {
        QFETCH(int, printerX);
        QFETCH(int, printerY);
        QFETCH(int, window);
        QFETCH(PrintScale, scale);
        QCOMPARE(netcost::picture::printScale(printerX, printerY, window), scale);
    }

    void scaleOverAZeroResolutionIsADivisionByZero() {
        QVERIFY_THROWS_EXCEPTION(netcost::HandlerError, netcost::picture::printScale(600, 600, 0));
    }

    void eachPixelBecomesASixBySixBlockAt600Dpi() {
        const QImage picture = checkered(20, 10);
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, 600);
        netcost::picture::printPicture(printer, picture, kWindowDpi);

        // Pins the corner that the next lines count from: if the margins came out otherwise, the
        // comparison would blame the wrong pixels.
        QCOMPARE(printer.pageLayout().paintRectPixels(600).topLeft(), QPoint(100, 100));
        const QPoint origin(10, 10);  // where the printable area starts in the part looked at
        // The part starts 10 pixels before the printable area and ends 10 after the picture: 20 x
        // 10 pixels times 6, plus 20, is 140 x 80.
        const QList<QImage> pages = rasterise(pdf(), 600, QRect(QPoint(90, 90), picture.size() * 6 + QSize(20, 20)));
        QCOMPARE(pages.size(), 1);
        const QImage& page = pages.front();
        // Runs from -1 up to and including the size, so a frame one pixel wide around the picture
        // must be white. Inside, page pixel (13, 5) has to show picture pixel (2, 0).
        for (int y = -1; y <= picture.height() * 6; ++y) {
            for (int x = -1; x <= picture.width() * 6; ++x) {
                const bool inside = x >= 0 && y >= 0 && x < picture.width() * 6 && y < picture.height() * 6;
                const QRgb expected = inside ? picture.pixel(x / 6, y / 6) : qRgb(255, 255, 255);
                const QRgb printed = page.pixel(origin.x() + x, origin.y() + y);
                if (printed != expected)
                    QFAIL(qPrintable(QStringLiteral("page pixel %1, %2 is %3, not %4")
                                         .arg(x).arg(y).arg(printed, 0, 16).arg(expected, 0, 16)));
            }
        }
    }

    void whatFallsOutsideThePageIsCutOff() {
        // At scale 6 this takes 6000 x 8400 page pixels, 10 x 14 inches, more than an A4 or Letter
        // sheet holds either way.
        const QImage picture = checkered(1000, 1400);
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, 600);
        netcost::picture::printPicture(printer, picture, kWindowDpi);

        const QRect area = printer.pageLayout().paintRectPixels(600);
        // bottomRight() is the last pixel still inside, so starting 9 before it puts that pixel at
        // (9, 9); (10, 9) and (9, 10) are the first ones in the margins.
        const QList<QImage> pages = rasterise(pdf(), 600, QRect(area.bottomRight() - QPoint(9, 9), QSize(20, 20)));
        QCOMPARE(pages.size(), 1);
        const QImage& page = pages.front();
        const QPoint last = area.bottomRight() - area.topLeft();  // in the printable area
        QCOMPARE(page.pixel(9, 9), picture.pixel(last.x() / 6, last.y() / 6));
        QCOMPARE(page.pixel(10, 9), qRgb(255, 255, 255));
        QCOMPARE(page.pixel(9, 10), qRgb(255, 255, 255));
    }

    void aScaleOfZeroPrintsOneEmptyPage() {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, 72);
        netcost::picture::printPicture(printer, picture, kWindowDpi);

        const QList<QImage> pages = rasterise(pdf(), 72);
        QCOMPARE(pages.size(), 1);
        const QImage& page = pages.front();
        // A null page has no rows, and the loop below would pass without looking at anything.
        QVERIFY(!page.isNull());
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255)) QFAIL(qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
    }

    void aPrinterThatTakesNoJobIsReported() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folders are never made, so the PDF cannot be opened for writing. setUp is left out
        // because its path is writable.
        printer.setOutputFileName(dir_.filePath(QStringLiteral("no/such/folder/page.pdf")));
        QVERIFY_THROWS_EXCEPTION(netcost::HandlerError, netcost::picture::printPicture(printer, checkered(4, 4), kWindowDpi));
    }
};

QTEST_MAIN(PicturePrinterTest)
#include "picture_printer_test.moc"
