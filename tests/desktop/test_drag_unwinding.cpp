// A drag of a memo's selection runs the toolkit's drag loop until the button is released, and the
// input the X server reported behind that release is delivered while the loop unwinds: a click or
// an access key among it opens a message box, which then runs inside that loop. A drag of the
// box's text started there would be a second drag while the first is still the drag manager's:
// the toolkit refuses it with a warning and never frees it.
//
// In process, on an X server of its own: the offscreen platform has no drag loop. The test program
// starts the server and runs itself again on it; the input behind the release is put into the
// toolkit's queue the way the X server's events reach it, all of it before any is delivered.

#include "OwnedProcess.h"
#include "Prerequisites.h"
#include "VirtualDesktop.h"
#include "support/Deadline.h"
#include "support/FormFixture.h"
#include "support/MessageBoxProbe.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDrag>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <qpa/qwindowsysteminterface.h>

#include <cstdio>

namespace {

constexpr char kOnOwnServer[] = "MORVANE_DRAG_TEST_ON_OWN_SERVER";

using Queued = QWindowSystemInterface::AsynchronousDelivery;

void queueMouse(QWindow* window, QPoint at, Qt::MouseButtons held, QEvent::Type type)
{
    QWindowSystemInterface::handleMouseEvent<Queued>(window, at, window->mapToGlobal(at), held, Qt::LeftButton, type);
}

void queueClick(QWindow* window, QPoint at)
{
    queueMouse(window, at, Qt::LeftButton, QEvent::MouseButtonPress);
    queueMouse(window, at, Qt::NoButton, QEvent::MouseButtonRelease);
}

void queueAccessKey(QWindow* window, char letter)
{
    const int key = Qt::Key_A + (letter - 'a');
    const QString text(QLatin1Char{letter});
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, Qt::AltModifier, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, Qt::AltModifier, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
}

// Where a character in the middle of the selection is drawn, in `window`'s coordinates.
template <class TextBox>
QPoint withinSelection(TextBox& text, QWidget& window)
{
    QTextCursor middle = text.textCursor();
    middle.setPosition((middle.selectionStart() + middle.selectionEnd()) / 2);
    return text.viewport()->mapTo(&window, text.cursorRect(middle).center());
}

QPoint beyondDragDistance(QPoint from)
{
    return from + QPoint(QApplication::startDragDistance() + 10, 0);
}

} // namespace

class TestDragUnwinding : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    // Inside the opened box, a press within its selected text and a move as far as starts a drag:
    // no drag starts, the toolkit says nothing.
    void aBoxOpenedBehindADragsReleaseStartsNoSecondDrag_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("a click on Information") << QStringLiteral("click");
        QTest::newRow("Alt+A") << QStringLiteral("key");
    }

    void aBoxOpenedBehindADragsReleaseStartsNoSecondDrag()
    {
        QFETCH(QString, opener);
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QWindow* window = form->windowHandle();
        TMemo& memo = *form->MemAusgangslage;
        memo.selectAll();
        const QPoint from = withinSelection(memo, *form);
        const QPoint information = form->BitBtnInformation->geometry().center();

        bool openedInsideDrag = false;
        bool secondDrag = false;
        MessageBoxProbe probe(CloseBy::Escape, [&](QDialog& box) {
            openedInsideDrag = memo.findChild<QDrag*>() != nullptr;
            auto* text = qobject_cast<QTextEdit*>(boxTextWidget(box));
            if (!text)
                return;
            // Once it is drawn, the X server's reports of the size the window was created with are
            // behind it.
            QVERIFY(QTest::qWaitForWindowExposed(box.windowHandle(), deadline::scaled(deadline::kReactionMs)));
            text->selectAll();
            const QPoint at = withinSelection(*text, box);
            QTest::mousePress(box.windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseMove(box.windowHandle(), beyondDragDistance(at));
            secondDrag = text->findChild<QDrag*>() != nullptr;
            QTest::mouseRelease(box.windowHandle(), Qt::LeftButton, {}, beyondDragDistance(at));
        });
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        // Runs in the drag's loop once the drag is under way: the release, and what follows it
        // before the program has taken any of it.
        bool dragUnderWay = false;
        QMetaObject::invokeMethod(
            form.get(),
            [&] {
                dragUnderWay = memo.findChild<QDrag*>() != nullptr;
                queueMouse(window, beyondDragDistance(from), Qt::NoButton, QEvent::MouseButtonRelease);
                if (opener == QLatin1String("click"))
                    queueClick(window, information);
                else
                    queueAccessKey(window, 'a');
            },
            Qt::QueuedConnection);
        QTest::mouseMove(window, beyondDragDistance(from));

        QVERIFY2(dragUnderWay, "the move started no drag of the memo's text");
        QVERIFY2(probe.seen().appeared, "no box opened");
        QVERIFY2(openedInsideDrag, "the box opened after the drag had unwound");
        QVERIFY2(!secondDrag, "a second drag started from the box's text");
    }
};

// Starts an X server with a window manager and runs this program again on it, its output passed
// on; its exit code is this one's.
int runOnOwnServer(int argc, char* argv[])
{
    QCoreApplication parent(argc, argv);
    if (const QString missing = missingTools({"Xvfb", "openbox", "dbus-daemon", "xdotool"}); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(missing));
        return 1;
    }
    VirtualDesktop desktop;
    if (!desktop.start(QSize(1280, 1024))) {
        std::fprintf(stderr, "%s\n", qPrintable(desktop.failure()));
        return 1;
    }
    QProcessEnvironment environment = desktop.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(kOnOwnServer), QStringLiteral("1"));
    OwnedProcess test;
    test.setProcessEnvironment(environment);
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    test.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    if (!test.waitForFinished(-1) || test.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "the test on the X server did not end by itself\n");
        return 1;
    }
    return test.exitCode();
}

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet(kOnOwnServer))
        return runOnOwnServer(argc, argv);
    return runTests<TestDragUnwinding>(argc, argv);
}

#include "test_drag_unwinding.moc"
