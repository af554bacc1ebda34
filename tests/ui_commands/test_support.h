#pragma once

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <string>

#include "error_report.h"

namespace netcost::test {

// Keeps the messages the window would have shown in its error box.
class RecordingReporter : public ErrorReporter {
public:
    void report(const std::string& message) override { messages << QString::fromStdString(message); }
    QStringList messages;
};

// Once a modal dialog of type Dialog is up, runs act on it, then closes it
// if act did not, so that no test waits for a person. Gives up after five
// seconds.
template <typename Dialog, typename Act>
void whenModal(Act act) {
    auto* timer = new QTimer;
    auto* tries = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && ++*tries < 500) return;
        timer->stop();
        timer->deleteLater();
        delete tries;
        if (!dialog) return;
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    timer->start();
}

// The pages of a PDF file as pixels at dpi, only the part in crop when it
// is given; none when pdftocairo is missing or fails. pdftocairo puts the
// edges of a stretched picture on the exact pixel, where pdftoppm spreads
// them a pixel further right and down.
inline QList<QImage> rasterise(const QString& pdf, int dpi, QRect crop = {}) {
    const QString tool = QStringLiteral(NETCOST_PDFTOCAIRO);
    if (tool.isEmpty()) return {};
    const QString prefix = pdf + QStringLiteral(".page");
    QDir folder(QFileInfo(pdf).path(), QFileInfo(prefix).fileName() + QStringLiteral("-*.png"));
    for (const QString& old : folder.entryList()) folder.remove(old);

    QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png")};
    if (crop.isValid()) {
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W") << QString::number(crop.width())
                  << QStringLiteral("-H") << QString::number(crop.height());
    }
    arguments << pdf << prefix;
    QProcess raster;
    raster.start(tool, arguments);
    if (!raster.waitForFinished(60000) || raster.exitCode() != 0) return {};
    QList<QImage> pages;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        pages << QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

inline bool canRasterise() { return !QStringLiteral(NETCOST_PDFTOCAIRO).isEmpty(); }

}  // namespace netcost::test
