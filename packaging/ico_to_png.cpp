// Writes the program icon as a square PNG of the given size for the desktop's icon theme.
// Usage: ico_to_png ICON.ico OUTPUT.png SIZE

#include <QCoreApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The instance lets the image reader find the ICO plugin.
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool sizeIsNumber = false;
    const int size = arguments.size() == 4 ? arguments.at(3).toInt(&sizeIsNumber) : 0;
    if (!sizeIsNumber || size <= 0) {
        std::fputs("usage: ico_to_png ICON.ico OUTPUT.png SIZE\n", stderr);
        return 2;
    }

    const QImage icon(arguments.at(1));
    if (icon.isNull()) {
        std::fprintf(stderr, "ico_to_png: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    // Nearest neighbour keeps the pixel art crisp: no blended colours at the edges.
    const QImage scaled = icon.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(arguments.at(2), "PNG")) {
        std::fprintf(stderr, "ico_to_png: cannot write %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    return 0;
}
