#pragma once
// Log-off, shutdown and Ctrl+C arrive as signals, at any moment from the program's first
// instruction on. Until the main window is about to be shown, one ends the process at once with
// exit code 0; from then on the handler only writes a byte to a pipe, and the event loop reads
// it and closes the program the ordinary way.

#include <QObject>

#include <functional>

class QSocketNotifier;

class ShutdownSignals : public QObject {
public:
    // The handler, in its first state; called first thing in the program.
    static void catchFromStart();

    explicit ShutdownSignals(std::function<void()> onShutdown);
    ~ShutdownSignals() override;

    // From now on a signal goes to the event loop, which calls onShutdown.
    void deliverToEventLoop();

private:
    void drain();

    std::function<void()> m_onShutdown;
    QSocketNotifier* m_notifier = nullptr;
};
