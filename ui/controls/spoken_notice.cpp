// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/spoken_notice.h"

#include <QAccessibleWidget>

namespace netcost::ui {

namespace {

QAccessibleInterface* accessibleNotice(const QString& className, QObject* object) {
    if (className == QLatin1String("netcost::ui::SpokenNotice") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleNotice);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

// A reader speaks a notification as it is shown: each notice shows it anew.
void SpokenNotice::say(const QString& notice) {
    setAccessibleName(notice);
    hide();
    show();
}

}  // namespace netcost::ui
