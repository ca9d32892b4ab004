#pragma once
// A message box's own title bar, where the toolkit would draw one with buttons the box must not
// offer: on Wayland, the toolkit's title bar (Qt 6.4's only decoration, "bradient") always
// shows minimise and maximise, and a fixed-size box that the compositor maximises ends the
// connection. This one shows the box's title and a close button; a drag on it moves the box.

#include <QWidget>

class TBoxTitleBar : public QWidget {
public:
    explicit TBoxTitleBar(QWidget& box);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
