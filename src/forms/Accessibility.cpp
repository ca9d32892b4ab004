#include "forms/Accessibility.h"

#include "controls/Bevel.h"
#include "controls/Image.h"
#include "forms/Announcement.h"
#include "forms/Form.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override
    {
        QAccessible::State hidden;
        hidden.invisible = true;
        return hidden;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (auto* bevel = dynamic_cast<TBevel*>(object))
        return new DecorationAccessible(bevel);
    if (auto* picture = dynamic_cast<TImage*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* announcement = dynamic_cast<TAnnouncement*>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFor);
}
