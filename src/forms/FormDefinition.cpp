#include "forms/FormDefinition.h"

#include "forms/CodeLines.h"
#include "forms/Description.h"
#include "platform/AnsiQt.h"

#include <algorithm>

void announceToScreenReaders(QWidget& control, const TControlSettings& settings)
{
    if (!settings.AccessibleName.empty())
        control.setAccessibleName(toQString(settings.AccessibleName));
    if (!settings.Visible)
        control.hide();
}

void describeToScreenReaders(QWidget& control, std::vector<QLabel*> texts, const TControlSettings& settings)
{
    QString own;
    if (settings.SpeakIndentation)
        own = spokenCodeLines(toQString(settings.Caption).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (!texts.empty() || !own.isEmpty())
        describeBy(control, std::move(texts), std::move(own));
}

void arrangeKeyboardOrder(std::vector<TTabStop> stops)
{
    std::ranges::sort(stops, {}, &TTabStop::order);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].control, stops[i].control);
    const auto first = std::ranges::find_if(
        stops, [](const TTabStop& stop) { return (stop.control->focusPolicy() & Qt::TabFocus) != 0; });
    if (first != stops.end())
        first->control->setFocus(Qt::TabFocusReason);
}
