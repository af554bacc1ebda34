#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace netcost::picture {

// Whether a picture file ends before the data its own headers announce, for
// the formats whose Qt reader does not say so itself: the BMP and GIF readers
// return whatever part of a cut file they got through (the GIF reader also
// leaves blank what an image's data does not cover), the JPEG reader paints
// the missing rows grey, and the PNG reader first allocates whatever length a
// chunk claims, up to 2 GB, before it finds the file shorter. A plan with a
// missing part must not pass for a whole one. Looked at before decoding, and
// only when the file starts with the signature of its format; a layout not
// understood here counts as complete, so the reader's verdict stands.
bool endsEarly(const QByteArray& format, QByteArrayView data);

}  // namespace netcost::picture
