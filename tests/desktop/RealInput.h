#pragma once
// Real input through the X server's test extension, as a hand makes it: each event reaches the
// server on its own, a button or key after the pointer has arrived where it was sent. XTEST
// requests that come back to back have the server report their button events at the pointer's
// last position; here every motion is confirmed before the next event. It also counts the windows
// on the screen besides those there at the start: popup menus (override-redirect) larger than a
// drag's image window, and the windows the window manager manages, such as message boxes.

#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>

#include <xcb/xcb.h>

class RealInput {
public:
    explicit RealInput(const QString& display);
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    bool isConnected() const { return m_connection != nullptr; }
    // Pointer motions, buttons and keys sent so far, each press and release one.
    qint64 eventsSent() const { return m_sent; }

    // False when the server did not put the pointer there.
    bool moveTo(QPoint screen);
    void press(int button);
    void release(int button);
    // The keys pressed in order and released in reverse, as a chord such as Alt+1; each names an
    // X keysym. False when the keyboard has no key for one of them.
    bool chord(const QList<quint32>& keysyms);

    // Popups mapped now, as far as the server's reports have arrived.
    int popupsMapped();
    // Windows the window manager manages now besides those at the start.
    int windowsManaged();
    // The window the window manager has made active.
    xcb_window_t activeWindow() const;

private:
    void fake(quint8 type, quint8 detail, QPoint at = {});
    void sync();
    void takeEvents();
    quint8 keycodeOf(quint32 keysym) const;
    bool isMenuSized(xcb_window_t window) const;
    // A list of windows the window manager publishes on the root window.
    QList<xcb_window_t> rootWindows(const char* property) const;
    QSet<xcb_window_t> managedWindows() const;

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    QSet<xcb_window_t> m_windowsAtStart;
    QSet<xcb_window_t> m_popups;
    QSet<xcb_window_t> m_managedAtStart;
    // The keyboard's mapping: the first keysym of every keycode from the first one on.
    quint8 m_firstKeycode = 0;
    QList<quint32> m_keysyms;
    qint64 m_sent = 0;
};
