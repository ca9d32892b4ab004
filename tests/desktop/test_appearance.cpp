// The window as it looks on the desktops schools have: dark and high-contrast colour schemes,
// fractional text scales, and screens lower than the window. Judged from screenshots: contrast
// ratios of every text, its lines, whole frames, every control inside the screen, and the message
// boxes' own icon whatever the theme.

#include "Contrast.h"
#include "DesktopFile.h"
#include "KeptImage.h"
#include "Prerequisites.h"
#include "RunningProgram.h"
#include "VirtualDesktop.h"
#include "X11Client.h"
#include "support/Deadline.h"
#include "support/FrameReader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr double kReadable = 4.5; // the least contrast for body text
// The design's fixed red on the design's button face: the most that pure red reaches on light grey.
constexpr double kDesignRed = 3.5;

struct TextArea {
    const char* name;
    QRect bounds; // in the client area at the design scale, inside any frame
    double least;
};

// Every control that shows text, where its text stands; buttons without their glyphs.
const QList<TextArea> kTexts{
    {"PnlUeberschrift", {18, 18, 413, 45}, kReadable},
    {"LblUeberschrift", {24, 84, 394, 32}, kReadable},
    {"MemAusgangslage", {18, 138, 413, 67}, kReadable},
    {"LblM1", {24, 232, 189, 15}, kReadable},
    {"LblM1Korrekt", {345, 232, 53, 15}, kReadable},
    {"MemM1", {26, 261, 397, 50}, kReadable},
    {"LblM2", {24, 355, 189, 15}, kReadable},
    {"LblM2Falsch", {345, 355, 53, 15}, kDesignRed},
    {"MemM2", {26, 384, 397, 50}, kReadable},
    {"LblTest", {24, 481, 401, 20}, kReadable},
    {"RadGrpSchuelerDoof", {66, 518, 165, 53}, kReadable},
    {"RadGrpLehrerDoof", {66, 606, 165, 53}, kReadable},
    {"BitBtnAuswertenM1", {298, 522, 82, 20}, kReadable},
    {"EdtAuswertenM1", {267, 561, 114, 17}, kReadable},
    {"BitBtnAuswertenM2", {298, 602, 82, 20}, kReadable},
    {"EdtAuswertenM2", {267, 641, 114, 17}, kReadable},
    {"LblFrage", {32, 704, 383, 32}, kReadable},
    {"BitBtnAufloesen", {71, 759, 60, 20}, kReadable},
    {"BitBtnInformation", {240, 759, 60, 20}, kReadable},
    {"BitBtnSchliessen", {352, 759, 60, 20}, kReadable},
};

QRect scaled(const QRect& design, double scale)
{
    return QRect(qRound(design.x() * scale), qRound(design.y() * scale), qRound(design.width() * scale),
                 qRound(design.height() * scale));
}

// Texts of several lines, inside any frame.
struct Paragraph {
    const char* name;
    QRect bounds;
    int lines;
};

const QList<Paragraph> kParagraphs{
    {"LblUeberschrift", {24, 84, 394, 32}, 2},
    {"MemAusgangslage", {19, 139, 411, 65}, 3}, // four lines, the third empty
    {"MemM1", {27, 262, 395, 48}, 3},
    {"MemM2", {27, 385, 395, 48}, 3},
    {"LblFrage", {32, 704, 383, 32}, 2},
};

struct Framed {
    const char* name;
    QRect bounds;
    bool group; // a radio group, its caption in the top line
};

const QList<Framed> kFramed{
    {"PnlUeberschrift", {16, 16, 417, 49}, false},
    {"MemAusgangslage", {16, 136, 417, 71}, false},
    {"BvlM1", {16, 224, 417, 105}, false},
    {"MemM1", {24, 259, 401, 54}, false},
    {"BvlM2", {16, 347, 417, 105}, false},
    {"MemM2", {24, 382, 401, 54}, false},
    {"BvlAuswerten", {16, 470, 417, 203}, false},
    {"RadGrpSchuelerDoof", {64, 518, 169, 55}, true},
    {"RadGrpLehrerDoof", {64, 606, 169, 55}, true},
    {"BitBtnAuswertenM1", {264, 518, 120, 28}, false},
    {"EdtAuswertenM1", {264, 558, 120, 23}, false},
    {"BitBtnAuswertenM2", {264, 598, 120, 28}, false},
    {"EdtAuswertenM2", {264, 638, 120, 23}, false},
    {"BvlSteuerung", {16, 691, 417, 105}, false},
    {"BitBtnAufloesen", {31, 755, 104, 28}, false},
    {"BitBtnInformation", {200, 755, 104, 28}, false},
    {"BitBtnSchliessen", {312, 755, 104, 28}, false},
};

QString report(const TextContrast& measured)
{
    return QStringLiteral("%1 on %2: %3:1")
        .arg(measured.text.name(), measured.background.name())
        .arg(measured.ratio, 0, 'f', 2);
}

} // namespace

class TestAppearance : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites({"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "import"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        const QString gtkTheme =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqgtk3.so");
        QVERIFY2(QFile::exists(gtkTheme), "the toolkit's GTK 3 platform theme is not installed");
    }

    void cleanup()
    {
        m_program.reset();
        m_panel.reset();
        m_desktop.reset();
    }

    // The desktop's scheme reaches the toolkit through its GTK 3 platform theme, as on GNOME.
    void everyTextReadsUnderEveryScheme_data()
    {
        QTest::addColumn<QString>("gtkTheme");
        QTest::newRow("light") << "Adwaita";
        QTest::newRow("dark") << "Adwaita:dark";
        QTest::newRow("high contrast") << "HighContrastInverse";
    }

    void everyTextReadsUnderEveryScheme()
    {
        QFETCH(QString, gtkTheme);
        QVERIFY2(launch(QSize(1280, 1024), {{"QT_QPA_PLATFORMTHEME", "gtk3"}, {"GTK_THEME", gtkTheme}}),
                 qPrintable(m_failure));
        QVERIFY(m_program->activate());
        const QString scheme = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));

        // Results in both fields, then the solution with its explanation.
        QVERIFY(press({"alt+1", "alt+2", "alt+a"}));
        QStringList faults = boxFaults(scheme + QStringLiteral("-explanation"));
        const QImage client = m_program->settledClientImage();
        QVERIFY2(!client.isNull(), "the client area is not wholly on the screen");
        faults << textFaults(client, 1.0);
        if (faults.size() > 0)
            faults << keep(client, scheme);

        QVERIFY(press({"alt+i"}));
        faults << boxFaults(scheme + QStringLiteral("-information"));
        faults << contextMenuFaults(scheme);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // The second start of the menu entry, for screens lower than the window: the common school
    // laptop and projector, the README's 150 %, and a small laptop at 125 %, each with a panel
    // as desktops have, and with only the fonts the package depends on.
    void scaledStartFitsTheWorkArea_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("panel");
        QTest::addColumn<double>("least"); // of the size at that scale, or the window is needlessly small
        QTest::newRow("1366x768 at 100 %") << QSize(1366, 768) << 96 << 48 << 0.8;
        QTest::newRow("1920x1080 at 150 %") << QSize(1920, 1080) << 144 << 72 << 0.75;
        QTest::newRow("1280x800 at 125 %") << QSize(1280, 800) << 120 << 60 << 0.65;
    }

    void scaledStartFitsTheWorkArea()
    {
        QFETCH(QSize, screen);
        QFETCH(int, dpi);
        QFETCH(int, panel);
        QFETCH(double, least);
        const QHash<QString, QString> action =
            desktopFileGroup(qEnvironmentVariable("MORVANE_DESKTOP_FILE"), QStringLiteral("Desktop Action scaled"));
        QCOMPARE(action.value(QStringLiteral("Name[de]")), QStringLiteral("Verkleinert starten"));
        QCOMPARE(action.value(QStringLiteral("Name")), QStringLiteral("Start scaled to fit"));
        // One command, installed beside the program: here, beside the built program.
        const QString command = action.value(QStringLiteral("Exec"));
        QVERIFY2(!command.isEmpty() && !command.contains(QLatin1Char(' ')), qPrintable(command));
        const QString launcher = QFileInfo(qEnvironmentVariable("MORVANE_PROGRAM")).dir().filePath(command);
        QVERIFY2(QFileInfo(launcher).isExecutable(), qPrintable(launcher));
        const QString fonts = packageFontsOnly();
        QVERIFY2(!fonts.isEmpty(), "no font configuration of the package's fonts could be written");

        const QString resources = dpi == 96 ? QString() : QStringLiteral("Xft.dpi:\t%1\n").arg(dpi);
        const QRect workArea(0, 0, screen.width(), screen.height() - panel);
        // The desktop's startup notification reaches the program that shows the window (its
        // environment as it was started).
        const QString startupId = QStringLiteral("scaled-start-test_TIME1");
        QVERIFY2(launch(screen,
                        {{QStringLiteral("FONTCONFIG_FILE"), fonts}, {QStringLiteral("DESKTOP_STARTUP_ID"), startupId}},
                        resources, panel, launcher),
                 qPrintable(m_failure));
        QFile environment(QStringLiteral("/proc/%1/environ").arg(m_program->processId()));
        QVERIFY(environment.open(QIODevice::ReadOnly));
        QVERIFY2(environment.readAll().split('\0').contains("DESKTOP_STARTUP_ID=" + startupId.toLatin1()),
                 "the program was started without the desktop's startup notification");

        const QRect frame = m_program->frameGeometry();
        const QRect client = m_program->clientGeometry();
        const QString seen = QStringLiteral("client %1x%2, frame %3,%4 %5x%6 in the work area %7x%8")
                                 .arg(client.width())
                                 .arg(client.height())
                                 .arg(frame.x())
                                 .arg(frame.y())
                                 .arg(frame.width())
                                 .arg(frame.height())
                                 .arg(workArea.width())
                                 .arg(workArea.height());
        qInfo("%s", qPrintable(seen));
        QVERIFY2(frame != client && workArea.contains(frame), qPrintable(seen));
        const double atThisScale = 812 * dpi / 96.0;
        QVERIFY2(client.height() >= least * atThisScale,
                 qPrintable(seen + QStringLiteral(": less than %1 of %2").arg(least).arg(atThisScale)));
        const QImage image = resolvedClient();
        QVERIFY2(!image.isNull(), "the client area is not wholly on the screen");
        const double scale = image.width() / 448.0;
        QVERIFY2(qAbs(image.height() - 812 * scale) <= 2, "not scaled as a whole");
        const QStringList faults = textFaults(image, scale) + paragraphFaults(image, scale);
        VERIFY_OR_KEEP(faults.isEmpty(),
                       qPrintable(faults.join(QStringLiteral("\n")) + QStringLiteral("\n")
                                  + keep(image, QStringLiteral("scaled-start"))));
    }

    // The text scales laptops ship with, set as the desktop sets them (Xft.dpi): every frame whole,
    // every text whole and readable.
    void desktopScalesKeepFramesAndText_data()
    {
        QTest::addColumn<int>("dpi");
        for (const int dpi : {120, 144, 168, 192})
            QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(dpi * 100 / 96))) << dpi;
    }

    void desktopScalesKeepFramesAndText()
    {
        QFETCH(int, dpi);
        QVERIFY2(launch(QSize(1800, 1800), {}, QStringLiteral("Xft.dpi:\t%1\n").arg(dpi)), qPrintable(m_failure));
        const QImage client = resolvedClient();
        QVERIFY2(!client.isNull(), "the client area is not wholly on the screen");
        const double scale = dpi / 96.0;
        QVERIFY2(qAbs(client.width() - 448 * scale) <= 2 && qAbs(client.height() - 812 * scale) <= 2,
                 qPrintable(QStringLiteral("client %1x%2").arg(client.width()).arg(client.height())));
        QStringList faults = textFaults(client, scale) + paragraphFaults(client, scale);
        const QColor face = client.pixelColor(2, 2);
        for (const auto& [name, bounds, group] : kFramed) {
            // A group's frame starts half-way down its caption (7 of its 14 pixels), and the
            // caption interrupts the top line.
            const QRect framed = group ? bounds.adjusted(0, 6, 0, 0) : bounds;
            const QRectF device(QPointF(framed.topLeft()) * scale, QSizeF(framed.size()) * scale);
            const QStringList sides = missingSides(client, face, device, group ? device.left() + 135 * scale : 0.0,
                                                   scale, group ? static_cast<int>(std::ceil(3 * scale)) : 2);
            for (const QString& side : sides)
                faults << QStringLiteral("%1: %2").arg(QLatin1String(name), side);
        }
        VERIFY_OR_KEEP(faults.isEmpty(),
                       qPrintable(faults.join(QStringLiteral("\n")) + QStringLiteral("\n")
                                  + keep(client, QStringLiteral("dpi-%1").arg(dpi))));
    }

private:
    // The program on a new desktop of that size, started with these variables set and these X
    // resources (the desktop's settings for every program) on the screen.
    // A panel of that height along the bottom, and another program file, where given.
    bool launch(QSize screen, const QList<std::pair<QString, QString>>& variables, const QString& resources = {},
                int panel = 0, const QString& program = {})
    {
        m_desktop = std::make_unique<VirtualDesktop>();
        const bool desktopUp = m_desktop->start(screen);
        m_failure = m_desktop->failure();
        if (!desktopUp)
            return false;
        if (panel > 0) {
            m_panel = std::make_unique<X11Client>(m_desktop->display());
            if (!m_panel->isConnected()) {
                m_failure = QStringLiteral("no connection for the panel");
                return false;
            }
            m_panel->addBottomPanel(screen.width(), screen.height(), panel);
            const QByteArray workArea =
                QStringLiteral("0, 0, %1, %2").arg(screen.width()).arg(screen.height() - panel).toLatin1();
            if (!deadline::waitFor([&] {
                    return m_desktop->run({"xprop", "-root", "_NET_WORKAREA"})
                        .value_or(QByteArray())
                        .contains(workArea);
                })) {
                m_failure = QStringLiteral("the window manager did not leave the panel out of the work area");
                return false;
            }
        }
        if (!resources.isEmpty()
            && !m_desktop->run(
                {"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", resources})) {
            m_failure = QStringLiteral("the X resources could not be set");
            return false;
        }
        for (const auto& [name, value] : variables)
            m_desktop->setVariable(name, value);
        m_program = std::make_unique<RunningProgram>(*m_desktop);
        if (!program.isEmpty())
            m_program->setProgram(program);
        const bool started = m_program->start();
        m_failure = m_program->failure();
        return started;
    }

    // The client area with both results and the solution shown, the explanation closed.
    QImage resolvedClient() const
    {
        if (!m_program->activate() || !press({"alt+1", "alt+2", "alt+a"})
            || !deadline::waitFor([&] { return !otherWindow().isEmpty(); }) || !press({"Escape"})
            || !deadline::waitFor([&] { return otherWindow().isEmpty(); }))
            return {};
        return m_program->settledClientImage();
    }

    static QStringList textFaults(const QImage& client, double scale)
    {
        QStringList faults;
        for (const TextArea& area : kTexts) {
            const TextContrast measured = textContrast(client.copy(scaled(area.bounds, scale)));
            if (measured.ratio < area.least)
                faults << QStringLiteral("%1: %2").arg(QLatin1String(area.name), report(measured));
        }
        return faults;
    }

    // Whole and legible: as many lines as designed, none wrapped, cut off or lost, each as high
    // as small print at least.
    static QStringList paragraphFaults(const QImage& client, double scale)
    {
        QStringList faults;
        for (const auto& [name, bounds, lines] : kParagraphs) {
            QList<int> heights = textLineHeights(client.copy(scaled(bounds, scale)));
            // At some sizes the dots of a capital umlaut stand apart, a band of a pixel or two
            // above its line.
            for (qsizetype i = heights.size() - 2; i >= 0; --i)
                if (heights[i] <= 2)
                    heights.removeAt(i);
            const bool readable = std::all_of(heights.begin(), heights.end(), [](int height) { return height >= 6; });
            if (heights.size() == lines && readable)
                continue;
            QStringList listed;
            for (const int height : heights)
                listed << QString::number(height);
            faults << QStringLiteral("%1: %2 lines expected, lines of %3 pixels")
                          .arg(QLatin1String(name))
                          .arg(lines)
                          .arg(listed.join(QStringLiteral(", ")));
        }
        return faults;
    }

    bool press(const QStringList& keys) const
    {
        return m_desktop->run(QStringList{"xdotool", "key", "--delay", "30"} + keys).has_value();
    }

    // The program's other visible windows: a message box or a menu.
    QString otherWindow() const
    {
        const QByteArray list =
            m_desktop->run({"xdotool", "search", "--onlyvisible", "--class", "pMorvane1"}).value_or(QByteArray());
        for (const QByteArray& id : list.split('\n'))
            if (id.toUInt() != 0 && id.toUInt() != m_program->windowId())
                return QStringLiteral("0x%1").arg(id.toUInt(), 0, 16);
        return {};
    }

    // The window's inside once two screenshots in a row agree.
    QImage settledImage(const QString& window) const
    {
        QImage previous;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QImage now = m_desktop->grabScreen().copy(m_desktop->windowGeometry(window));
            if (!now.isNull() && now == previous)
                return now;
            previous = now;
        }
        return {};
    }

    // The message box that is open: its text and its button against its background; closed after.
    QStringList boxFaults(const QString& name) const
    {
        QString box;
        if (!deadline::waitFor([&] { return !(box = otherWindow()).isEmpty(); }))
            return {name + QStringLiteral(": no message box appeared")};
        const QImage image = settledImage(box);
        QStringList faults;
        const TextContrast measured = textContrast(image);
        if (measured.ratio < kReadable)
            faults << QStringLiteral("%1: %2, %3").arg(name, report(measured), keep(image, name));
        if (!showsInformationIcon(image))
            faults << QStringLiteral("%1: the information icon is not shown pixel for pixel at 32 x 32, %2")
                          .arg(name, keep(image, name + QStringLiteral("-icon")));
        press({"Escape"});
        if (!deadline::waitFor([&] { return otherWindow().isEmpty(); }))
            faults << name + QStringLiteral(": the box did not close");
        return faults;
    }

    // The program's own information icon, each of its 32 x 32 pixels at one pixel of the box
    // (its transparent background aside), wherever it stands in the box.
    static bool showsInformationIcon(const QImage& box)
    {
        const QImage icon = QImage(QStringLiteral(":/artwork/information.bmp")).convertToFormat(QImage::Format_RGB32);
        const QRgb transparent = qRgb(128, 128, 0);
        const QImage shown = box.convertToFormat(QImage::Format_RGB32);
        if (icon.size() != QSize(32, 32))
            return false;
        for (int top = 0; top + icon.height() <= shown.height(); ++top)
            for (int left = 0; left + icon.width() <= shown.width(); ++left) {
                bool same = true;
                for (int y = 0; same && y < icon.height(); ++y)
                    for (int x = 0; same && x < icon.width(); ++x)
                        same = icon.pixel(x, y) == transparent || icon.pixel(x, y) == shown.pixel(left + x, top + y);
                if (same)
                    return true;
            }
        return false;
    }

    // The text box's own menu, with its disabled first item and its second item under the mouse.
    QStringList contextMenuFaults(const QString& scheme) const
    {
        const QRect client = m_program->clientGeometry();
        const QPoint memo = client.topLeft() + QPoint(224, 286);
        m_desktop->run({"xdotool", "mousemove", QString::number(memo.x()), QString::number(memo.y()), "click", "3"});
        QString menu;
        if (!deadline::waitFor([&] { return !(menu = otherWindow()).isEmpty(); }))
            return {QStringLiteral("no context menu appeared")};
        const QRect bounds = m_desktop->windowGeometry(menu);
        const QPoint lastItem = bounds.topLeft() + QPoint(bounds.width() / 2, bounds.height() * 3 / 4);
        m_desktop->run({"xdotool", "mousemove", QString::number(lastItem.x()), QString::number(lastItem.y())});
        QStringList faults;
        QList<TextContrast> items;
        // Hovered, the item takes the selection's colours: two backgrounds among the items.
        const bool highlighted = deadline::waitFor([&] {
            items = bandContrasts(settledImage(menu), 10);
            return items.size() >= 2 && items.first().background != items.last().background;
        });
        const QString name = scheme + QStringLiteral("-menu");
        if (!highlighted)
            faults << QStringLiteral("%1: no item under the mouse is highlighted, %2")
                          .arg(name, keep(settledImage(menu), name));
        for (const TextContrast& item : items)
            if (item.ratio < kReadable)
                faults << QStringLiteral("%1, item at %2: %3, %4")
                              .arg(name)
                              .arg(item.top)
                              .arg(report(item), keep(settledImage(menu), name));
        press({"Escape"});
        return faults;
    }

    // A font configuration with only the fonts of the packages the package depends on
    // (MORVANE_FONT_PACKAGES), and the system's rules for them; its path, or empty.
    QString packageFontsOnly()
    {
        QStringList folders;
        for (const QString& package :
             qEnvironmentVariable("MORVANE_FONT_PACKAGES").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QProcess listing;
            listing.start(QStringLiteral("dpkg-query"), {QStringLiteral("-L"), package.trimmed()});
            if (!listing.waitForFinished(deadline::scaled(deadline::kReactionMs)) || listing.exitCode() != 0)
                return {};
            for (const QByteArray& line : listing.readAllStandardOutput().split('\n')) {
                const QString path = QString::fromLocal8Bit(line);
                if ((path.endsWith(QLatin1String(".ttf")) || path.endsWith(QLatin1String(".otf")))
                    && !folders.contains(QFileInfo(path).path()))
                    folders << QFileInfo(path).path();
            }
        }
        if (folders.isEmpty() || !m_fonts.isValid())
            return {};
        QString conf = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
        for (const QString& folder : folders)
            conf += QStringLiteral("  <dir>%1</dir>\n").arg(folder);
        conf += QStringLiteral("  <cachedir>%1</cachedir>\n  <include "
                               "ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
                    .arg(m_fonts.filePath(QStringLiteral("cache")));
        QFile file(m_fonts.filePath(QStringLiteral("fonts.conf")));
        if (!file.open(QIODevice::WriteOnly) || file.write(conf.toUtf8()) != conf.toUtf8().size())
            return {};
        return file.fileName();
    }

    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<X11Client> m_panel;
    QTemporaryDir m_fonts;
    std::unique_ptr<RunningProgram> m_program;
    QString m_failure;
};

QTEST_GUILESS_MAIN(TestAppearance)

#include "test_appearance.moc"
