// The menu entry's second start, for screens lower than the window. It builds the window as the
// program would, without showing it, learns the room its screen's work area leaves beside the
// window manager's frame, and then becomes the program beside it, told through the toolkit's
// own settings to draw the window at the largest size that fits: the toolkit draws one pixel a
// pixel and takes a text resolution at which the window, scaled with its text, fits. The
// program itself takes no arguments and reads no setting of its own.
//
// A scale factor below 1 (QT_SCALE_FACTOR) would fit the window more closely, but the toolkit
// (Qt 6.4) then draws the widgets' text at full size, cut off by the smaller controls.

#include "forms/Application.h"
#include "platform/ScreenFit.h"
#include "uMorvane1.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSizeF>

#include <cstdio>
#include <unistd.h>

namespace {

// Handed on by the desktop to the program that shows the window, so that the desktop's sign of a
// starting program ends when the window appears. The toolkit takes DESKTOP_STARTUP_ID out of
// the environment when it connects to the X server (QXcbConnection); both go back for the
// program.
constexpr const char* kStartupTokens[] = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};
constexpr const char* kHighDpiScaling = "QT_ENABLE_HIGHDPI_SCALING";

bool fits(QSize client, QSize room)
{
    return client.width() <= room.width() && client.height() <= room.height();
}

} // namespace

int main(int argc, char* argv[])
{
    QByteArray tokens[std::size(kStartupTokens)];
    for (std::size_t i = 0; i < std::size(kStartupTokens); ++i)
        tokens[i] = qgetenv(kStartupTokens[i]);
    const QByteArray highDpiScaling = qgetenv(kHighDpiScaling);
    // Measured here as the program will draw: one pixel a pixel.
    qputenv(kHighDpiScaling, "0");

    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    // The event loop runs until the window manager has said the frame, or has shown that it
    // will not say it in time.
    QSize room;
    whenRoomOnScreenKnown(*Form1, [&room](QSize measured) {
        room = measured;
        QCoreApplication::quit();
    });
    QApplication::exec();
    // As the program would be: its design size at the screen's scale, which the toolkit
    // otherwise takes from the screen's text resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenDpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    const bool scaled = !fits((QSizeF(Form1->ClientSizeAt(96)) * (screenDpi / 96.0)).toSize(), room);
    // Where it does not fit so, from that resolution down to the first at which the window
    // fits: the largest size it can have, never larger than it would be. At 9 dpi the window's
    // base font of 8 points is one pixel high; below, it has none.
    int dpi = screenDpi;
    while (scaled && dpi > 9 && !fits(Form1->ClientSizeAt(dpi), room))
        --dpi;
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/pMorvane1"));
    Application->Finalize();

    for (std::size_t i = 0; i < std::size(kStartupTokens); ++i)
        if (!tokens[i].isNull())
            qputenv(kStartupTokens[i], tokens[i]);
    if (scaled)
        qputenv("QT_FONT_DPI", QByteArray::number(dpi));
    else if (highDpiScaling.isNull())
        qunsetenv(kHighDpiScaling); // it fits as it is: the program starts as from the menu
    else
        qputenv(kHighDpiScaling, highDpiScaling);
    char* const arguments[] = {const_cast<char*>(program.constData()), nullptr};
    ::execv(program.constData(), arguments);
    std::perror(program.constData());
    return 127;
}
