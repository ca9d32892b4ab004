#pragma once
// A private session bus and the accessibility bus that AT-SPI clients and Qt's bridge meet on,
// for one virtual desktop. Both end with the object, and whatever they started with them.

#include "../desktop/OwnedProcess.h"

#include <QProcessEnvironment>
#include <QString>

class AccessibilityBus {
public:
    // False with failure() set when either bus did not come up. The desktop's environment gives
    // the display the AT-SPI bus is announced on.
    bool start(const QProcessEnvironment& desktop);
    QString failure() const { return m_failure; }

    // The desktop's environment with the session bus in it.
    QProcessEnvironment environment() const { return m_environment; }

private:
    bool startSessionBus();
    bool startAtspiBus();

    QString m_failure;
    QProcessEnvironment m_environment;
    OwnedProcess m_sessionBus;
    OwnedProcess m_atspiLauncher;
};
