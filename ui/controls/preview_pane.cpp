// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "controls/preview_pane.h"

#include <QPixmap>

namespace netcost::ui {

PreviewPane::PreviewPane(int side, QWidget* parent)
    : QLabel(parent),
      side_(side),
      source_([](const QString& fileName, int side, picture::LoadProgress* progress) {
          return picture::previewPicture(fileName, side, progress);
      }) {
    maker_ = std::jthread([this](const std::stop_token& ending) { makePreviews(ending); });
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::useSource(PreviewSource source) {
    const std::lock_guard lock(mutex_);
    source_ = std::move(source);
}

void PreviewPane::showFile(const QString& fileName) {
    clear();
    setToolTip(QString());
    pending_ = true;
    {
        const std::lock_guard lock(mutex_);
        // Overwrites a request not yet taken: if files 2 and 3 are asked for while 1 is being
        // made, 2 is never started.
        next_ = Request{fileName, ++asked_};
        if (making_) making_->cancel();
    }
    wake_.notify_one();
}

void PreviewPane::forget() {
    clear();
    setToolTip(QString());
    pending_ = false;
    const std::lock_guard lock(mutex_);
    // Raising the number without a new request makes show() discard a result that is already
    // queued.
    ++asked_;
    next_.reset();
    if (making_) making_->cancel();
}

// On the thread of its own: the last request, one at a time, until the pane ends.
// The end of the pane stops the preview being made, and the wait.
void PreviewPane::makePreviews(const std::stop_token& ending) {
    for (;;) {
        Request request;
        PreviewSource source;
        auto progress = std::make_shared<picture::LoadProgress>(ending);
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, ending, [this] { return next_.has_value(); })) return;
            request = std::move(*next_);
            next_.reset();
            making_ = progress;
            source = source_;
        }
        picture::Preview preview;
        try {
            preview = source(request.fileName, side_, progress.get());
        } catch (...) {
            // Stopped, or beyond what even a preview may hold: none to show.
            preview = {};
        }
        {
            const std::lock_guard lock(mutex_);
            making_.reset();
        }
        if (progress->cancelled()) continue;
        QMetaObject::invokeMethod(
            this, [this, preview = std::move(preview), number = request.number] { show(preview, number); },
            Qt::QueuedConnection);
    }
}

void PreviewPane::show(const picture::Preview& preview, quint64 number) {
    if (number != asked_) return;  // the selection has moved on
    pending_ = false;
    const QString size =
        preview.size.isValid() ? QStringLiteral("%1 x %2").arg(preview.size.width()).arg(preview.size.height()) : QString();
    clear();
    setToolTip(size);
    if (preview.picture.isNull())
        setText(size);
    else
        setPixmap(QPixmap::fromImage(preview.picture));
    emit shown();
}

}  // namespace netcost::ui
