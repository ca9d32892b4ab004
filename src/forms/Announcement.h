#pragma once
// Tells a screen reader what just happened to a control, wherever the focus is and without
// changing what the window shows.

#include <QWidget>

#include <initializer_list>
#include <string_view>
#include <utility>

// A screen reader presents a notification that appears, whichever control has the focus; it
// does not present a text change in a control that lacks the focus. This object is that
// notification: only screen readers see it, it is never shown on screen.
class TAnnouncement : public QWidget {
    Q_OBJECT // found among the window's children by its class

public:
    explicit TAnnouncement(QWidget* window);
};

// Says the control's name for screen readers, then `ansiText`.
void Announce(QWidget& about, std::string_view ansiText);
// Says `ansiText` alone, in the control's window.
void AnnounceText(QWidget& in, std::string_view ansiText);

// Says each name with its text once the next window to become active (the message box the
// caller opens next) has been read: a screen reader reads a window that becomes active from its
// title to its focused control, after whatever was said just before.
void AnnounceAfterNextWindow(QWidget& window,
                             std::initializer_list<std::pair<std::string_view, std::string_view>> namedTexts);
