#include "controls/Panel.h"

#include "controls/Edge.h"
#include "platform/AnsiQt.h"

#include <QPainter>

TPanel::TPanel(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setText(toQString(settings.Caption));
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    EdgePainter edges(painter);
    edges.drawEdge(edges.pixels(rect()), palette().color(QPalette::Light), palette().color(QPalette::Dark));
}
