// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

#include "picture/load_progress.h"

class QWidget;

namespace netcost::ui {

// What reads a picture file: loadPicture, or what a test puts in its place.
using PictureSource = std::function<QImage(const QString& fileName, picture::LoadProgress* progress)>;

// A load that has not ended by then shows its progress window.
inline constexpr std::chrono::milliseconds kProgressAfter{500};

// Reads the picture on a thread of its own while this thread goes on
// painting. Until kProgressAfter has passed no input is taken (it waits for
// the load, as a load on this thread would make it); after that the modal
// progress window shows, and Cancel or Escape there stops the load. Returns
// the picture, or nothing when the load was stopped; rethrows here what the
// read threw. The reading thread has always ended when this returns.
// Once the read has started, meanwhile runs on this thread: what this
// thread has to do anyway (the busy cursor, the repaint of what a dialog
// covered) is then done beside the read rather than before it.
std::optional<QImage> loadShowingProgress(const QString& fileName, const PictureSource& source,
                                          QWidget* parent = nullptr, const std::function<void()>& meanwhile = {});

}  // namespace netcost::ui
