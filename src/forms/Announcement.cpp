#include "forms/Announcement.h"

#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QAccessible>

TAnnouncement::TAnnouncement(QWidget* window) : QWidget(window)
{
    hide();  // stays hidden when its window is shown
}

void Announce(QWidget& about, std::string_view ansiText)
{
    QWidget* window = about.window();
    auto* announcement = window->findChild<TAnnouncement*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcement)
        announcement = new TAnnouncement(window);
    announcement->setAccessibleName(
        toQString(Texts::AnsageFormat).arg(about.accessibleName(), toQString(ansiText)));
    QAccessibleEvent appeared(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}
