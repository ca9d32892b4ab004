// What a Windows program sees of another program's windows, for the end-to-end tests under Wine:
// waits for a top-level window with a given title and prints its place, its client area and
// its screen's; waits for it to go; ends the session for its program, as a log-off does; or
// checks the program's task-bar entry and works it as the task bar does.
// Usage: window_probe show TITLE | gone TITLE | end-session TITLE | taskbar TITLE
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

// Whether the task bar gives the window a button: a visible top-level window that either asks
// for one or is owned by no window and is no tool window.
bool hasTaskbarButton(HWND window)
{
    const auto extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    return IsWindowVisible(window)
        && ((extended & WS_EX_APPWINDOW) || (!GetWindow(window, GW_OWNER) && !(extended & WS_EX_TOOLWINDOW)));
}

std::string narrow(const std::wstring& text)
{
    std::string result(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), int(result.size()), nullptr, nullptr);
    result.pop_back();
    return result;
}

// The program of the window titled TITLE has exactly one task-bar button, that window's owner;
// the entry's minimise hides the window and its restore shows it again with the keyboard, as
// does the window's own minimise box; the entry's "Close" ends the program. Prints "entry TITLE
// WIDTHxHEIGHT" for each button, then each step with "yes" or "no".
int taskbar(const std::wstring& title)
{
    std::vector<HWND> shown;
    if (!waitFor([&] { return !(shown = visibleWindows(title)).empty(); }))
        return 1;
    const HWND window = shown.front();
    ProcessWindows found{0, {}};
    GetWindowThreadProcessId(window, &found.process);
    EnumWindows(collectOfProcess, reinterpret_cast<LPARAM>(&found));
    std::vector<HWND> entries;
    for (HWND candidate : found.windows)
        if (hasTaskbarButton(candidate))
            entries.push_back(candidate);
    for (HWND entry : entries) {
        RECT frame{};
        GetWindowRect(entry, &frame);
        std::printf("entry %s %ldx%ld\n", narrow(textOf(entry)).c_str(), frame.right - frame.left,
                    frame.bottom - frame.top);
    }
    const HWND owner = GetWindow(window, GW_OWNER);
    if (entries.size() != 1 || entries.front() != owner) {
        std::printf("the window's owner is not its program's only task-bar entry\n");
        return 1;
    }
    const auto minimised = [&] { return IsIconic(owner) && !IsWindowVisible(window); };
    // Restored, the entry is activated, which hands the keyboard on to the window.
    const auto restored = [&] {
        return !IsIconic(owner) && IsWindowVisible(window) && GetForegroundWindow() == window;
    };
    const struct {
        const char* name;
        HWND target;
        WPARAM command;
        bool restoring;
    } steps[] = {
        {"minimised-by-entry", owner, SC_MINIMIZE, false},
        {"restored-by-entry", owner, SC_RESTORE, true},
        {"minimised-by-window", window, SC_MINIMIZE, false},
        {"restored-again", owner, SC_RESTORE, true},
    };
    for (const auto& step : steps) {
        PostMessageW(step.target, WM_SYSCOMMAND, step.command, 0);
        const bool done = step.restoring ? waitFor(restored) : waitFor(minimised);
        std::printf("%s %s\n", step.name, done ? "yes" : "no");
        if (!done) {
            std::printf("entry %s, window %s%s, in front: %s\n", IsIconic(owner) ? "minimised" : "not minimised",
                        IsWindowVisible(window) ? "shown" : "hidden", IsIconic(window) ? " and minimised" : "",
                        narrow(textOf(GetForegroundWindow())).c_str());
            return 1;
        }
    }
    PostMessageW(owner, WM_CLOSE, 0, 0);
    return 0;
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
    if (command == "taskbar")
        return taskbar(title);
    return 2;
}
