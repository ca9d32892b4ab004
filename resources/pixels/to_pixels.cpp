// Turns a generated bitmap or icon into ready pixels (32-bit premultiplied ARGB), so that the
// program shows its glyphs and icon without decoding anything at start-up.
//
//   to_pixels INPUT OUTPUT [TRANSPARENT_RRGGBB]
//
// Output: "MPX1", width and height as 32-bit little-endian numbers, then the rows, top first.

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: to_pixels INPUT OUTPUT [TRANSPARENT_RRGGBB]\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "to_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (argc == 4) {
        const QRgb transparent = 0xFF000000u | QByteArray(argv[3]).toUInt(nullptr, 16);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == transparent)
                    image.setPixel(x, y, 0);
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray out("MPX1");
    for (const int size : {image.width(), image.height()}) {
        const quint32 little = qToLittleEndian(static_cast<quint32>(size));
        out.append(reinterpret_cast<const char*>(&little), sizeof little);
    }
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "to_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
