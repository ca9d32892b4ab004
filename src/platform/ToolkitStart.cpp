#include "platform/ToolkitStart.h"

#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Held {
    QtMsgType type;
    QByteArray category;
    QString message;
};

std::vector<Held> held;
QString programName;

void holdDuringStart(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        held.push_back({type, context.category, message});
        return;
    }
    std::fputs(lineOnError(Texts::NoDisplay).constData(), stderr);
    std::_Exit(EXIT_FAILURE);
}

// On a Wayland desktop a window can neither place itself nor tell the desktop about its
// border. Where the user has chosen no platform, X11 (through XWayland) comes first, Wayland
// second.
void preferX11()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? "xcb;wayland" : "xcb");
#endif
}

} // namespace

QByteArray lineOnError(std::string_view ansiText)
{
    return (programName + QStringLiteral(": ") + toQString(ansiText) + QLatin1Char('\n')).toLocal8Bit();
}

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv)
{
    preferX11();
    programName = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
    // Every pointer motion in its place. The xcb platform (Qt 6.4) drops a motion whenever a later
    // one is queued, also past a button's release: a quick drag out of a text field then reached
    // the field only as a release, the move the toolkit makes up for it started the drag after
    // its release, and the drag took the next click for its end.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    const QtMessageHandler previous = qInstallMessageHandler(holdDuringStart);
    auto toolkit = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // What a platform that was tried and passed over had to say is of no further interest.
    const bool fellBack = QGuiApplication::platformName() != QLatin1String("xcb");
    for (const Held& message : std::exchange(held, {})) {
        if (fellBack && (message.category == "qt.qpa.xcb" || message.category == "qt.qpa.plugin"))
            continue;
        qt_message_output(message.type, QMessageLogContext(), message.message);
    }
    return toolkit;
}
