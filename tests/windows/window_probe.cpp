// What a Windows program sees of another program's windows, for the end-to-end tests under Wine:
// waits for a top-level window with a given title and prints its place, its client area and
// its screen's; waits for it to go; or ends the session for its program, as a log-off does.
// Usage: window_probe show TITLE | gone TITLE | end-session TITLE
// Each waits at most MORVANE_PROBE_WAIT_MS milliseconds (default 30000) and exits 1 then.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Found {
    std::wstring title;
    std::vector<HWND> windows;
};

std::wstring textOf(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), int(text.size())));
    return text;
}

BOOL CALLBACK collect(HWND window, LPARAM data)
{
    auto& found = *reinterpret_cast<Found*>(data);
    if (IsWindowVisible(window) && textOf(window) == found.title)
        found.windows.push_back(window);
    return TRUE;
}

std::vector<HWND> visibleWindows(const std::wstring& title)
{
    Found found{title, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

DWORD waitMs()
{
    const char* set = std::getenv("MORVANE_PROBE_WAIT_MS");
    return set ? DWORD(std::strtoul(set, nullptr, 10)) : 30000;
}

// Polls every 20 ms until the condition holds or the wait is over.
template <typename Condition>
bool waitFor(Condition condition)
{
    const ULONGLONG end = GetTickCount64() + waitMs();
    while (!condition()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(20);
    }
    return true;
}

void printRect(const char* name, const RECT& rect)
{
    std::printf("%s %ld %ld %ld %ld\n", name, rect.left, rect.top, rect.right, rect.bottom);
}

int show(const std::wstring& title)
{
    HWND window = nullptr;
    if (!waitFor([&] {
            const auto windows = visibleWindows(title);
            window = windows.empty() ? nullptr : windows.front();
            return window != nullptr;
        }))
        return 1;
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    printRect("client", RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    printRect("frame", frame);
    printRect("monitor", monitor.rcMonitor);
    printRect("work", monitor.rcWork);
    return 0;
}

int gone(const std::wstring& title)
{
    return waitFor([&] { return visibleWindows(title).empty(); }) ? 0 : 1;
}

struct ProcessWindows {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK collectOfProcess(HWND window, LPARAM data)
{
    auto& found = *reinterpret_cast<ProcessWindows*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == found.process)
        found.windows.push_back(window);
    return TRUE;
}

// As the system ends a session: every top-level window of the program is asked, then told.
int endSession(const std::wstring& title)
{
    std::vector<HWND> shown;
    if (!waitFor([&] { return !(shown = visibleWindows(title)).empty(); }))
        return 1;
    ProcessWindows found{0, {}};
    GetWindowThreadProcessId(shown.front(), &found.process);
    EnumWindows(collectOfProcess, reinterpret_cast<LPARAM>(&found));
    bool mayEnd = true;
    for (HWND window : found.windows)
        mayEnd = SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) && mayEnd;
    std::printf("query %s\n", mayEnd ? "yes" : "no");
    for (HWND window : found.windows)
        SendMessageW(window, WM_ENDSESSION, mayEnd, ENDSESSION_LOGOFF);
    return mayEnd ? 0 : 1;
}

std::wstring wide(const char* text)
{
    std::wstring result(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), int(result.size()));
    result.pop_back();
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const std::string command = argv[1];
    const std::wstring title = wide(argv[2]);
    if (command == "show")
        return show(title);
    if (command == "gone")
        return gone(title);
    if (command == "end-session")
        return endSession(title);
    return 2;
}
