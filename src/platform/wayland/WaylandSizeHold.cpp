#include "platform/wayland/WaylandSizeHold.h"

#include "platform/wayland/Wayland.h"

#include <QEvent>
#include <QWidget>

namespace {

class WaylandSizeHold : public QObject {
public:
    explicit WaylandSizeHold(QWidget& window) : QObject(&window), m_window(window), m_size(window.size())
    {
        window.installEventFilter(this);
    }

    // The toolkit passes on a configured window's state before its size, so a maximised window's
    // size is never taken back. Outside those states a Wayland window chooses its own size, and
    // the design size is set again before the window next draws: the compositor is never shown
    // another one, and nothing races against it as an X window manager does.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Resize
            && !(m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && m_window.size() != m_size)
            m_window.resize(m_size);
        return false;
    }

private:
    QWidget& m_window;
    const QSize m_size;
};

} // namespace

void holdClientSizeOnWayland(QWidget& window)
{
    if (runsOnWayland())
        new WaylandSizeHold(window);
}
