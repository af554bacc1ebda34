#include "picture_completeness.h"

#include <QIODevice>

#include "formats/file_bytes.h"
#include "formats/format_checks.h"

namespace netcost::picture {

namespace {

Verdict verdictAsChecked(const QByteArray& format, const FileBytes& file, qint64& end) {
    if (format == "bmp") return bmpVerdict(file, end);
    if (format == "gif") return gifVerdict(file, end);
    if (format == "png") return pngVerdict(file, end);
    if (format == "icns") return icnsVerdict(file, end);
    if (format == "ico" || format == "cur") return icoVerdict(file, end);
    if (format == "tiff") return tiffVerdict(file, end);
    if (format == "xpm") return xpmVerdict(file, end);
    if (format == "pbm" || format == "pgm" || format == "ppm") return pnmVerdict(file, end);
    return Verdict::kWhole;
}

}  // namespace

qint64 pictureExtent(const QByteArray& format, QIODevice& data) {
    const FileBytes file(data);
    qint64 end = file.size();
    const Verdict verdict = verdictAsChecked(format, file, end);
    if (verdict == Verdict::kEndsEarly || file.shortened()) return kEndsEarly;
    return verdict == Verdict::kTooMuch ? kHoldsTooMuch : end;
}

}  // namespace netcost::picture
