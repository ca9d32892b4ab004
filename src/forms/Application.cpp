#include "forms/Application.h"

#include "artwork_paths.h"
#include "artwork_pixels.h"
#include "controls/Events.h"
#include "controls/SystemColours.h"
#include "forms/Accessibility.h"
#include "forms/ErrorBox.h"
#include "forms/SelectionEvents.h"
#include "platform/Platform.h"
#include "platform/posix/ShutdownSignals.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTranslator>

namespace {
TApplication theApplication;
constexpr int kStylePicturesKb = 256;
}

TApplication* const Application = &theApplication;

TApplication::~TApplication() = default;

void TApplication::Initialize(int argc, char* argv[])
{
    ShutdownSignals::catchFromStart();
    m_argv[0] = argc > 0 ? argv[0] : nullptr;
    m_argc = m_argv[0] ? 1 : 0;
    if (!QApplication::instance())
        m_toolkit = startPlatform(m_argc, m_argv);
    // The toolkit's own texts in German, whatever the system's language.
    m_toolkitTexts = std::make_unique<QTranslator>();
    if (m_toolkitTexts->load(QStringLiteral(":/translations/qtbase_de.qm")))
        QApplication::installTranslator(m_toolkitTexts.get());
    installAccessibility();
    holdBackSelectionsAroundFocus();
    // An error escaping a handler is shown to the user.
    setHandlerErrorReport(showErrorBox);
    // The bridge to screen readers meets the desktop's accessibility bus now, rather than at the
    // first control, in the middle of building the window.
    QAccessible::isActive();
    // One style on every desktop, so the window looks as designed.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The style keeps what it draws of a button, frame or mark in the pixmap cache, under the key
    // of the widget's palette; under an application palette every new widget gets a key of its own
    // (Qt 6.4), so each message box's button added its pictures anew, up to the cache's 10 MB
    // default. A small cache only means that the style draws a picture again.
    QPixmapCache::setCacheLimit(kStylePicturesKb);
    // And one set of system colours: the window's fixed text colours were chosen to stand on
    // them, and a dark desktop scheme would leave them unreadable.
    QApplication::setPalette(designPalette());
    // The program's icon is the application's: every window and the task-bar entry show it.
    // Wayland compositors find the program's menu entry and icon by the desktop file's id; the
    // X11 class stays the program file's name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MORVANE_APP_ID));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(pixelsFromResource(artwork::programIconPixels))));
    // Only the main form's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    m_shutdownSignals = std::make_unique<ShutdownSignals>([this] {
        if (m_mainForm)
            m_mainForm->Close();
        else
            Terminate();
    });
}

void TApplication::adopt(std::unique_ptr<TForm> form)
{
    if (!m_mainForm) {
        m_mainForm = form.get();
        m_mainForm->SetCloseHandler([this] { Terminate(); });
    }
    m_forms.push_back(std::move(form));
}

void TApplication::Run()
{
    if (m_mainForm) {
        m_shutdownSignals->deliverToEventLoop();
        m_mainForm->show();
    }
    if (!m_terminated)
        QApplication::exec();
}

void TApplication::Terminate()
{
    m_terminated = true;
    QApplication::exit(0);
}

void TApplication::Finalize()
{
    m_forms.clear();
    m_mainForm = nullptr;
    m_terminated = false;
    m_shutdownSignals.reset();
    m_toolkitTexts.reset();
    endPlatform(std::move(m_toolkit));
}
