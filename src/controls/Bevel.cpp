#include "controls/Bevel.h"

#include "controls/Edge.h"

#include <QPainter>

TBevel::TBevel(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    EdgePainter edges(painter);
    edges.drawEdge(edges.pixels(rect()), palette().color(QPalette::Dark), palette().color(QPalette::Light));
}
