#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace netcost::picture {

// The Qt reader that opens a picture file, chosen by the extension of its
// name alone, compared without regard to case; empty when the extension is
// not one of ours: bmp png jpg jpeg jpe jfif gif xpm pbm pgm ppm ico icns cur
// tif tiff.
QByteArray pictureFormatFor(const QString& fileName);

// Whether the first bytes of a file are those every file of the format
// starts with (given at least 16 bytes, or the whole file when it is
// shorter). A reader given anything else could read far before it gives
// up (the GIF and XPM readers search the whole file), so such a file is
// refused by its first bytes alone.
bool startsLikeFormat(const QByteArray& format, QByteArrayView head);

}  // namespace netcost::picture
