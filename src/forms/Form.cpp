#include "forms/Form.h"

#include "controls/Fonts.h"
#include "platform/AnsiQt.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace {

double screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

TScaler measureScaler(const TFormDef& definition, double dpi)
{
    // The design resolution: the base font has its design height there by definition.
    if (qFuzzyCompare(dpi, 96.0))
        return TScaler(definition.DesignTextHeight, definition.DesignTextHeight);
    const int pixels = qRound(definition.BasePointSize * dpi / 72.0);
    return TScaler(QFontMetrics(makeFont(definition.BaseFace, pixels)).height(), definition.DesignTextHeight);
}

} // namespace

TForm::TForm(const TFormDef& definition)
    : QWidget(nullptr, Qt::Window), m_definition(definition), m_scaler(measureScaler(definition, screenDpi()))
{
    setWindowTitle(toQString(definition.Caption));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // A minimum size only: window managers offer maximising only to a window that may be
    // resized. What the border's drags change is given back once the window is shown.
    const QSize clientSize(m_scaler(definition.ClientWidth), m_scaler(definition.ClientHeight));
    setMinimumSize(clientSize);
    resize(clientSize);
    // The native window now, so that the window manager works out the frame while the controls
    // are being built, and everything the desktop must know before the window maps, however it
    // is shown.
    winId();
    setUpNativeWindow(*this);
}

QSize TForm::ClientSizeAt(double dpi) const
{
    const TScaler scaler = measureScaler(m_definition, dpi);
    return QSize(scaler(m_definition.ClientWidth), scaler(m_definition.ClientHeight));
}

// Centred once, when first shown; after that the window stays where the user puts it.
void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shownBefore)
        placeBeforeMapping(*this);
    m_shownBefore = true;
}

// The toolkit sends this once it has asked for the window to be mapped (the show event comes
// before that request).
bool TForm::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ShowToParent)
        whileMapping(*this);
    return handled;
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
