// What a Windows program sees of another program's windows, for the end-to-end tests under Wine:
// waits for a top-level window with a given title and prints its place, its client area and
// its screen's; waits for it to go; ends the session for its program, as a log-off does;
// checks the program's task-bar entry and works it as the task bar does; or looks for the
// system's own message-box icon among the pixels a window shows.
// Usage: window_probe show TITLE | gone TITLE | end-session TITLE | taskbar TITLE
//        | box-icon TITLE information|error SIZE OWN.bmp
// Each waits at most MORVANE_PROBE_WAIT_MS milliseconds (default 30000) and exits 1 then.

#include <windows.h>

#include <algorithm>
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

// The first visible window titled TITLE, once there is one; none if the wait is over first.
HWND awaitWindow(const std::wstring& title)
{
    HWND window = nullptr;
    waitFor([&] {
        const auto windows = visibleWindows(title);
        window = windows.empty() ? nullptr : windows.front();
        return window != nullptr;
    });
    return window;
}

void printRect(const char* name, const RECT& rect)
{
    std::printf("%s %ld %ld %ld %ld\n", name, rect.left, rect.top, rect.right, rect.bottom);
}

int show(const std::wstring& title)
{
    const HWND window = awaitWindow(title);
    if (!window)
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

// Pixels as 0xRRGGBB, row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<DWORD> rgb;
    DWORD at(int x, int y) const { return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFF; }
};

// A device context drawing into pixels of its own, 32 bits, top row first.
struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    DWORD* bits = nullptr;
    int width;
    int height;

    Canvas(int w, int h) : width(w), height(h)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(nullptr);
        void* data = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &data, nullptr, 0);
        bits = static_cast<DWORD*>(data);
        previous = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void fill(DWORD rgb) { std::fill(bits, bits + std::size_t(width) * std::size_t(height), rgb); }

    Pixels pixels() const
    {
        GdiFlush();
        return Pixels{width, height, std::vector<DWORD>(bits, bits + std::size_t(width) * std::size_t(height))};
    }
};

// The system's icon as the system draws it, at SIZE: what shows through on black and on white
// tells its opaque pixels, the only ones that stand the same on any background.
struct SystemIcon {
    Pixels pixels;
    std::vector<bool> opaque;
};

// A system icon's name is a number, the same in either character set.
LPCWSTR systemIconName(const std::string& kind)
{
    return reinterpret_cast<LPCWSTR>(kind == "error" ? IDI_ERROR : IDI_INFORMATION);
}

bool loadSystemIcon(LPCWSTR name, int size, SystemIcon& icon)
{
    // This program loads no other size of it: the shared icon is of the size asked for.
    const auto handle = static_cast<HICON>(LoadImageW(nullptr, name, IMAGE_ICON, size, size, LR_SHARED));
    if (!handle)
        return false;
    Canvas onBlack(size, size);
    Canvas onWhite(size, size);
    onBlack.fill(0x000000);
    onWhite.fill(0xFFFFFF);
    if (!DrawIconEx(onBlack.dc, 0, 0, handle, size, size, 0, nullptr, DI_NORMAL)
        || !DrawIconEx(onWhite.dc, 0, 0, handle, size, size, 0, nullptr, DI_NORMAL))
        return false;
    icon.pixels = onBlack.pixels();
    const Pixels white = onWhite.pixels();
    icon.opaque.resize(icon.pixels.rgb.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.opaque[std::size_t(y * size + x)] = icon.pixels.at(x, y) == white.at(x, y);
    return true;
}

// The program's own drawing from its BMP file; olive is its transparent colour.
bool loadOwnDrawing(const std::wstring& file, Pixels& own, std::vector<bool>& opaque)
{
    const auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap)
        return false;
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    Canvas canvas(shape.bmWidth, shape.bmHeight);
    const HDC source = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(source, bitmap);
    BitBlt(canvas.dc, 0, 0, shape.bmWidth, shape.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(bitmap);
    own = canvas.pixels();
    opaque.resize(own.rgb.size());
    for (std::size_t i = 0; i < own.rgb.size(); ++i)
        opaque[i] = (own.rgb[i] & 0xFFFFFF) != 0x808000;
    return true;
}

// The window's client area as the screen shows it.
Pixels clientPixels(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    Canvas canvas(client.right, client.bottom);
    const HDC screen = GetDC(nullptr);
    BitBlt(canvas.dc, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    ReleaseDC(nullptr, screen);
    return canvas.pixels();
}

// Where the picture's opaque pixels stand in the shown ones, each channel within one step of
// rounding; {-1, -1} where nowhere.
POINT findPicture(const Pixels& shown, const Pixels& picture, const std::vector<bool>& opaque)
{
    const auto close = [](DWORD a, DWORD b) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int difference = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
            if (difference < -1 || difference > 1)
                return false;
        }
        return true;
    };
    for (int top = 0; top + picture.height <= shown.height; ++top)
        for (int left = 0; left + picture.width <= shown.width; ++left) {
            bool same = true;
            for (int y = 0; same && y < picture.height; ++y)
                for (int x = 0; same && x < picture.width; ++x)
                    same = !opaque[std::size_t(y * picture.width + x)]
                        || close(picture.at(x, y), shown.at(left + x, top + y));
            if (same)
                return POINT{left, top};
        }
    return POINT{-1, -1};
}

// The window titled TITLE shows the system's information or error icon at SIZE x SIZE pixels,
// as the system draws it; that icon is not the program's own drawing (OWN.bmp, 32 x 32, here
// compared pixel by pixel at SIZE), which the window does not show. Prints "system SIZExSIZE,
// N opaque", "differs from own: N" (the opaque pixels where the two differ), "own drawing
// shown: yes|no" and "system icon shown at X Y" (in the client area) or "system icon not
// shown".
int boxIcon(const std::wstring& title, const std::string& kind, int size, const std::wstring& ownFile)
{
    const HWND window = awaitWindow(title);
    if (!window)
        return 1;
    SystemIcon system;
    if (size <= 0 || !loadSystemIcon(systemIconName(kind), size, system)) {
        std::printf("no system icon of %d pixels\n", size);
        return 1;
    }
    const auto opaqueCount = std::count(system.opaque.begin(), system.opaque.end(), true);
    std::printf("system %dx%d, %ld opaque\n", size, size, long(opaqueCount));
    Pixels own;
    std::vector<bool> ownOpaque;
    if (!loadOwnDrawing(ownFile, own, ownOpaque)) {
        std::printf("no own drawing\n");
        return 1;
    }
    long differs = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int ownX = x * own.width / size;
            const int ownY = y * own.height / size;
            if (system.opaque[std::size_t(y * size + x)]
                && (!ownOpaque[std::size_t(ownY * own.width + ownX)] || own.at(ownX, ownY) != system.pixels.at(x, y)))
                ++differs;
        }
    std::printf("differs from own: %ld\n", differs);
    // Until the box is drawn, or the wait is over.
    POINT found{-1, -1};
    Pixels shown;
    waitFor([&] {
        shown = clientPixels(window);
        found = findPicture(shown, system.pixels, system.opaque);
        return found.x >= 0;
    });
    std::printf("own drawing shown: %s\n", findPicture(shown, own, ownOpaque).x >= 0 ? "yes" : "no");
    if (found.x < 0) {
        std::printf("system icon not shown\n");
        return 1;
    }
    std::printf("system icon shown at %ld %ld\n", found.x, found.y);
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
    if (argc < 3)
        return 2;
    const std::string command = argv[1];
    const std::wstring title = wide(argv[2]);
    if (command == "box-icon" && argc == 6)
        return boxIcon(title, argv[3], std::atoi(argv[4]), wide(argv[5]));
    if (argc != 3)
        return 2;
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
