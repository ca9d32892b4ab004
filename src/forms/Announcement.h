#pragma once
// Tells a screen reader what just happened to a control, wherever the focus is and without
// changing what the window shows.

#include <QWidget>

#include <string_view>

// A screen reader presents a notification that appears, whichever control has the focus; it
// does not present a text change in a control that lacks the focus. This object is that
// notification: only screen readers see it, it is never shown on screen.
class TAnnouncement : public QWidget {
    Q_OBJECT  // found among the window's children by its class

public:
    explicit TAnnouncement(QWidget* window);
};

// Says the control's name for screen readers, then `ansiText`.
void Announce(QWidget& about, std::string_view ansiText);
