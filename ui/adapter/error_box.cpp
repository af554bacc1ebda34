// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "adapter/error_box.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace netcost::ui {

QString errorBoxText(const QString& message) {
    QString text = message;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    text += QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
    return text;
}

QString errorBoxTitle() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

std::unique_ptr<QMessageBox> makeErrorBox(const QString& message, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(errorBoxTitle());
    box->setTextFormat(Qt::PlainText);
    box->setText(errorBoxText(message));
    QPushButton* ok = box->addButton(QMessageBox::Ok);
    ok->setText(QStringLiteral("&OK"));
    // The message's lines name the buttons; they keep their English words
    // whatever language Qt's own buttons speak.
    QPushButton* cancel = box->addButton(QMessageBox::Cancel);
    cancel->setText(QStringLiteral("Cancel"));
    box->setDefaultButton(ok);
    box->setEscapeButton(cancel);
    return box;
}

ErrorBox::~ErrorBox() { delete prepared_.data(); }

void ErrorBox::prepare(QWidget* window) {
    delete prepared_.data();
    prepared_ = makeErrorBox(QString::fromLatin1(kOutOfMemoryMessage), window).release();
    // Drawn once where no one sees it: the layout is made, and the glyphs of
    // its text and the style's pixmaps are cached for the screen's painting.
    const QSize size = prepared_->sizeHint().expandedTo(prepared_->minimumSizeHint());
    QImage sketch(size, QImage::Format_RGB32);
    if (!sketch.isNull()) prepared_->render(&sketch);
    if (QAccessible::isActive()) QAccessible::queryAccessibleInterface(prepared_);
}

void ErrorBox::report(const std::string& message) {
    QWidget* const active = QApplication::activeWindow();
    const bool reuse = prepared_ && !showing_ && (!active || active == prepared_->parentWidget());
    std::unique_ptr<QMessageBox> own;
    QMessageBox* box = prepared_;
    if (reuse) {
        const QString text = errorBoxText(QString::fromStdString(message));
        if (box->text() != text) box->setText(text);
    } else {
        own = makeErrorBox(QString::fromStdString(message), active);
        box = own.get();
    }
    if (reuse) showing_ = true;
    const int answer = box->exec();
    if (reuse) showing_ = false;
    if (answer == QMessageBox::Ok) return;
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace netcost::ui
