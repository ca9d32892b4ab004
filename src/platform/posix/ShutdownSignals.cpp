#include "platform/posix/ShutdownSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakeUp[2] = {-1, -1};
constexpr std::array kShutdownSignals{SIGTERM, SIGHUP, SIGINT};
// Until the main window is about to be shown there is nothing to close and nothing to keep:
// a signal ends the process at once.
std::atomic<bool> toEventLoop{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onSignal(int)
{
    if (!toEventLoop.load(std::memory_order_relaxed))
        ::_exit(0);
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kShutdownSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

void ShutdownSignals::catchFromStart()
{
    toEventLoop = false;
    if (wakeUp[0] < 0 && ::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    setHandler(onSignal);
}

ShutdownSignals::ShutdownSignals(std::function<void()> onShutdown) : m_onShutdown(std::move(onShutdown))
{
    catchFromStart();
    if (wakeUp[0] < 0)
        return;
    m_notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::drain);
}

void ShutdownSignals::deliverToEventLoop()
{
    if (m_notifier)
        toEventLoop = true;
}

// Log-off may signal more than once. The end is already under way, so a signal that comes
// while the program tears down is ignored rather than let kill it: every end is with 0.
ShutdownSignals::~ShutdownSignals()
{
    if (!m_notifier)
        return;
    setHandler(SIG_IGN);
    ::close(wakeUp[0]);
    ::close(wakeUp[1]);
    wakeUp[0] = wakeUp[1] = -1;
}

void ShutdownSignals::drain()
{
    char bytes[16];
    while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {}
    m_onShutdown();
}

#else

void ShutdownSignals::catchFromStart() {}
ShutdownSignals::ShutdownSignals(std::function<void()> onShutdown) : m_onShutdown(std::move(onShutdown)) {}
ShutdownSignals::~ShutdownSignals() = default;
void ShutdownSignals::deliverToEventLoop() {}
void ShutdownSignals::drain() {}

#endif
