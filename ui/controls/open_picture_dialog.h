#pragma once

#include <QFileDialog>

class QLabel;

namespace netcost::ui {

// The dialog of File -> Open: "Open existing file", one filter entry for the
// usual picture files, a preview of the selected picture beside the file
// list. A typed name of a file that does not exist is accepted as it is; the
// loader then reports it.
class OpenPictureDialog : public QFileDialog {
    Q_OBJECT
public:
    // The name of the only filter entry, trailing blank included, and its
    // patterns.
    static const QString kFilterName;
    static const QStringList kPatterns;

    explicit OpenPictureDialog(QWidget* parent = nullptr);

    // Shows the dialog modally: the chosen file's full path, or an empty
    // name when the user cancelled.
    QString choose();

    QLabel* preview() const { return preview_; }

protected:
    void done(int result) override;

private:
    void showPreview(const QString& path);

    QLabel* preview_ = nullptr;
};

}  // namespace netcost::ui
