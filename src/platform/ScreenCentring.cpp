#include "platform/ScreenCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// While the desktop is still framing the window the toolkit may report a frame of 1 x 1:
// a frame counts only once it holds the window.
bool isFramed(const QWidget& window)
{
    const QSize frame = window.frameGeometry().size();
    return frame.width() > window.width() && frame.height() > window.height();
}

void moveToCentre(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize frame = window.frameGeometry().size();
    window.move(area.topLeft() + QPoint(std::max(0, (area.width() - frame.width()) / 2),
                                        std::max(0, (area.height() - frame.height()) / 2)));
}

class CentreWhenFramed : public QObject {
public:
    explicit CentreWhenFramed(QWidget& window) : QObject(&window), m_window(window) {}

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        if (isFramed(m_window)) {
            moveToCentre(m_window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

void centreOnScreen(QWidget& window)
{
    moveToCentre(window);
    if (!isFramed(window))
        window.installEventFilter(new CentreWhenFramed(window));
}
