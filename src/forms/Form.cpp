#include "forms/Form.h"

#include "controls/Fonts.h"
#include "platform/AnsiQt.h"
#include "platform/ClientSizeHold.h"
#include "platform/CursorPreload.h"
#include "platform/DesktopHints.h"
#include "platform/ExpectedFrame.h"
#include "platform/ScreenCentring.h"
#include "platform/WaylandSizeHold.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace {

TScaler measureScaler(const TFormDef& definition)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // The design resolution: the base font has its design height there by definition.
    if (qFuzzyCompare(dpi, 96.0))
        return TScaler(definition.DesignTextHeight, definition.DesignTextHeight);
    const int pixels = qRound(definition.BasePointSize * dpi / 72.0);
    return TScaler(QFontMetrics(makeFont(definition.BaseFace, pixels)).height(), definition.DesignTextHeight);
}

} // namespace

TForm::TForm(const TFormDef& definition)
    : QWidget(nullptr, Qt::Window), m_scaler(measureScaler(definition))
{
    setWindowTitle(toQString(definition.Caption));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // A minimum size only: window managers offer maximising only to a window that may be
    // resized. What the border's drags change is given back once the window is shown.
    const QSize clientSize(m_scaler(definition.ClientWidth), m_scaler(definition.ClientHeight));
    setMinimumSize(clientSize);
    resize(clientSize);
    // The native window and its border now, so that the window manager works out the frame
    // while the controls are being built.
    winId();
    publishFixedBorder(*this);
    askForFrame(*this);
}

void TForm::Show()
{
    publishIconName(*this);  // before the window maps
    holdClientSize(*this);
    holdClientSizeOnWayland(*this);
    show();
    preloadControlCursors(*this);  // while the window manager maps the window
}

// Centred once, when first shown; after that the window stays where the user puts it.
void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownBefore)
        centreOnScreen(*this);
    m_shownBefore = true;
}

void TForm::Close()
{
    close();
}

// The user is asked nothing, and the window stays on screen until the program has ended.
void TForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_closeHandler)
        m_closeHandler();
    else
        hide();
}
