#pragma once
// The program's menu entry as the desktop reads it.

#include <QHash>
#include <QString>

// The keys of one group ("Desktop Entry", "Desktop Action NAME") of a desktop file, by name.
QHash<QString, QString> desktopFileGroup(const QString& path, const QString& group);
