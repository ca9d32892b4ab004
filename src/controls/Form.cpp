#include "controls/Form.h"

#include "controls/Application.h"
#include "controls/DesktopHints.h"
#include "controls/Fonts.h"
#include "texts/AnsiQt.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace {

TScaler measureScaler(const TFormDef& definition)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    const int pixels = qRound(definition.BasePointSize * dpi / 72.0);
    return TScaler(QFontMetrics(makeFont(definition.BaseFace, pixels)).height(), definition.DesignTextHeight);
}

// Centred on the whole screen; where the screen is smaller, the edge goes to the screen's edge.
QPoint centredOnScreen(QSize frameSize)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->geometry();
    return area.topLeft() + QPoint(std::max(0, (area.width() - frameSize.width()) / 2),
                                   std::max(0, (area.height() - frameSize.height()) / 2));
}

} // namespace

TForm::TForm(const TFormDef& definition)
    : QWidget(nullptr, Qt::Window),
      m_scaler(measureScaler(definition)),
      m_clientSize(m_scaler(definition.ClientWidth), m_scaler(definition.ClientHeight))
{
    setWindowTitle(toQString(definition.Caption));
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    // A minimum size only: a window of fixed size could not be maximised.
    setMinimumSize(m_clientSize);
    resize(m_clientSize);
}

// Placed before it is shown, as far as its frame is known then; see moveEvent.
void TForm::Show()
{
    move(centredOnScreen(frameGeometry().size()));
    show();
    publishFixedBorder(*this);
}

void TForm::Close()
{
    close();
}

// The user is asked nothing, and the window stays on screen until the program has ended.
void TForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (Application->MainForm() == this)
        Application->Terminate();
    else
        hide();
}

// The desktop's frame becomes known once the window is framed: centre the whole frame then,
// once, before the user can have moved it.
void TForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_frameKnown || !isVisible() || frameGeometry().size() == size())
        return;
    m_frameKnown = true;
    move(centredOnScreen(frameGeometry().size()));
}

// The border cannot be dragged to another size; maximised, the controls keep their places.
void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) && size() != m_clientSize)
        resize(m_clientSize);
}
