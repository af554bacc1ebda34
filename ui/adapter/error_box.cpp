// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "adapter/error_box.h"

#include <QApplication>
#include <QFileInfo>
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

void ErrorBox::report(const std::string& message) {
    const auto box = makeErrorBox(QString::fromStdString(message), QApplication::activeWindow());
    box->exec();
    if (box->clickedButton() == box->button(QMessageBox::Ok)) return;
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace netcost::ui
