#pragma once
// Log-off, shutdown and Ctrl+C arrive as signals. The handler only writes a byte to a pipe;
// the event loop reads it and closes the program the ordinary way.

#include <QObject>

#include <functional>

class QSocketNotifier;

class ShutdownSignals : public QObject {
public:
    explicit ShutdownSignals(std::function<void()> onShutdown);
    ~ShutdownSignals() override;

private:
    void drain();

    std::function<void()> m_onShutdown;
    QSocketNotifier* m_notifier = nullptr;
};
