// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/open_picture_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolTip>
#include <QTreeView>
#include <QWindow>

#include "controls/cell_room.h"
#include "controls/preview_pane.h"
#include "picture/picture_formats.h"

namespace netcost::ui {

namespace {

constexpr int kPreviewSide = 180;
constexpr int kWidth = 760;
constexpr int kHeight = 440;
constexpr int kPlacesWidth = 150;
constexpr int kPreviewPaneWidth = kPreviewSide + 20;

// A name as long as plans are often given: the list has the room to show
// one like it whole.
const QString kLongName = QStringLiteral("ground floor plan, east wing.png");

QString folderType() { return QCoreApplication::translate("QFileDialog", "Folder"); }

// The type that the list gives a picture file, by its name alone.
QString pictureType(const QString& pattern) {
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("plan") + pattern.mid(1), QMimeDatabase::MatchExtension);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

// The width of the list that shows a long name, the size of a large picture
// and the type of any picture or folder whole, with a scroll bar beside.
int listRoom(const QTreeView& details, const QIcon& fileIcon, const QStringList& patterns) {
    const QHeaderView* header = details.header();
    const int name = qMax(header->sectionSizeHint(0), cellRoom(details, 0, kLongName, fileIcon));
    const QString largeSize = QLocale::system().formattedDataSize(qint64(999) << 20);
    const int size = qMax(header->sectionSizeHint(1), cellRoom(details, 1, largeSize));
    int type = qMax(header->sectionSizeHint(2), cellRoom(details, 2, folderType()));
    for (const QString& pattern : patterns) type = qMax(type, cellRoom(details, 2, pictureType(pattern)));
    return name + size + type + 2 * details.frameWidth() + details.verticalScrollBar()->sizeHint().width();
}

// Qt names a folder's type in a context that its own translations do not
// have yet; the file dialog's translation of the same word is used.
class FolderTypeProvider : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        if (info.isDir() && !info.isRoot()) return folderType();
        return QFileIconProvider::type(info);
    }
};

// The files model asks for types from a thread of its own, until the
// dialog's model is gone: the provider outlives every dialog.
FolderTypeProvider& folderTypeProvider() {
    static FolderTypeProvider provider;
    return provider;
}

}  // namespace

const QString OpenPictureDialog::kFilterName = QStringLiteral("Графические файлы ");
const QStringList OpenPictureDialog::kPatterns = picture::openDialogPatterns();

OpenPictureDialog::OpenPictureDialog(QWidget* parent) : QFileDialog(parent), fittedWidth_(kWidth) {
    setObjectName(QStringLiteral("OpenPictureDialog1"));
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(QStringLiteral("Open existing file"));
    setNameFilter(kFilterName + QLatin1Char('(') + kPatterns.join(QLatin1Char(' ')) + QLatin1Char(')'));

    preview_ = new PreviewPane(kPreviewSide, this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(1, 1);  // room for the buttons comes first on a small screen
    preview_->setFrameShape(QFrame::StyledPanel);
    resize(kWidth, kHeight);
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (splitter)
        splitter->addWidget(preview_);
    else
        preview_->hide();
    // The folder list above the panes would otherwise be as wide as its
    // longest entry.
    if (auto* folders = findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
        folders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        folders->setMinimumContentsLength(4);
    }
    setIconProvider(&folderTypeProvider());
    // The folders the model has already listed (those on the way to the
    // starting folder) were named by Qt's own provider: the model names its
    // listed entries again when told that the language has changed.
    if (auto* files = findChild<QFileSystemModel*>()) {
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(files, &languageChange);
    }
    fitTheColumns();
    // The icons and the types come from the provider set above.
    if (splitter) fitThePanes(*splitter);
    if (auto* files = findChild<QFileSystemModel*>()) {
        connect(files, &QFileSystemModel::directoryLoaded, this, [this](const QString& folder) {
            if (QDir(folder) == directory()) fitTheLongestName();
        });
    }
    if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) details->viewport()->installEventFilter(this);
    connect(this, &QFileDialog::currentChanged, this, &OpenPictureDialog::showPreview);
    if (QLineEdit* field = nameField()) {
        connect(field, &QLineEdit::textChanged, this, &OpenPictureDialog::keepTheName);
        if (QCompleter* completer = field->completer()) completer->popup()->installEventFilter(this);
    }
}

// Beside the preview the list is narrow: the size and the type take what
// their texts need, in any language and at any scale, and the name the rest.
// The date of change, which would squeeze the name, is hidden until the
// user shows it with the header's menu.
void OpenPictureDialog::fitTheColumns() {
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details) return;
    QHeaderView* header = details->header();
    if (header->count() < 4) return;
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    header->setSectionHidden(3, true);
    // The header's menu has one entry for each column after the name.
    const QList<QAction*> shown = header->actions();
    if (shown.size() >= 3 && shown[2]->isCheckable()) shown[2]->setChecked(false);
}

// The places and the preview as wide as ever, the list what is left of the
// usual width, or as wide as its columns need in the dialog's fonts and
// style, the dialog wider for it.
void OpenPictureDialog::fitThePanes(QSplitter& splitter) {
    // What lies beside the panes: the dialog's margins and the handles
    // between the panes.
    layout()->activate();
    const int around = width() - splitter.width() + splitter.handleWidth() * (splitter.count() - 1);
    const int beside = kPlacesWidth + kPreviewPaneWidth;
    int list = kWidth - around - beside;
    if (const auto* details = findChild<QTreeView*>(QStringLiteral("treeView")))
        list = qMax(list, listRoom(*details, iconProvider()->icon(QAbstractFileIconProvider::File), kPatterns));
    fittedWidth_ = around + beside + list;
    resize(fittedWidth_, kHeight);
    fittedPanes_ = {kPlacesWidth, list, kPreviewPaneWidth};
    splitter.setSizes(fittedPanes_);
}

// The list as wide as the folder's longest name needs beside the other
// columns shown: the dialog grows as far as the screen lets it, then the
// preview gives way. It never narrows while it is shown.
void OpenPictureDialog::fitTheLongestName() {
    auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!details || !splitter || splitter->count() != 3 || !isVisible()) return;
    const QAbstractItemModel* files = details->model();
    const QModelIndex folder = details->rootIndex();
    const QHeaderView* header = details->header();
    const int rows = files->rowCount(folder);
    int needs = 2 * details->frameWidth() + details->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column)) continue;
        int widest = header->sectionSizeHint(column);
        for (int row = 0; row < rows; ++row)
            widest = qMax(widest, details->sizeHintForIndex(files->index(row, column, folder)).width());
        needs += widest;
    }
    QList<int> panes = splitter->sizes();
    const int missing = needs - panes[1];
    if (missing <= 0) return;
    // On the smallest screens the dialog is wider than the screen already.
    const int grown = qMax(0, qMin(missing, maximumWidth() - width()));
    const int fromPreview = qMax(0, qMin(missing - grown, panes[2]));
    if (grown > 0) {
        resize(width() + grown, height());
        layout()->activate();
    }
    panes[1] += grown + fromPreview;
    panes[2] -= fromPreview;
    splitter->setSizes(panes);
}

// The files model learns of a file added to or taken from a folder it
// watches, not of a file that grows there: one written while the program
// ran would keep the size it had when it appeared, often 0 bytes, for as
// long as the model lives. Leaving the folder and coming back, unseen by the
// dialog, makes the model read the folder anew.
void OpenPictureDialog::relistTheFolder() {
    auto* files = findChild<QFileSystemModel*>();
    if (!files) return;
    const QString folder = files->rootPath();
    if (folder.isEmpty() || folder == QLatin1String(".")) return;
    const QSignalBlocker unseen(files);
    files->setRootPath(QString());
    files->setRootPath(folder);
}

// A name the list cannot show whole, on the narrowest screens, shows whole
// in its tooltip.
bool OpenPictureDialog::showCutName(const QHelpEvent& event) {
    const auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!details) return false;
    const QModelIndex cell = details->indexAt(event.pos());
    if (!cell.isValid() || cell.column() != 0) return false;
    const QRect shownAt = details->visualRect(cell);
    if (shownAt.width() >= details->sizeHintForIndex(cell).width() && details->viewport()->rect().contains(shownAt))
        return false;
    QToolTip::showText(event.globalPos(), cell.data().toString(), details->viewport(), shownAt);
    return true;
}

QLineEdit* OpenPictureDialog::nameField() const {
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QString OpenPictureDialog::choose() {
    chosen_.clear();
    preview_->forget();
    // The file chosen last time is selected again: its preview shows too.
    const QString preselected = typedPath();
    if (QFileInfo(preselected).isFile()) showPreview(preselected);
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter")); splitter && !fittedPanes_.isEmpty())
        splitter->setSizes(fittedPanes_);
    fitTheScreen();
    relistTheFolder();
    if (exec() != QDialog::Accepted) return {};
    if (!chosen_.isEmpty()) return chosen_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

// A file picked in the list, or completed, is named relative to the folder
// the list shows.
QString OpenPictureDialog::typedPath() const {
    const QLineEdit* field = nameField();
    const QString typed = field ? field->text() : QString();
    if (typed.isEmpty()) return {};
    return QDir(directory().absolutePath()).absoluteFilePath(typed);
}

// QFileDialog selects in its list the files that the field names, and while
// the field has no focus it writes that selection back into the field: the
// file chosen last time and the new one as two quoted names, or the new one
// by its bare name, which then reads as a file of the folder shown. What it
// wrote while it handled a change of the name is undone here.
void OpenPictureDialog::keepTheName(const QString& name) {
    QLineEdit* field = nameField();
    if (field->text() != name) field->setText(name);
}

// The list of completions must not outlive what it completes: a folder
// that arrives later would show it again over the dialog, or over the
// window once the dialog has closed, where it takes the keys.
void OpenPictureDialog::closeCompletions() {
    const QLineEdit* field = nameField();
    QCompleter* completer = field ? field->completer() : nullptr;
    if (!completer) return;
    completer->popup()->hide();
    completer->setCompletionPrefix(QString());
}

// Return while the completion list is up confirms the name the field shows
// (a completion picked with the arrow keys is shown there already), rather
// than closing the list alone or, after the dialog has gone, completing
// the field with a list entry the user never chose.
bool OpenPictureDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* details = findChild<QTreeView*>(QStringLiteral("treeView"));
        if (details && watched == details->viewport() && showCutName(*static_cast<QHelpEvent*>(event))) return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isVisible()) {
            closeCompletions();
            accept();
            return true;
        }
    }
    return QFileDialog::eventFilter(watched, event);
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
        closeCompletions();
        setDirectory(path);
        if (QLineEdit* field = nameField()) field->clear();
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
    resize(QSize(fittedWidth_, kHeight).boundedTo(room));
}

void OpenPictureDialog::done(int result) {
    // Return on a typed name closes the dialog with the name's completion
    // list still up, a window of its own that would take the next click.
    closeCompletions();
    // A preview still being made would decode the chosen file a second
    // time, beside the load that follows, and slow it down.
    preview_->forget();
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
    fitTheLongestName();
}

void OpenPictureDialog::showPreview(const QString& path) { preview_->showFile(path); }

}  // namespace netcost::ui
