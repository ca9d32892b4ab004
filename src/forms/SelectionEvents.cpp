#include "forms/SelectionEvents.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>

namespace {

// The object of the last focus event passed on.
QPointer<QObject> announcedFocus;

void passOn(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (event->type() == QAccessible::Focus)
        announcedFocus = object;
    const bool focused = object && object == QGuiApplication::focusObject();
    if (event->type() == QAccessible::TextSelectionChanged && focused != (object && object == announcedFocus))
        return;
    // On the toolkit's own way to the platform's bridge, this handler stepping aside for it. That
    // way applies a table's model change to the table's interface once more; the program has no
    // table.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(passOn);
}

} // namespace

void holdBackSelectionsAroundFocus()
{
    QAccessible::installUpdateHandler(passOn);
}
