#pragma once

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

// The tests read the generated files back through the Qt resources, so the
// embedding is checked together with the formats.
inline QString artworkPath(const QString& name)
{
    return QStringLiteral(":/artwork/") + name;
}

inline QByteArray embeddedArtwork(const QString& name)
{
    QFile file(artworkPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bitmap and icon headers are little-endian.
inline quint32 littleEndian(const QByteArray& bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes.at(offset + i));
    return value;
}

// Palette entries are stored blue, green, red, zero.
inline QColor paletteEntry(const QByteArray& bytes, int paletteOffset, int index)
{
    const int at = paletteOffset + 4 * index;
    return QColor(static_cast<quint8>(bytes.at(at + 2)), static_cast<quint8>(bytes.at(at + 1)),
                  static_cast<quint8>(bytes.at(at)));
}

inline bool containsColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The first pixel, scanning row by row, whose colour is not in the list; or
// an invalid QColor when there is none.
inline QColor colourOutside(const QImage& image, const QList<QColor>& allowed)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!allowed.contains(image.pixelColor(x, y)))
                return image.pixelColor(x, y);
    return QColor();
}
