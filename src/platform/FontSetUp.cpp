#include "platform/FontSetUp.h"

#if __has_include(<fontconfig/fontconfig.h>)

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace {

std::mutex toolkitLock;
std::condition_variable_any toolkitAnnounced;
bool toolkitExists = false;
std::jthread setUp;

void setUpFonts(std::stop_token stop)
{
    FcInit();
    std::unique_lock lock(toolkitLock);
    if (!toolkitAnnounced.wait(lock, stop, [] { return toolkitExists; }))
        return;
    lock.unlock();
    QFontDatabase::families();
}

} // namespace

void startFontSetUp()
{
    if (setUp.joinable())
        return;
#if defined(__GLIBC__)
    // One heap for every thread: what the set-up frees (fontconfig's parse buffers) is used
    // again by the main thread, where a heap of the thread's own would keep it, about a sixth
    // of a MiB at the peak.
    mallopt(M_ARENA_MAX, 1);
#endif
    setUp = std::jthread(setUpFonts);
}

void fontSetUpMayUseToolkit()
{
    {
        std::lock_guard lock(toolkitLock);
        toolkitExists = true;
    }
    toolkitAnnounced.notify_one();
}

void awaitFontSetUp()
{
    if (!setUp.joinable())
        return;
    setUp.request_stop();
    setUp.join();
}

#else

// Where the toolkit does not use fontconfig it has no such set-up to start early.
void startFontSetUp() {}
void fontSetUpMayUseToolkit() {}
void awaitFontSetUp() {}

#endif
