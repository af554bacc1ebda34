#pragma once

#include <QByteArray>
#include <QString>

namespace netcost::picture {

// The Qt reader that opens a picture file, chosen by the extension of its
// name alone, compared without regard to case; empty when the extension is
// not one of ours: bmp png jpg jpeg jpe jfif gif xpm pbm pgm ppm ico icns cur
// tif tiff.
QByteArray pictureFormatFor(const QString& fileName);

}  // namespace netcost::picture
