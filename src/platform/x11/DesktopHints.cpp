#include "platform/x11/DesktopHints.h"

#include "platform/x11/X11.h"

#include <QCoreApplication>
#include <QWidget>

#if __has_include(<xcb/xcb.h>)
#include <array>
#include <cstdint>

namespace {

enum : std::uint32_t {
    FunctionsField = 1u << 0,
    DecorationsField = 1u << 1,
    FunctionResize = 1u << 1,
    FunctionMove = 1u << 2,
    FunctionMinimize = 1u << 3,
    FunctionMaximize = 1u << 4,
    FunctionClose = 1u << 5,
    DecorBorder = 1u << 1,
    DecorTitle = 1u << 3,
    DecorMenu = 1u << 4,
    DecorMinimize = 1u << 5,
    DecorMaximize = 1u << 6,
};

void writeMotifHints(QWidget& window, std::uint32_t functions, std::uint32_t decorations)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> hints{FunctionsField | DecorationsField, functions, decorations, 0, 0};
    const xcb_atom_t motifHints = x11Atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), motifHints,
                        motifHints, 32, hints.size(), hints.data());
    xcb_flush(connection);
}

void writeIconName(QWidget& window, const QString& name)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    const QByteArray latin1 = name.toLatin1();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(latin1.size()),
                        latin1.constData());
    xcb_flush(connection);
}

} // namespace

// No resize handles; the resize function stays, since window managers offer maximising only to
// windows that may be resized (a resize that still gets through is undone, see ClientSizeHold).
void publishFixedBorder(QWidget& window)
{
    writeMotifHints(window, FunctionResize | FunctionMove | FunctionMinimize | FunctionMaximize | FunctionClose,
                    DecorBorder | DecorTitle | DecorMenu | DecorMinimize | DecorMaximize);
}

// The toolkit keeps the resize function and the resize handles in a fixed-size window's hints.
void publishMessageBoxBorder(QWidget& window)
{
    writeMotifHints(window, FunctionMove | FunctionClose, DecorBorder | DecorTitle | DecorMenu);
}

#else

void publishFixedBorder(QWidget&) {}
void publishMessageBoxBorder(QWidget&) {}

namespace {
void writeIconName(QWidget&, const QString&) {}
} // namespace

#endif

void publishIconName(QWidget& window)
{
    const QString name = QCoreApplication::applicationName();
    window.setWindowIconText(name); // _NET_WM_ICON_NAME on X11
    writeIconName(window, name); // WM_ICON_NAME, which the toolkit leaves unset
}
