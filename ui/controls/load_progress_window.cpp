// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/load_progress_window.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace netcost::ui {

namespace {

constexpr int kBarWidth = 320;

}  // namespace

LoadProgressWindow::LoadProgressWindow(const QString& fileName, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LoadProgressWindow"));
    setWindowTitle(QFileInfo(fileName).fileName());
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progress"));
    bar_->setAccessibleName(QFileInfo(fileName).fileName());
    bar_->setMinimumWidth(kBarWidth);
    // A range of 0 to 0 makes Qt draw a busy indicator, which stays until showPermille gets a
    // figure above zero.
    bar_->setRange(0, 0);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // Cancel shares the override that QDialog also calls for Escape and the title bar's close
    // button, so each of them asks for a stop.
    connect(buttons_, &QDialogButtonBox::rejected, this, &LoadProgressWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(buttons_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LoadProgressWindow::showPermille(int permille) {
    // A late report must not replace the busy bar that reject has put up.
    if (stopping_) return;
    if (permille <= 0) {
        bar_->setRange(0, 0);
        return;
    }
    bar_->setRange(0, 1000);
    // QProgressBar ignores a value beyond its range, so 1003 is capped to 1000 and fills the bar.
    bar_->setValue(qMin(permille, 1000));
}

// Stays up: the load ends first, then the window is hidden.
void LoadProgressWindow::reject() {
    if (stopping_) return;
    // Set before the signal, so a repeated or nested reject emits nothing more.
    stopping_ = true;
    bar_->setRange(0, 0);
    buttons_->button(QDialogButtonBox::Cancel)->setEnabled(false);
    emit stopRequested();
}

}  // namespace netcost::ui
