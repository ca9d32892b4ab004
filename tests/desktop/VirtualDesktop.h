#pragma once
// An X server of a given screen size with a session bus and a window manager on it, and the
// command-line X tools pointed at it. Everything it started ends with it.

#include "OwnedProcess.h"
#include "SessionBus.h"
#include "support/Deadline.h"

#include <QByteArray>
#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

class VirtualDesktop {
public:
    // False with failure() set when the server, the bus or the window manager did not come up. The
    // window manager is a command: its program, then its arguments; a companion it needs (such as
    // a daemon of its key bindings) is a command too, started on the display before it.
    bool start(QSize screen, const QStringList& windowManager = {QStringLiteral("openbox")},
               const QStringList& companion = {});
    QString failure() const { return m_failure; }

    // DISPLAY and DBUS_SESSION_BUS_ADDRESS of this desktop, and a home of its own.
    QProcessEnvironment environment() const { return m_environment; }
    // For the programs started after this.
    void setVariable(const QString& name, const QString& value) { m_environment.insert(name, value); }
    QString display() const { return m_environment.value(QStringLiteral("DISPLAY")); }
    // The desktop's home, for the window manager's settings written before start(); its
    // XDG_CONFIG_HOME is the folder "config" in it.
    QString home() const { return m_home.path(); }

    // The tool's standard output, or nothing when it failed or did not finish within the
    // deadline (scaled as every deadline is).
    std::optional<QByteArray> run(const QStringList& command, int timeoutMs = deadline::kReactionMs) const;
    // The whole screen as the X server holds it.
    QImage grabScreen() const;
    // Where a window's inside stands on the screen, by its id as the tools print it.
    QRect windowGeometry(const QString& window) const;
    // A property of a window as xprop prints it after "NAME = "; empty when it is not set. A format
    // (xprop's, such as "32a") sets aside the layout xprop has of its own for a few properties.
    QString windowProperty(const QString& window, const QString& name, const QString& format = {}) const;
    // The X server goes away under its clients, as at the end of a session. True once it has gone.
    bool endServer();

private:
    bool startServer(QSize screen);
    bool waitForWindowManager() const;

    QString m_failure;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    // Ended in reverse: the window manager, then the bus, then the server.
    std::unique_ptr<OwnedProcess> m_server;
    QString m_display;
    SessionBus m_bus;
    OwnedProcess m_companion;
    OwnedProcess m_windowManager;
};
