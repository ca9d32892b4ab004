#include "controls/RadioGroup.h"

#include "controls/Edge.h"
#include "controls/Events.h"
#include "platform/AnsiQt.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>

namespace {

constexpr int kCaptionIndent = 8;

// Tab and Shift+Tab enter a group at its selected item. The toolkit instead gives the Tab stop
// to whichever item last took the focus, and before any has, to every item, so that Shift+Tab
// came in at the last one, selected or not.
void tabStopOnSelected(const QButtonGroup& items)
{
    if (!items.checkedButton())
        return;
    for (QAbstractButton* item : items.buttons())
        item->setFocusPolicy(Qt::FocusPolicy(item->isChecked() ? item->focusPolicy() | Qt::TabFocus
                                                               : item->focusPolicy() & ~Qt::TabFocus));
}

class TRadioItem final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QRadioButton::focusInEvent(event);
        tabStopOnSelected(*group());
    }
};

} // namespace

TRadioGroup::TRadioGroup(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale),
      m_caption(toQString(settings.Caption)),
      m_items(new QButtonGroup(this)),
      m_columns(std::max(1, settings.Columns))
{
    setAccessibleName(m_caption);
    const QStringList captions = toQString(settings.Items).split(QLatin1Char('\r'));
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new TRadioItem(captions[i], this);
        item->installEventFilter(this);
        m_items->addButton(item, i);
    }
    if (auto* selected = m_items->button(settings.ItemIndex)) {
        selected->setChecked(true);
        setFocusProxy(selected);
    }
    tabStopOnSelected(*m_items);
    arrangeItems();
    connect(m_items, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            selectionChanged(index);
    });
}

int TRadioGroup::ItemIndex() const
{
    return m_items->checkedId();
}

QRadioButton* TRadioGroup::Item(int index) const
{
    return qobject_cast<QRadioButton*>(m_items->button(index));
}

void TRadioGroup::selectionChanged(int index)
{
    // Focus on the group means focus on its selected item.
    setFocusProxy(m_items->button(index));
    tabStopOnSelected(*m_items);
    fire(OnClick, this);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    arrangeItems();
}

// The caption stands in the top line of an etched frame, on the group's background.
void TRadioGroup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame(0, metrics.height() / 2, width(), height() - metrics.height() / 2);
    {
        // Etched: a dark box with a light one a line further right and down.
        EdgePainter edges(painter);
        const QRect pixels = edges.pixels(frame);
        const int line = edges.line();
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        edges.drawEdge(pixels.adjusted(line, line, 0, 0), light, light);
        edges.drawEdge(pixels.adjusted(0, 0, -line, -line), dark, dark);
    }
    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(m_caption), metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}

// Items fill the space under the caption, inside the frame, in equal columns, each as high as
// its row; the toolkit centres a radio's mark and text vertically within its rectangle.
void TRadioGroup::arrangeItems()
{
    const QList<QAbstractButton*> items = m_items->buttons();
    if (items.isEmpty())
        return;
    const int captionHeight = fontMetrics().height();
    const QRect area(kCaptionIndent, captionHeight + 1, width() - kCaptionIndent - 2, height() - captionHeight - 5);
    const int rows = (static_cast<int>(items.size()) + m_columns - 1) / m_columns;
    const int columnWidth = area.width() / m_columns;
    const int rowHeight = area.height() / rows;
    for (int i = 0; i < items.size(); ++i) {
        const int column = i / rows;
        const int row = i % rows;
        items[i]->setGeometry(area.left() + column * columnWidth, area.top() + row * rowHeight, columnWidth, rowHeight);
    }
}

// All four arrows move between the items, wrapping at both ends; the item reached is selected.
bool TRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: step = 1; break;
    default: return QGroupBox::eventFilter(watched, event);
    }
    const int count = static_cast<int>(m_items->buttons().size());
    const int current = m_items->id(static_cast<QAbstractButton*>(watched));
    QAbstractButton* next = m_items->button((current + step + count) % count);
    next->setFocus(Qt::TabFocusReason);
    next->setChecked(true);
    return true;
}
