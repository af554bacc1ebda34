// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

class QDialogButtonBox;
class QProgressBar;

namespace netcost::ui {

// The small modal window of a long picture load: the file's name as its
// title, a progress bar, and Cancel (Qt's own word, in the user's
// language). Cancel, Escape and the close button ask the load to stop; the
// window stays up, Cancel greyed, until whoever shows it hides it once the
// load has ended.
class LoadProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoadProgressWindow(const QString& fileName, QWidget* parent = nullptr);

    // 1 to 1000: that part of the load done; 0: not yet told, the bar runs
    // without a figure.
    void showPermille(int permille);

    bool stopping() const { return stopping_; }

    QProgressBar* bar() const { return bar_; }
    QDialogButtonBox* buttons() const { return buttons_; }

    void reject() override;

signals:
    void stopRequested();

private:
    QProgressBar* bar_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    bool stopping_ = false;
};

}  // namespace netcost::ui
