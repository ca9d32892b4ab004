#pragma once
// The accessibility bus that AT-SPI clients and Qt's bridge meet on, announced on the session bus
// of one virtual desktop. It ends with the object, and whatever it started with it.

#include "../desktop/OwnedProcess.h"

#include <QProcessEnvironment>
#include <QString>

class AccessibilityBus {
public:
    // False with failure() set when the bus did not come up. The desktop's environment gives the
    // display and the session bus the AT-SPI bus is announced on.
    bool start(const QProcessEnvironment& desktop);
    QString failure() const { return m_failure; }

    // The environment for the program and the clients: the desktop's.
    QProcessEnvironment environment() const { return m_environment; }

private:
    QString m_failure;
    QProcessEnvironment m_environment;
    OwnedProcess m_atspiLauncher;
};
