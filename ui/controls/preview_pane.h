// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "picture/load_progress.h"
#include "picture/picture_preview.h"

namespace netcost::ui {

// What makes a preview: previewPicture, or what a test puts in its place.
using PreviewSource = std::function<picture::Preview(const QString& fileName, int side, picture::LoadProgress* progress)>;

// The preview beside the open dialog's file list: the picture scaled into a
// square, its size as the tooltip (and as the text when there is no picture
// to show). Previews are made on a thread of their own, one at a time, so
// that the dialog answers whatever file is selected; showing another file
// stops the one being made and drops its result, and only the last file
// asked for is made next.
class PreviewPane : public QLabel {
    Q_OBJECT
public:
    explicit PreviewPane(int side, QWidget* parent = nullptr);
    // Stops the preview being made, and its thread.
    ~PreviewPane() override;

    // Empties the pane, then previews the file as soon as it is made.
    void showFile(const QString& fileName);
    // Empties the pane and drops any preview still to come.
    void forget();

    // True while a preview asked for has not been shown yet.
    bool pending() const { return pending_; }

    void useSource(PreviewSource source);

signals:
    // A preview asked for is in the pane.
    void shown();

private:
    struct Request {
        QString fileName;
        quint64 number = 0;
    };

    void makePreviews(const std::stop_token& ending);
    void show(const picture::Preview& preview, quint64 number);

    const int side_;
    bool pending_ = false;
    quint64 asked_ = 0;  // the number of the last request, on this thread

    // Shared with the thread that makes previews.
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Request> next_;
    std::shared_ptr<picture::LoadProgress> making_;  // of the preview being made
    PreviewSource source_;
    std::jthread maker_;  // the last member: asked to stop and joined before the others go
};

}  // namespace netcost::ui
