#include "platform/windows/TaskbarEntry.h"

#ifdef _WIN32
#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <windows.h>

#include <memory>
#include <vector>

namespace {

// A window with no area: only its task-bar entry is seen. The toolkit makes it the owner of the
// program's windows itself, as it makes any transient parent the owner, each time one is shown;
// the system hides and shows owned windows with their owner.
class TaskbarEntry final : public QWindow, public QAbstractNativeEventFilter {
public:
    TaskbarEntry()
    {
        // A frameless window has no least size of the system's; the system menu and the
        // minimise box give the entry its menu and let a click on it minimise the program.
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
        setTitle(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        // Sized once created: for a window still to be made, the toolkit takes an empty size for
        // none given and makes it its default one.
        create();
        setGeometry(QRect(0, 0, 0, 0));
        show();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~TaskbarEntry() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    void own(QWidget& window)
    {
        window.windowHandle()->setTransientParent(this);
        m_owned.emplace_back(&window);
    }

    // An owned window's minimise box minimises the program: on its own an owned window would
    // shrink to a title bar on the desktop.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        const auto* msg = static_cast<const MSG*>(message);
        if (type != "windows_generic_MSG" || msg->message != WM_SYSCOMMAND || (msg->wParam & 0xFFF0) != SC_MINIMIZE)
            return false;
        for (const auto& window : m_owned) {
            if (window && window->windowHandle() && HWND(window->winId()) == msg->hwnd) {
                // As the task bar minimises the entry: the system's own handling of the command
                // hides the owned windows with it (under Wine only this one does).
                SendMessageW(HWND(winId()), WM_SYSCOMMAND, SC_MINIMIZE, 0);
                // The event loop asks about posted messages without a place for the result.
                if (result)
                    *result = 0;
                return true;
            }
        }
        return false;
    }

protected:
    // The entry's "Close" closes the first window it owns, the main one, which ends the program.
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (QWidget* main = firstOwned())
            main->close();
    }

    // Activated by a click on the entry or by Alt+Tab: the keyboard goes to the program's window,
    // or to the box that holds it.
    void focusInEvent(QFocusEvent*) override
    {
        if (QWindow* box = QGuiApplication::modalWindow())
            box->requestActivate();
        else if (QWidget* main = firstOwned())
            main->activateWindow();
    }

private:
    QWidget* firstOwned() const
    {
        for (const auto& window : m_owned)
            if (window)
                return window;
        return nullptr;
    }

    std::vector<QPointer<QWidget>> m_owned;
};

std::unique_ptr<TaskbarEntry> theEntry;

} // namespace

void ownByTaskbarEntry(QWidget& window)
{
    // Only the windows platform's windows are the system's.
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        return;
    // Made with the first window rather than at the start: by then the program has set its
    // palette, whose change would make the toolkit ask the system for the entry's dark frame
    // (QWindowsWindow::setDarkBorder), which Wine cannot answer.
    if (!theEntry)
        theEntry = std::make_unique<TaskbarEntry>();
    theEntry->own(window);
}

void endTaskbarEntry()
{
    theEntry.reset();
}

#else

void ownByTaskbarEntry(QWidget&) {}

void endTaskbarEntry() {}

#endif
