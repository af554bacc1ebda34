// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QFileDialog>

#include "controls/preview_pane.h"

class QHelpEvent;
class QLineEdit;
class QSplitter;

namespace netcost::ui {

// The dialog of File -> Open: "Open existing file", one filter entry for the
// usual picture files, a preview of the selected picture beside the file
// list. A typed name is taken literally (quotes and blanks are part of the
// name, not list syntax), relative to the folder shown; the name of a file
// that does not exist is accepted as it is, and the loader then reports it.
// The dialog is never larger than the screen it opens on; within it, the
// list widens for the longest name of the folder shown, the preview giving
// way first, and a name still cut shows whole in its tooltip.
class OpenPictureDialog : public QFileDialog {
    Q_OBJECT
public:
    // The name of the only filter entry, trailing blank included, and its
    // patterns, those the table of picture formats offers.
    static const QString kFilterName;
    static const QStringList kPatterns;

    explicit OpenPictureDialog(QWidget* parent = nullptr);

    // Shows the dialog modally: the chosen file's full path, or an empty
    // name when the user cancelled.
    QString choose();

    PreviewPane* preview() const { return preview_; }

    void accept() override;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* nameField() const;
    // The typed name as a full path; empty when nothing is typed.
    QString typedPath() const;
    void keepTheName(const QString& name);
    void closeCompletions();
    void fitTheScreen();
    void fitTheColumns();
    void fitThePanes(QSplitter& splitter);
    void fitTheLongestName();
    void relistTheFolder();
    bool showCutName(const QHelpEvent& event);
    void showPreview(const QString& path);

    PreviewPane* preview_ = nullptr;
    QString chosen_;
    int fittedWidth_;
    QList<int> fittedPanes_;
};

}  // namespace netcost::ui
