#pragma once
// A D-Bus session bus of the test's own, as a desktop session has one. Without it, every program
// started on the virtual desktop would have libdbus launch a bus of its own for the X display,
// and those buses outlive the test. The bus, and whatever it started, ends with the object.

#include "OwnedProcess.h"

#include <QProcessEnvironment>
#include <QString>

class SessionBus {
public:
    // False with failure() set when the daemon gave no address in time.
    bool start(const QProcessEnvironment& environment);
    QString failure() const { return m_failure; }

    // The value for DBUS_SESSION_BUS_ADDRESS.
    QString address() const { return m_address; }

private:
    OwnedProcess m_daemon;
    QString m_address;
    QString m_failure;
};
