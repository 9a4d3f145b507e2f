#pragma once
#include <functional>

class QWidget;

// Runs `then` once, as soon as `window` has been painted for the first time (the event after the
// paint), or after `latestMs` if no paint comes (a window that is never exposed), or when the
// window is destroyed first. The cold start
// shows the splash this way before it looks at any file.
void afterFirstPaint(QWidget* window, std::function<void()> then, int latestMs = 500);
