// The main window on a Wayland compositor driven as a user drives it: weston in a window of a
// virtual X desktop, its pointer and keys moved there with xdotool. A drag of the window's border
// (the toolkit draws the border and hands the drag to the compositor) leaves the window at its
// design size; maximising, by the title bar's button or by the compositor's own shortcut, fills the
// compositor's screen, and restoring gives the design size back. A message box offers moving and
// closing only.

#include "Prerequisites.h"
#include "VirtualDesktop.h"
#include "WaylandClient.h"
#include "WestonCompositor.h"
#include "support/Deadline.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QSize kScreen(1600, 1200);
const QSize kOutput(1200, 1000);
const QSize kDesignClient(448, 812);
// What the window and the toolkit's title bar and border show: the button face.
const QRgb kFace = qRgb(0xF0, 0xF0, 0xF0);

// The protocol trace of WAYLAND_DEBUG=1, one request ("-> ") or event a line.
class Trace {
public:
    explicit Trace(const QByteArray& text) : m_text(QString::fromUtf8(text)) {}

    bool has(const QString& pattern) const { return QRegularExpression(pattern).match(m_text).hasMatch(); }
    qsizetype count(const QString& pattern) const
    {
        qsizetype found = 0;
        for (auto it = QRegularExpression(pattern).globalMatch(m_text); it.hasNext(); it.next())
            ++found;
        return found;
    }

    // The window geometry the main surface showed at its last commit.
    std::optional<QSize> committedFrame() const
    {
        const QRegularExpression roles(
            QStringLiteral("get_xdg_surface\\(new id (xdg_surface@\\d+), (wl_surface@\\d+)\\)"));
        const QRegularExpressionMatch role = roles.match(m_text);
        if (!role.hasMatch())
            return std::nullopt;
        const QRegularExpression geometry(QRegularExpression::escape(role.captured(1))
                                          + QStringLiteral("\\.set_window_geometry\\(0, 0, (\\d+), (\\d+)\\)"));
        const QString commit = QStringLiteral("-> %1.commit()").arg(role.captured(2));
        std::optional<QSize> set;
        std::optional<QSize> committed;
        for (const QString& line : m_text.split(QLatin1Char('\n'))) {
            if (const QRegularExpressionMatch match = geometry.match(line); match.hasMatch())
                set = QSize(match.captured(1).toInt(), match.captured(2).toInt());
            else if (line.contains(commit))
                committed = set;
        }
        return committed;
    }

    // Every size the compositor proposed to the window.
    QList<QSize> proposedSizes() const
    {
        QList<QSize> sizes;
        const QRegularExpression configure(QStringLiteral("xdg_toplevel@\\d+\\.configure\\((\\d+), (\\d+),"));
        for (auto it = configure.globalMatch(m_text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            sizes << QSize(match.captured(1).toInt(), match.captured(2).toInt());
        }
        return sizes;
    }

private:
    QString m_text;
};

} // namespace

class TestWaylandWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites({"xdotool", "xwininfo", "import"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        if (const QString unavailable = WestonCompositor::unavailableHere(); !unavailable.isEmpty())
            QSKIP(qPrintable(unavailable));
    }

    // Torn down in reverse: the program before the compositor, the compositor before its X server.
    void cleanup()
    {
        m_program.reset();
        m_compositor.reset();
        m_desktop.reset();
        m_runtime.reset();
    }

    // In the compositor's logical pixels, whatever its scale: the least size is the design size,
    // and there is no greatest, since the toolkit would bound a maximised window by it as well.
    void tellsTheCompositorItsBounds_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("100 %") << 1;
        QTest::newRow("200 %") << 2;
    }

    void tellsTheCompositorItsBounds()
    {
        QFETCH(int, scale);
        QVERIFY(startSession(QSize(kOutput.width() / scale, kOutput.height() / scale), scale));
        QVERIFY2(trace().has(QStringLiteral("xdg_toplevel@\\d+\\.set_min_size\\(%1, %2\\)")
                                 .arg(kDesignClient.width())
                                 .arg(kDesignClient.height())),
                 "the design size is not the window's least size");
        QVERIFY(trace().has(QStringLiteral("xdg_toplevel@\\d+\\.set_max_size\\(0, 0\\)")));
        QVERIFY(!trace().has(QStringLiteral("xdg_toplevel@\\d+\\.set_max_size\\([1-9]")));
        if (scale > 1)
            QVERIFY2(trace().has(QStringLiteral("wl_surface@\\d+\\.set_buffer_scale\\(%1\\)").arg(scale)),
                     "the window is not drawn at the compositor's scale");
        QVERIFY2(endsOnSigterm(), m_program->toolkitMessages().constData());
    }

    // From a point of the border, a drag outwards by 120 pixels each way it may go.
    void dragOfTheBorderKeepsTheDesignSize_data()
    {
        QTest::addColumn<QPointF>("from"); // within the window's frame, 0 to 1 each way
        QTest::addColumn<QPoint>("by");
        QTest::newRow("bottom edge") << QPointF(0.5, 1.0) << QPoint(0, 120);
        QTest::newRow("right edge") << QPointF(1.0, 0.5) << QPoint(120, 0);
        QTest::newRow("left edge") << QPointF(0.0, 0.5) << QPoint(-120, 0);
        QTest::newRow("bottom right corner") << QPointF(1.0, 1.0) << QPoint(120, 120);
    }

    void dragOfTheBorderKeepsTheDesignSize()
    {
        QFETCH(QPointF, from);
        QFETCH(QPoint, by);
        QVERIFY(startSession(kOutput, 1));
        const std::optional<QRect> before = steadyWindow();
        QVERIFY2(before, notSteady().constData());
        // On the toolkit's three-pixel border, a pixel in from its outer edge.
        const QPoint start(before->left() + qBound(1, qRound(from.x() * before->width()), before->width() - 2),
                           before->top() + qBound(1, qRound(from.y() * before->height()), before->height() - 2));
        QVERIFY(drag(start, by, before->size()));
        const std::optional<QRect> after = steadyWindow();
        QVERIFY(after);
        QCOMPARE(after->size(), before->size());
        QCOMPARE(trace().committedFrame(), std::optional<QSize>(before->size()));
        QVERIFY2(endsOnSigterm(), m_program->toolkitMessages().constData());
    }

    void maximisesAndRestores_data()
    {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("title bar button") << false;
        QTest::newRow("compositor's shortcut") << true;
    }

    void maximisesAndRestores()
    {
        QFETCH(bool, byShortcut);
        QVERIFY(startSession(kOutput, 1));
        const std::optional<QRect> normal = steadyWindow();
        QVERIFY2(normal, notSteady().constData());
        const QRect whole(QPoint(0, 0), kOutput);

        QVERIFY(toggleMaximised(*normal, byShortcut));
        QVERIFY2(deadline::waitFor([&] { return windowOnScreen() == whole || !m_program->isRunning(); }),
                 m_program->toolkitMessages().constData());
        QCOMPARE(windowOnScreen(), std::optional<QRect>(whole));
        // A repaint while maximised: a compositor that finds the window smaller than it was told
        // to be ends the connection then.
        QVERIFY(m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("key"), QStringLiteral("alt+1")}));
        QCOMPARE(steadyWindow(), std::optional<QRect>(whole));
        QCOMPARE(trace().committedFrame(), std::optional<QSize>(kOutput));

        QVERIFY(toggleMaximised(whole, byShortcut));
        QVERIFY2(deadline::waitFor([&] { return windowOnScreen() == normal || !m_program->isRunning(); }),
                 m_program->toolkitMessages().constData());
        QCOMPARE(steadyWindow(), normal);
        QCOMPARE(trace().committedFrame(), std::optional<QSize>(normal->size()));
        QVERIFY2(endsOnSigterm(), m_program->toolkitMessages().constData());
    }

    // A message box offers moving and closing only: where the toolkit's own title bar would
    // have its maximise and minimise buttons, a press moves the box, and a click neither
    // maximises nor minimises it; the compositor is asked for neither.
    void boxesOfferMovingAndClosingOnly()
    {
        QVERIFY(startSession(kOutput, 1));
        // Where the clicks below leave the pointer, so that the screen before the box shows it there
        // too: weston draws it wherever it last saw the X pointer, if it saw it at all.
        QVERIFY(pointTo(QPoint(0, 0)));
        const std::optional<QRect> window = steadyWindow();
        QVERIFY2(window, notSteady().constData());
        std::optional<QRect> box = openBox(*window);
        QVERIFY2(box, "no box was shown clear of the window's title bar");
        for (const int fromRight : {39, 63}) { // the toolkit's maximise and minimise buttons
            const qsizetype pressesBefore = trace().count(kButtonPressed);
            QVERIFY(pointTo(box->topRight() + QPoint(-fromRight, 15)));
            QVERIFY(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
            QVERIFY2(deadline::waitFor(
                         [&] { return trace().count(kButtonPressed) > pressesBefore || !m_program->isRunning(); }),
                     "the click did not reach the program");
            // What a maximised or minimised box would have shown by now, or the program's end; the
            // pointer (which the compositor draws) back where it was before the box.
            QVERIFY(pointTo(QPoint(0, 0)));
            const std::optional<QImage> shown = steadyOutput();
            QVERIFY2(m_program->isRunning(), m_program->toolkitMessages().constData());
            QVERIFY(!trace().has(QStringLiteral("-> xdg_toplevel@\\d+\\.set_(maximized|minimized)\\(")));
            QVERIFY2(trace().has(QStringLiteral("-> xdg_toplevel@\\d+\\.move\\(")),
                     "a press on the title bar does not move the box");
            QVERIFY2(shown && changedArea(*m_before, *shown, *window) == box,
                     "the box changed its place or size, or is gone");
        }
        QVERIFY(closeBox());
        QVERIFY2(endsOnSigterm(), m_program->toolkitMessages().constData());
    }

private:
    // The pointer's left button pressed over one of the program's surfaces. (Its release goes to
    // the compositor where the press has begun a move.)
    static constexpr const char* kButtonPressed = "wl_pointer@\\d+\\.button\\(\\d+, \\d+, 272, 1\\)";
    static constexpr const char* kBoxTitled = "-> xdg_toplevel@\\d+\\.set_title\\(\"Informationen\"\\)";
    // The toolkit's title bar over the window, with its border.
    static constexpr int kTitleBarHeight = 32;

    // A desktop, weston in a window on it (which the window manager gives the keyboard's focus, as
    // to any new window), and the program on weston with no X server to reach.
    bool startSession(QSize output, int scale)
    {
        m_runtime = std::make_unique<QTemporaryDir>();
        m_desktop = std::make_unique<VirtualDesktop>();
        if (!m_desktop->start(kScreen)) {
            qWarning("%s", qPrintable(m_desktop->failure()));
            return false;
        }
        m_compositor = std::make_unique<WestonCompositor>();
        if (!m_compositor->startInWindow(m_runtime->path(), *m_desktop, output, scale)) {
            qWarning("%s", qPrintable(m_compositor->failure()));
            return false;
        }
        if (!deadline::waitFor([&] { return m_compositor->outputOnScreen(*m_desktop).size() == output * scale; },
                               deadline::kStartMs)) {
            qWarning("weston's window did not show at %dx%d", output.width() * scale, output.height() * scale);
            return false;
        }

        QProcessEnvironment environment = m_desktop->environment();
        environment.remove(QStringLiteral("DISPLAY"));
        m_program = std::make_unique<WaylandClient>();
        if (!m_program->start(WestonCompositor::clientEnvironment(environment, m_runtime->path())))
            return false;
        const bool shown =
            deadline::waitFor([&] { return trace().committedFrame() || !m_program->isRunning(); }, deadline::kStartMs);
        if (!shown || !m_program->isRunning()) {
            qWarning("the window was not shown: %s", m_program->toolkitMessages().constData());
            return false;
        }
        return true;
    }

    Trace trace() { return Trace(m_program->said()); }

    // Quietly: nothing said before or after.
    bool endsOnSigterm()
    {
        if (!m_program->isRunning() || !m_program->toolkitMessages().isEmpty())
            return false;
        return m_program->endsOnSigterm() && m_program->toolkitMessages().isEmpty();
    }

    // The X11 back end follows the X pointer by its motion from where it entered the window: the
    // pointer leaves the window first, then comes in where it is wanted.
    bool pointTo(QPoint onOutput)
    {
        const QRect output = m_compositor->outputOnScreen(*m_desktop);
        const QPoint outside = output.bottomRight() + QPoint(20, 20);
        const QPoint inside = output.topLeft() + onOutput;
        return xdotool({QStringLiteral("mousemove"), QString::number(outside.x()), QString::number(outside.y()),
                        QStringLiteral("mousemove"), QString::number(inside.x()), QString::number(inside.y())});
    }

    bool xdotool(const QStringList& arguments) const
    {
        return m_desktop->run(QStringList{QStringLiteral("xdotool")} + arguments).has_value();
    }

    // Pressed, moved in steps, released, as a hand does. The steps wait for the compositor to take
    // over the pointer, which it does once the window has asked it to; the release waits for the
    // compositor to have proposed another size.
    bool drag(QPoint from, QPoint by, const QSize& unlike)
    {
        if (!pointTo(from) || !xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        if (!deadline::waitFor([&] { return trace().has(QStringLiteral("-> xdg_toplevel@\\d+\\.resize\\(")); })) {
            qWarning("the drag of the border did not reach the compositor");
            return false;
        }
        const QPoint origin = m_compositor->outputOnScreen(*m_desktop).topLeft();
        constexpr int kSteps = 6;
        for (int step = 1; step <= kSteps; ++step) {
            const QPoint at = origin + from + by * step / kSteps;
            if (!xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
                return false;
        }
        const auto resized = [&] {
            const QList<QSize> proposed = trace().proposedSizes();
            return std::any_of(proposed.begin(), proposed.end(),
                               [&](QSize size) { return !size.isEmpty() && size != unlike; });
        };
        const bool proposed = deadline::waitFor(resized);
        if (!proposed)
            qWarning("the compositor proposed no other size");
        return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}) && proposed;
    }

    // The title bar's middle button, where the toolkit's own title bar (Qt 6.4) has it: 18 pixels
    // wide, its middle 40 pixels from the frame's right edge and 15 from its top. Or the
    // compositor's Super+Shift+M.
    bool toggleMaximised(const QRect& frame, bool byShortcut)
    {
        if (!pointTo(frame.topRight() + QPoint(-39, 15)))
            return false;
        return byShortcut ? xdotool({QStringLiteral("key"), QStringLiteral("super+shift+m")})
                          : xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }

    // The window's frame on the compositor's output: the span of the rows and of the columns that
    // show the button face over a hundred pixels or more (the pointer shows less).
    std::optional<QRect> windowOnScreen()
    {
        const QRect output = m_compositor->outputOnScreen(*m_desktop);
        const QImage screen = m_desktop->grabScreen().copy(output);
        if (output.isEmpty() || screen.size() != output.size())
            return std::nullopt;
        constexpr int kLeast = 100;
        QList<int> inRow(screen.height(), 0);
        QList<int> inColumn(screen.width(), 0);
        for (int y = 0; y < screen.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            for (int x = 0; x < screen.width(); ++x)
                if ((line[x] & 0xffffff) == (kFace & 0xffffff)) {
                    ++inRow[y];
                    ++inColumn[x];
                }
        }
        const auto span = [](const QList<int>& counts) {
            int first = -1, last = -1;
            for (int i = 0; i < counts.size(); ++i)
                if (counts[i] >= kLeast) {
                    first = first < 0 ? i : first;
                    last = i;
                }
            return std::pair(first, last);
        };
        const auto [top, bottom] = span(inRow);
        const auto [left, right] = span(inColumn);
        if (top < 0 || left < 0)
            return std::nullopt;
        return QRect(QPoint(left, top), QPoint(right, bottom));
    }

    // The window's frame once it stands still; what was seen last stays for a failure's message.
    std::optional<QRect> steadyWindow()
    {
        return deadline::waitUntilSteady([this] { return m_lastSeen = windowOnScreen(); });
    }

    QByteArray notSteady() const
    {
        if (!m_lastSeen)
            return "the window did not show on the output";
        return QStringLiteral("the window did not stand still; last seen at %1,%2, %3x%4")
            .arg(m_lastSeen->x())
            .arg(m_lastSeen->y())
            .arg(m_lastSeen->width())
            .arg(m_lastSeen->height())
            .toUtf8();
    }

    std::optional<QImage> steadyOutput()
    {
        return deadline::waitUntilSteady([this]() -> std::optional<QImage> {
            const QRect output = m_compositor->outputOnScreen(*m_desktop);
            const QImage screen = m_desktop->grabScreen().copy(output);
            return output.isEmpty() || screen.size() != output.size() ? std::nullopt : std::optional(screen);
        });
    }

    // Where the output changed, the window's title bar aside (it greys when a box takes the focus).
    static std::optional<QRect> changedArea(const QImage& before, const QImage& after, const QRect& window)
    {
        const QRect titleBar(window.topLeft(), QSize(window.width(), kTitleBarHeight));
        QRect changed;
        for (int y = 0; y < std::min(before.height(), after.height()); ++y)
            for (int x = 0; x < std::min(before.width(), after.width()); ++x)
                if (before.pixel(x, y) != after.pixel(x, y) && !titleBar.contains(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed.isEmpty() ? std::nullopt : std::optional(changed);
    }

    // The information box, once it stands clear of the window's title bar, where its own edge
    // could hide among the title's changes; weston puts each new window at another place.
    std::optional<QRect> openBox(const QRect& window)
    {
        const QRect titleBar(window.topLeft(), QSize(window.width(), kTitleBarHeight));
        for (int attempt = 0; attempt < 10; ++attempt) {
            const std::optional<QImage> before = steadyOutput();
            const qsizetype shownBefore = trace().count(kBoxTitled);
            if (!before || !xdotool({QStringLiteral("key"), QStringLiteral("alt+i")})
                || !deadline::waitFor([&] { return trace().count(kBoxTitled) > shownBefore; }))
                return std::nullopt;
            m_before = before;
            m_opened = steadyOutput();
            const std::optional<QRect> box = m_opened ? changedArea(*m_before, *m_opened, window) : std::nullopt;
            if (box && !box->intersects(titleBar.adjusted(0, -1, 0, 1)))
                return box;
            if (!closeBox())
                return std::nullopt;
        }
        return std::nullopt;
    }

    // Escape, and the screen as it was before the box.
    bool closeBox()
    {
        return xdotool({QStringLiteral("key"), QStringLiteral("Escape")}) && deadline::waitFor([&] {
                   const std::optional<QImage> now = steadyOutput();
                   return now && m_before && now == m_before;
               });
    }

    std::unique_ptr<QTemporaryDir> m_runtime; // 0700, as weston and the Wayland library demand
    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<WestonCompositor> m_compositor;
    std::unique_ptr<WaylandClient> m_program;
    std::optional<QImage> m_before; // the output before the box, and with it
    std::optional<QImage> m_opened;
    std::optional<QRect> m_lastSeen;
};

QTEST_GUILESS_MAIN(TestWaylandWindow)

#include "test_wayland_window.moc"
