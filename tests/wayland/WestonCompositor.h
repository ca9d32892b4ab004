#pragma once
// A Wayland compositor (weston) listening on a socket in a runtime directory of the caller's.
// Everything it started ends with it.

#include "OwnedProcess.h"

#include <QRect>
#include <QSize>
#include <QString>

class VirtualDesktop;

class WestonCompositor {
public:
    // Without a screen (the headless back end). False with failure() set when weston ended or did
    // not open its socket in time.
    bool startHeadless(const QString& runtimeDirectory);
    // In a window of the desktop's X server (the X11 back end), so that the server's pointer and
    // keys are the compositor's and a picture of the X screen shows the compositor's. One output
    // of the given size in logical pixels, each shown as scale × scale; no panel, and one colour
    // behind the windows.
    bool startInWindow(const QString& runtimeDirectory, const VirtualDesktop& desktop, QSize output, int scale);
    QString failure() const { return m_failure; }
    qint64 processId() const { return m_weston.processId(); }

    // Where the output of startInWindow stands on the X screen now (the window manager may move
    // it once it has framed it).
    QRect outputOnScreen(const VirtualDesktop& desktop);

    // Why no Wayland test can run here (weston or the toolkit's Wayland platform missing, or weston
    // failing to start); empty when they can.
    static QString unavailableHere();

    // The value for WAYLAND_DISPLAY, next to the caller's XDG_RUNTIME_DIR.
    static QString socketName();
    // BASE with what a client needs to find the compositor of that runtime directory.
    static QProcessEnvironment clientEnvironment(QProcessEnvironment base, const QString& runtimeDirectory);

private:
    bool start(const QString& runtimeDirectory, const QProcessEnvironment& base, const QStringList& arguments);
    // The X window of startInWindow's output, as xdotool and xwininfo take it; empty until opened.
    QString outputWindow();

    OwnedProcess m_weston;
    QByteArray m_said;
    QString m_failure;
};
