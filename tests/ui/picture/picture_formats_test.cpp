// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include <QImageReader>
#include <QTest>

#include <string_view>

#include "picture/picture_formats.h"

using netcost::picture::Decoder;
using netcost::picture::openDialogPatterns;
using netcost::picture::PictureFormat;
using netcost::picture::pictureFormatFor;
using netcost::picture::pictureFormats;

namespace {

QString text(std::string_view view) { return QString::fromLatin1(view.data(), qsizetype(view.size())); }

QByteArray bytes(std::string_view view) { return QByteArray(view.data(), qsizetype(view.size())); }

QStringList extensionsOf(const PictureFormat& format) {
    QStringList extensions;
    for (const auto* list : {&format.offered, &format.alsoRead}) {
        for (const std::string_view extension : *list) {
            if (!extension.empty()) extensions << text(extension);
        }
    }
    return extensions;
}

}  // namespace

// The table of formats itself: what its rows can get wrong when one is added
// or changed.
class PictureFormatsTest : public QObject {
    Q_OBJECT

private slots:
    // A name is read by the one row that lists its extension: a second row
    // listing it would never be reached, and a pattern the dialog offers
    // without a row would list files that cannot be opened.
    void everyExtensionIsChosenByTheOneRowThatListsIt() {
        QStringList seen;
        for (const PictureFormat& format : pictureFormats()) {
            for (const QString& extension : extensionsOf(format)) {
                QVERIFY2(!seen.contains(extension), qPrintable(extension + " is listed by two rows"));
                seen << extension;
                QCOMPARE(pictureFormatFor(QStringLiteral("plan.") + extension), &format);
                QCOMPARE(pictureFormatFor(QStringLiteral("Plan.") + extension.toUpper()), &format);
            }
        }
        for (const QString& pattern : openDialogPatterns()) {
            QVERIFY2(pattern.startsWith(QStringLiteral("*.")), qPrintable(pattern));
            QVERIFY2(pictureFormatFor(QStringLiteral("plan") + pattern.mid(1)), qPrintable(pattern));
        }
        for (const QString& name : {QStringLiteral("plan.txt"), QStringLiteral("png"), QStringLiteral("plan.png.txt")})
            QVERIFY2(!pictureFormatFor(name), qPrintable(name));
    }

    // Each row is recognised by each of its signatures, even in a file no
    // longer than the signature, and not by one cut a byte short.
    void everySignatureIsRecognisedByItsRow() {
        for (const PictureFormat& format : pictureFormats()) {
            bool hasSignature = false;
            for (const std::string_view signature : format.signatures) {
                if (signature.empty()) continue;
                hasSignature = true;
                const QByteArray head = bytes(signature);
                QVERIFY2(format.startsLike(head), format.name);
                QVERIFY2(format.startsLike(head + QByteArray(16, '\0')), format.name);
                QVERIFY2(!format.startsLike(head.chopped(1)), format.name);
            }
            QVERIFY2(hasSignature, format.name);
        }
    }

    // A row that Qt decodes names a reader that Qt has.
    void everyRowDecodedByQtNamesOneOfItsReaders() {
        const QList<QByteArray> readers = QImageReader::supportedImageFormats();
        for (const PictureFormat& format : pictureFormats()) {
            if (format.decoder == Decoder::kQt) QVERIFY2(readers.contains(format.name), format.name);
        }
    }
};

QTEST_MAIN(PictureFormatsTest)
#include "picture_formats_test.moc"
