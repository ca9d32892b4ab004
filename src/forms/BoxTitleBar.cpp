#include "forms/BoxTitleBar.h"

#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

TBoxTitleBar::TBoxTitleBar(QWidget& box) : QWidget(&box)
{
    auto* row = new QHBoxLayout(this);
    auto* title = new QLabel(box.windowTitle(), this);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* close = new QToolButton(this);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, close));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus); // the keys close the box through OK and Escape
    close->setAccessibleName(toQString(Texts::BoxClose));
    connect(close, &QToolButton::clicked, &box, &QWidget::close);
    row->addStretch();
    row->addWidget(title);
    row->addStretch();
    row->addWidget(close);
}

// The compositor moves the box, as it would by its own title bar.
void TBoxTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}

// A line sets the title bar off from the box's contents.
void TBoxTitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}
