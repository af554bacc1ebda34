#include "open_picture_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>

#include "picture_preview.h"

namespace netcost::ui {

namespace {

constexpr int kPreviewSide = 180;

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
    const picture::Preview shown = picture::previewPicture(path, kPreviewSide);
    const QString size = shown.size.isValid() ? QStringLiteral("%1 x %2").arg(shown.size.width()).arg(shown.size.height())
                                              : QString();
    preview_->clear();
    preview_->setToolTip(size);
    if (shown.picture.isNull())
        preview_->setText(size);
    else
        preview_->setPixmap(QPixmap::fromImage(shown.picture));
}

}  // namespace netcost::ui
