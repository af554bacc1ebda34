#include "open_picture_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QScreen>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QWindow>

#include "preview_pane.h"

namespace netcost::ui {

namespace {

constexpr int kPreviewSide = 180;
constexpr int kWidth = 760;
constexpr int kHeight = 440;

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

    preview_ = new PreviewPane(kPreviewSide, this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(1, 1);  // room for the buttons comes first on a small screen
    preview_->setFrameShape(QFrame::StyledPanel);
    resize(kWidth, kHeight);
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"))) {
        splitter->addWidget(preview_);
        splitter->setSizes({150, 390, kPreviewSide + 20});
    } else {
        preview_->hide();
    }
    // The folder list above the panes would otherwise be as wide as its
    // longest entry.
    if (auto* folders = findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
        folders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        folders->setMinimumContentsLength(4);
    }
    connect(this, &QFileDialog::currentChanged, this, &OpenPictureDialog::showPreview);
}

QString OpenPictureDialog::choose() {
    chosen_.clear();
    preview_->forget();
    // The file chosen last time is selected again: its preview shows too.
    const QString preselected = typedPath();
    if (QFileInfo(preselected).isFile()) showPreview(preselected);
    fitTheScreen();
    if (exec() != QDialog::Accepted) return {};
    if (!chosen_.isEmpty()) return chosen_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

QString OpenPictureDialog::typedPath() const {
    const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    if (typed.isEmpty()) return {};
    // A file picked in the list, or found by completing the name, is named
    // by its bare name in the field; the list knows its folder.
    const QStringList selected = selectedFiles();
    if (selected.size() == 1 && QFileInfo(selected.front()).fileName() == typed) return selected.front();
    return QDir(directory().absolutePath()).absoluteFilePath(typed);
}

// QFileDialog reads quotes in a typed name as a list of names, and a
// leading ~ as the home folder; a name is taken here as it stands. A folder
// is opened, as QFileDialog does.
void OpenPictureDialog::accept() {
    const QString path = typedPath();
    if (path.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->clear();
        return;
    }
    chosen_ = path;
    QDialog::accept();
}

// Within the screen the dialog opens on, whatever its scale: smaller panes
// where the screen is small, so that the buttons stay on it.
void OpenPictureDialog::fitTheScreen() {
    const QWidget* anchor = parentWidget() ? parentWidget() : this;
    const QScreen* screen = anchor->screen();
    if (!screen) return;
    // The window frame is known once the window is shown; until then, room
    // for a usual one.
    const QMargins known = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QMargins frame = known.isNull() ? QMargins(8, 32, 8, 8) : known;
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    // On a very small screen the labels in front of the fields go first.
    QWidgetList labels;
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        if (auto* label = findChild<QWidget*>(QLatin1String(name))) labels << label;
    for (QWidget* label : labels) label->setVisible(true);
    if (minimumSizeHint().width() > room.width())
        for (QWidget* label : labels) label->setVisible(false);
    setMaximumSize(room);
    resize(QSize(kWidth, kHeight).boundedTo(room));
}

void OpenPictureDialog::done(int result) {
    // Return on a typed name closes the dialog with the name's completion
    // list still up, a window of its own that would take the next click.
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        if (QCompleter* completer = edit->completer()) completer->popup()->hide();
    QFileDialog::done(result);
}

// Centred on its parent, a dialog can reach past the screen's edge.
void OpenPictureDialog::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    const QScreen* shownOn = screen();
    if (!shownOn) return;
    const QRect available = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint corner = frame.topLeft();
    corner.setX(qMax(available.left(), qMin(corner.x(), available.right() + 1 - frame.width())));
    corner.setY(qMax(available.top(), qMin(corner.y(), available.bottom() + 1 - frame.height())));
    if (corner != frame.topLeft()) move(corner);
}

void OpenPictureDialog::showPreview(const QString& path) { preview_->showFile(path); }

}  // namespace netcost::ui
