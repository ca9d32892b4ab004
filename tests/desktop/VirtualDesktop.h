#pragma once
// An X server of a given screen size with a window manager on it, and the command-line X tools
// pointed at it. Everything it started ends with it.

#include "OwnedProcess.h"

#include <QByteArray>
#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class VirtualDesktop {
public:
    // False with failure() set when the server or the window manager did not come up. The window
    // manager is a command: its program, then its arguments.
    bool start(QSize screen, const QStringList& windowManager = {QStringLiteral("openbox")});
    QString failure() const { return m_failure; }

    QProcessEnvironment environment() const { return m_environment; }
    // For the programs started after this.
    void setVariable(const QString& name, const QString& value) { m_environment.insert(name, value); }
    QString display() const { return m_environment.value(QStringLiteral("DISPLAY")); }

    // The tool's standard output, or nothing when it failed or did not finish in time.
    std::optional<QByteArray> run(const QStringList& command, int timeoutMs = 5000) const;
    // The whole screen as the X server holds it.
    QImage grabScreen() const;
    // Where a window's inside stands on the screen, by its id as the tools print it.
    QRect windowGeometry(const QString& window) const;
    // The X server goes away under its clients, as at the end of a session. True once it has gone.
    bool endServer();

private:
    bool waitForWindowManager() const;

    QString m_failure;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    OwnedProcess m_server;
    OwnedProcess m_windowManager;
};
