#pragma once
// The program under test, started on a virtual desktop, and its main window as the X server and
// the window manager see it.

#include "OwnedProcess.h"
#include "support/Deadline.h"

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QStringList>

class VirtualDesktop;

class RunningProgram {
public:
    explicit RunningProgram(const VirtualDesktop& desktop);

    // False with failure() set when no managed, settled window showed up.
    bool start(const QStringList& arguments = {});
    // Another program file to start than the built program (MORVANE_PROGRAM); called before start().
    void setProgram(const QString& path) { m_program = path; }
    // Standard error is kept for errors() rather than passed on; called before start().
    void keepErrors() { m_keepErrors = true; }
    // The window is to come up minimised: start() waits for it to be iconic, not shown; called
    // before start().
    void expectMinimised() { m_expectMinimised = true; }
    QByteArray errors() { return m_process.readAllStandardError(); }
    QString failure() const { return m_failure; }

    QString window() const { return QStringLiteral("0x%1").arg(m_window, 0, 16); }
    quint32 windowId() const { return m_window; }
    // WM_STATE as the window manager keeps it: "Normal", "Iconic", or empty before it manages the window.
    QString windowState() const;
    QRect clientGeometry() const;
    QRect frameGeometry() const;
    // A property of the client window as xprop prints it after "NAME = ".
    QString property(const QString& name) const;
    // The client area once two screenshots in a row agree, so that painting is over; null while
    // part of it lies off the screen.
    QImage settledClientImage() const;

    bool activate() const;
    void sendSignal(int signal) { m_process.sendSignal(signal); }
    qint64 processId() const { return m_process.processId(); }
    // Within the scaled deadline.
    bool waitForExit(int timeoutMs = deadline::kReactionMs)
    {
        return m_process.waitForFinished(deadline::scaled(timeoutMs));
    }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    int exitCode() const { return m_process.exitCode(); }

private:
    QMargins frameExtents() const;
    bool waitUntilSettled() const;

    const VirtualDesktop& m_desktop;
    QString m_program;
    OwnedProcess m_process;
    quint32 m_window = 0;
    bool m_expectMinimised = false;
    QString m_failure;
    bool m_keepErrors = false;
};
