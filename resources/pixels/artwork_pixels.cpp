#include "artwork_pixels.h"

#include <QResource>
#include <QtEndian>

#include <cstring>

namespace {
constexpr char kMagic[] = "MPX1";
constexpr qsizetype kHeaderSize = 12;
} // namespace

QImage pixelsFromResource(const char* path)
{
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < kHeaderSize || std::memcmp(resource.data(), kMagic, 4) != 0)
        return {};
    const uchar* data = resource.data();
    const int width = static_cast<int>(qFromLittleEndian<quint32>(data + 4));
    const int height = static_cast<int>(qFromLittleEndian<quint32>(data + 8));
    if (resource.size() != kHeaderSize + qsizetype(width) * height * 4)
        return {};
    return QImage(data + kHeaderSize, width, height, width * 4, QImage::Format_ARGB32_Premultiplied);
}
