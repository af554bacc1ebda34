// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <string_view>

class QIODevice;

namespace netcost::picture {

class FileBytes;
class LoadProgress;
enum class Verdict;

// What decodes a format: PNG, JPEG and TIFF their own libraries, straight
// into the bitmap (TIFF's 16-bit colour and floating point pictures Qt's
// reader); every other format the Qt reader of the format's name.
enum class Decoder { kPng, kJpeg, kTiff, kQt };

// One format that pictures are read in. Everything that depends on the
// format is read from its row: the Open dialog's filter, the reader chosen
// for a name, the first bytes a file must start with, the check that bounds
// the file by its picture.
struct PictureFormat {
    // The name of the format among Qt's readers.
    const char* name;
    // The extensions offered by the Open dialog's filter, and those that are
    // read when a name is given but not offered; without their dot, in lower
    // case, unused entries empty.
    std::array<std::string_view, 4> offered;
    std::array<std::string_view, 4> alsoRead;
    // The first bytes of every file of the format: one of these.
    std::array<std::string_view, 6> signatures;
    Decoder decoder;
    // Whether a file holds its picture, and no more than it can use; none
    // where the decoder says so itself.
    Verdict (*check)(const FileBytes& file, qint64& end);
    // For a format whose reader leaves blank the pixels its data does not
    // reach: whether the data of a file that has passed the check covers
    // all of its pixels; false also when the file is shortened meanwhile
    // or the progress is cancelled.
    bool (*coversItsPixels)(QIODevice& file, const LoadProgress* progress);

    // Whether the first bytes of a file are those every file of the format
    // starts with (given at least 16 bytes, or the whole file when it is
    // shorter). A reader given anything else could read far before it gives
    // up (the GIF and XPM readers search the whole file), so such a file is
    // refused by its first bytes alone.
    bool startsLike(QByteArrayView head) const;
};

// Every format, in the order the Open dialog offers them.
std::span<const PictureFormat> pictureFormats();

// The format of a picture file, chosen by the extension of its name alone,
// compared without regard to case; none when the extension is not one of
// ours.
const PictureFormat* pictureFormatFor(const QString& fileName);

// The patterns of the Open dialog's filter ("*.png"), in the table's order.
QStringList openDialogPatterns();

}  // namespace netcost::picture
