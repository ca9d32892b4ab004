#pragma once
// The frame the window manager puts round a window, as it has said it (_NET_FRAME_EXTENTS):
// asked for before the window maps (_NET_REQUEST_FRAME_EXTENTS), so that the window can be placed
// frame included from the start, and read without waiting for an answer.

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

// Asks the window manager now, so that it can answer while the window is still being built:
// it takes a few milliseconds to work the frame out. Call once the native window and its
// decoration hints exist.
void askForFrame(QWidget& window);

// In the server's pixels, as far as the window manager has said it by now; nothing where it has
// not (yet), on another platform, or where no window manager runs. Never waits.
std::optional<QMargins> knownFrame(const QWidget& window);

// For what must know the frame before the window is shown at all (the room a scaled start has):
// `then` gets the frame from the event loop once the window manager has said it, or empty margins
// once it is plain that it will not say it before the window would be shown: where it does not offer
// to, where no window manager runs, or where it has handled a request made after the question
// without having answered it. Nothing waits for the answer.
void whenFrameSaid(QWidget& window, std::function<void(QMargins)> then);
