#pragma once
// Screenshots of a failed check, saved so that someone can look at them.

#include <QDir>
#include <QImage>
#include <QString>

inline QString keep(const QImage& image, const QString& name)
{
    const QString path = QDir::temp().filePath(QStringLiteral("morvane-desktop-%1.png").arg(name));
    image.save(path);
    return path;
}
