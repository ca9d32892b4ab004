#pragma once
// The test's own connection to the X server: it sees every ConfigureNotify of a window as the
// server sends it (nothing merged, nothing missed), reads a window's size without a tool in
// between, and sends the requests no command-line tool makes.

#include <QList>
#include <QSize>
#include <QString>

#include <initializer_list>

#include <xcb/xcb.h>

class X11Client {
public:
    explicit X11Client(const QString& display);
    ~X11Client();
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool isConnected() const { return m_connection != nullptr; }

    // From now on, every size the server reports for the window is kept, in order.
    void watch(quint32 window);
    // The sizes reported since watch(), as far as they have arrived.
    QList<QSize> reportedSizes();

    QSize size(quint32 window) const;

    // Returns once the program that owns the window has handled every event sent to it before
    // (it answers _NET_WM_PING from its event loop) and the window manager every request made
    // before that (it answers _NET_REQUEST_FRAME_EXTENTS for a window of ours): what either would
    // still do about earlier events has then been done. False if one of them did not answer.
    bool caughtUp(quint32 window, int timeoutMs);

    // Whether some client holds the keyboard, as a window manager does while its menu is open.
    bool keyboardIsGrabbed() const;

    // Asks the window manager to start an interactive resize from the bottom-right corner, as a
    // program does when the user presses a resize grip of its own.
    void startResizeFromCorner(quint32 window, int rootX, int rootY) const;

private:
    // To the root window for the window manager, or to the window itself for WM_PROTOCOLS.
    void send(quint32 window, const char* type, std::initializer_list<quint32> data) const;
    template<typename Answered>
    bool waitFor(Answered answered, int timeoutMs);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_watched = 0;
    QList<QSize> m_sizes;
};
