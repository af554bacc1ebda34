#include "open_picture_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>

#include "picture_formats.h"
#include "picture_loader.h"

namespace netcost::ui {

namespace {

constexpr int kPreviewSide = 180;

// A thumbnail of the picture, read the way Open reads it; null when it
// cannot be read. Pictures beyond what Open takes are not decoded.
QImage thumbnail(const QString& path, QSize& size) {
    const QByteArray format = picture::pictureFormatFor(path);
    if (format.isEmpty() || !QFileInfo(path).isFile()) return {};
    QImageReader::setAllocationLimit(picture::kDecodeLimitMegabytes);
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    size = reader.size();
    if (!size.isValid() || qint64{size.width()} * size.height() > picture::kMaxPicturePixels) return {};
    if (size.width() > kPreviewSide || size.height() > kPreviewSide)
        reader.setScaledSize(size.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

}  // namespace

const QString OpenPictureDialog::kFilterName = QStringLiteral("Графические файлы ");
const QStringList OpenPictureDialog::kPatterns = {QStringLiteral("*.bmp"), QStringLiteral("*.png"),
                                                  QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                                  QStringLiteral("*.jpe"), QStringLiteral("*.gif")};

OpenPictureDialog::OpenPictureDialog(QWidget* parent) : QFileDialog(parent) {
    setObjectName(QStringLiteral("OpenPictureDialog1"));
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(QStringLiteral("Open existing file"));
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(kFilterName + QLatin1Char('(') + kPatterns.join(QLatin1Char(' ')) + QLatin1Char(')'));

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumWidth(kPreviewSide + 20);
    preview_->setFrameShape(QFrame::StyledPanel);
    resize(760, 440);
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"))) {
        splitter->addWidget(preview_);
        splitter->setSizes({150, 390, kPreviewSide + 20});
    } else {
        preview_->hide();
    }
    connect(this, &QFileDialog::currentChanged, this, &OpenPictureDialog::showPreview);
}

QString OpenPictureDialog::choose() {
    preview_->clear();
    if (exec() != QDialog::Accepted) return {};
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void OpenPictureDialog::done(int result) {
    // Return on a typed name closes the dialog with the name's completion
    // list still up, a window of its own that would take the next click.
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        if (QCompleter* completer = edit->completer()) completer->popup()->hide();
    QFileDialog::done(result);
}

void OpenPictureDialog::showPreview(const QString& path) {
    QSize size;
    const QImage picture = thumbnail(path, size);
    preview_->clear();
    if (picture.isNull()) {
        preview_->setText(size.isValid() ? QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()) : QString());
        return;
    }
    preview_->setPixmap(QPixmap::fromImage(picture));
    preview_->setToolTip(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
}

}  // namespace netcost::ui
