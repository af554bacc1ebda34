// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace netcost::ui {

// A notice that a screen reader speaks as soon as it is given, wherever the
// focus is: news the user did not move to, such as the figures after a
// segment is drawn. It shows nothing on the screen and takes no input; a
// reader meets a notification named by the last notice.
class SpokenNotice : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    void say(const QString& notice);
};

}  // namespace netcost::ui
