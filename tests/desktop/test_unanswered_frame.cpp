// A window manager that offers to tell a window's frame before the window maps
// (_NET_REQUEST_FRAME_EXTENTS) and never does, as fluxbox 1.3 does: the menu entry's scaled start,
// which learns the frame before anything is shown, shows the window no later than where the
// window manager answers at once.

#include "OwnedProcess.h"
#include "Prerequisites.h"
#include "VirtualDesktop.h"
#include "XlibScript.h"
#include "support/Deadline.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// A window manager of the least kind: it maps and configures windows as asked, offers the frame
// in advance and answers the question at once or never, and puts on the root window how long
// after the first question it was asked to map a window, in milliseconds.
const char* const kWindowManager = R"(
import time
root = ctypes.c_ulong(x.XDefaultRootWindow(d))
answers = sys.argv[1] == "answers"
def atom(n): return x.XInternAtom(d, n.encode(), 0)
def put(window, name, kind, values):
    data = (ctypes.c_long * len(values))(*values)
    x.XChangeProperty(d, ctypes.c_ulong(window), ctypes.c_ulong(atom(name)), ctypes.c_ulong(atom(kind)), 32, 0,
                      data, len(values))
class Head(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p)]
class MapRequest(ctypes.Structure):
    _fields_ = [("head", Head), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong)]
class ConfigureRequest(ctypes.Structure):
    _fields_ = [("head", Head), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("above", ctypes.c_ulong), ("detail", ctypes.c_int),
                ("value_mask", ctypes.c_ulong)]
class ClientMessage(ctypes.Structure):
    _fields_ = [("head", Head), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("head", Head), ("map", MapRequest), ("configure", ConfigureRequest), ("message", ClientMessage),
                ("pad", ctypes.c_long * 24)]
class Changes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("sibling", ctypes.c_ulong), ("stack_mode", ctypes.c_int)]
x.XSelectInput(d, root, ctypes.c_long((1 << 19) | (1 << 20)))
check = x.XCreateSimpleWindow(d, root, -1, -1, 1, 1, 0, 0, 0)
request = atom("_NET_REQUEST_FRAME_EXTENTS")
put(root.value, "_NET_SUPPORTED", "ATOM", [request, atom("_NET_FRAME_EXTENTS"), atom("_NET_SUPPORTING_WM_CHECK")])
put(check, "_NET_SUPPORTING_WM_CHECK", "WINDOW", [check])
put(root.value, "_NET_SUPPORTING_WM_CHECK", "WINDOW", [check])
x.XSync(d, 0)
asked = None
measured = False
event = Event()
while True:
    x.XNextEvent(d, ctypes.byref(event))
    kind = event.head.type
    if kind == 20:
        x.XMapWindow(d, ctypes.c_ulong(event.map.window))
        if asked is not None and not measured:
            put(root.value, "_MORVANE_TEST_MAPPED_AFTER_MS", "CARDINAL", [int((time.monotonic() - asked) * 1000)])
            measured = True
    elif kind == 23:
        c = event.configure
        changes = Changes(c.x, c.y, c.width, c.height, c.border_width, c.above, c.detail)
        x.XConfigureWindow(d, ctypes.c_ulong(c.window), ctypes.c_uint(c.value_mask), ctypes.byref(changes))
    elif kind == 33 and event.message.message_type == request:
        if asked is None:
            asked = time.monotonic()
        if answers:
            put(event.message.window, "_NET_FRAME_EXTENTS", "CARDINAL", [1, 1, 20, 1])
    x.XFlush(d)
)";

} // namespace

class TestUnansweredFrame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites({"Xvfb", "xprop", "xdotool", "python3"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        m_launcher =
            QFileInfo(qEnvironmentVariable("MORVANE_PROGRAM")).dir().filePath(QStringLiteral("pMorvane1-verkleinert"));
        QVERIFY2(QFileInfo(m_launcher).isExecutable(), qPrintable(m_launcher));
    }

    // From the first question for the frame to the window's map request, the least of a few
    // starts each way: a start that waited for the answer would come a good part of a second
    // later where none comes.
    void scaledStartDoesNotWaitForTheAnswer()
    {
        constexpr int kStarts = 3;
        std::optional<int> answered;
        std::optional<int> unanswered;
        for (int start = 0; start < kStarts; ++start) {
            for (const bool answers : {true, false}) {
                const std::optional<int> after = mappedAfter(answers);
                QVERIFY2(after, qPrintable(m_failure));
                std::optional<int>& least = answers ? answered : unanswered;
                least = std::min(least.value_or(*after), *after);
            }
        }
        qInfo("mapped %d ms after the question where it was answered, %d ms where it was not", *answered, *unanswered);
        QVERIFY2(
            *unanswered - *answered < deadline::scaled(500),
            qPrintable(QStringLiteral("mapped %1 ms after the question where it was not answered, %2 ms where it was")
                           .arg(*unanswered)
                           .arg(*answered)));
    }

private:
    // A start on a screen lower than the window, under a window manager that answers or not.
    std::optional<int> mappedAfter(bool answers)
    {
        VirtualDesktop desktop;
        if (!desktop.start(QSize(1366, 768),
                           {QStringLiteral("python3"), QStringLiteral("-c"), xlibScript(kWindowManager),
                            answers ? QStringLiteral("answers") : QStringLiteral("never")})) {
            m_failure = desktop.failure();
            return std::nullopt;
        }
        OwnedProcess program;
        program.setProcessEnvironment(desktop.environment());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(m_launcher, {});
        std::optional<int> after;
        const auto measured = [&] {
            const QByteArray said =
                desktop.run({"xprop", "-root", "-notype", "_MORVANE_TEST_MAPPED_AFTER_MS"}).value_or(QByteArray());
            const qsizetype at = said.indexOf(" = ");
            if (at >= 0)
                after = said.mid(at + 3).trimmed().toInt();
            return after.has_value() || program.state() == QProcess::NotRunning;
        };
        deadline::waitFor(measured, deadline::kStartMs);
        if (!after)
            m_failure = program.state() == QProcess::NotRunning
                ? QStringLiteral("the scaled start ended with exit code %1 before its window mapped")
                      .arg(program.exitCode())
                : QStringLiteral("no window of the scaled start was mapped");
        return after;
    }

    QString m_launcher;
    QString m_failure;
};

QTEST_GUILESS_MAIN(TestUnansweredFrame)

#include "test_unanswered_frame.moc"
