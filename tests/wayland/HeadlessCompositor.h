#pragma once
// A Wayland compositor without a screen (weston's headless back end), listening on a socket in a
// runtime directory of the caller's. Everything it started ends with it.

#include "OwnedProcess.h"

#include <QString>

class HeadlessCompositor {
public:
    // False with failure() set when weston ended or did not open its socket in time.
    bool start(const QString& runtimeDirectory);
    QString failure() const { return m_failure; }
    qint64 processId() const { return m_weston.processId(); }

    // The value for WAYLAND_DISPLAY, next to the caller's XDG_RUNTIME_DIR.
    static QString socketName();

private:
    OwnedProcess m_weston;
    QString m_failure;
};
