#include "controls/Label.h"

#include "platform/AnsiQt.h"

#include <QGuiApplication>
#include <QPainter>

TLabel::TLabel(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale)
{
    setTextFormat(Qt::PlainText);
    // Right-to-left reading only where the desktop runs right to left; the alignment stays.
    if (settings.RightToLeftReading && QGuiApplication::isRightToLeft())
        setLayoutDirection(Qt::RightToLeft);
    const Qt::Alignment alignment = toQtAlignment(settings.Alignment) | Qt::AlignAbsolute | Qt::AlignTop;
    setAlignment(alignment);
    setWordWrap(settings.WordWrap);
    setText(toQString(settings.Caption));
    if (settings.WordWrap) {
        const int height = layOutWrapped(alignment);
        if (settings.AutoSize)
            resize(width(), height);
    } else if (settings.AutoSize) {
        resize(fontMetrics().horizontalAdvance(text()), fontMetrics().height());
    }
}

// Breaks the text at blanks within the label's width; returns the height of the lines.
int TLabel::layOutWrapped(Qt::Alignment alignment)
{
    m_wrapped = std::make_unique<QTextLayout>(text(), font());
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    m_wrapped->setTextOption(option);
    const int lineSpacing = fontMetrics().lineSpacing();
    int top = 0;
    m_wrapped->beginLayout();
    for (QTextLine line = m_wrapped->createLine(); line.isValid(); line = m_wrapped->createLine()) {
        line.setLineWidth(width());
        line.setPosition(QPointF(0, top));
        top += lineSpacing;
    }
    m_wrapped->endLayout();
    return top;
}

void TLabel::paintEvent(QPaintEvent* event)
{
    if (!m_wrapped) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    m_wrapped->draw(&painter, QPointF(0, 0));
}
