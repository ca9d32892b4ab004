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
    // before that (it carries out a change of size of a window of ours): what either would
    // still do about earlier events has then been done. False if one of them did not answer.
    bool caughtUp(quint32 window, int timeoutMs);
    // Returns once the window manager has handled every request made before (it carries out a
    // change of size of a window of ours). False if it did not answer.
    bool windowManagerCaughtUp(int timeoutMs);
    // Returns once what the window manager did before has reached the program and the program
    // has drawn what followed from it: a focus given back after a grab shows its caret again, a
    // size given back its whole client area. False if either did not answer.
    bool drawnAfterWindowManager(quint32 window, int timeoutMs);

    // Whether another client holds the keyboard or the pointer, found by trying to take each:
    // what is taken is given back at once. A window manager's keyboard move or resize, or its
    // menu, holds the keyboard; kwin's holds only the pointer, which the keys move (it reads
    // them from the window it has the focus on). Ask once the window manager has caught up, so
    // that the try cannot come between its key and its grab.
    bool inputGrabbed() const;

    // A resize grip as a program has one: a window of this connection's own at that point,
    // above every other, that hears a press of the button. The press then gives this
    // connection the pointer, as a press on a program's own grip gives it to that program.
    void addGrip(int rootX, int rootY);
    // Once the button is down on the grip, does what a program does then: lets the pointer go,
    // takes the grip away and asks the window manager to resize the window from its
    // bottom-right corner, following the pointer from where it was pressed. False if no press
    // came within the time.
    bool resizeFromGrip(quint32 window, int timeoutMs);

    // A panel along the bottom of a screen of that width, as desktops have: a dock window that
    // reserves its height, so the window manager leaves it out of the work area. It lasts as long
    // as this connection.
    void addBottomPanel(int screenWidth, int screenHeight, int height);

private:
    // To the root window for the window manager, or to the window itself for WM_PROTOCOLS.
    void send(quint32 window, const char* type, std::initializer_list<quint32> data) const;
    template <typename Answered>
    bool waitFor(Answered answered, int timeoutMs);
    // Keeps what an arriving event reports about the watched window.
    void take(const xcb_generic_event_t* event);
    void selectOnRoot(quint32 mask);
    // Returns once the program has answered _NET_WM_PING from its event loop.
    bool programCaughtUp(quint32 window, int timeoutMs);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_watched = 0;
    xcb_window_t m_grip = 0;
    QList<QSize> m_sizes;
    quint32 m_rootMask = 0;
    // Each question its own stamp, so that a late answer to an earlier one is not taken for it.
    quint32 m_pings = 0;
};
