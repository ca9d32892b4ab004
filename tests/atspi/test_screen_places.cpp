// Where a screen reader or a magnifier is told things stand, over AT-SPI, against where the window
// draws them, at the text scales laptops ship with (set as the desktop sets them, Xft.dpi): the
// window, a button, each line of a code memo, and a message box.

#include "AccessibilityBus.h"
#include "AtspiClient.h"

#include "../desktop/KeptImage.h"
#include "../desktop/Prerequisites.h"
#include "../desktop/RunningProgram.h"
#include "../desktop/VirtualDesktop.h"
#include "support/Deadline.h"

#include <QHash>
#include <QJsonArray>
#include <QTest>

#include <memory>

namespace {

const QString kAuswertenM1 = QStringLiteral("Auswerten M1");
const QString kMemM1 = QStringLiteral("Quelltext von M\u00F6glichkeit 1");

QRect rectOf(const QJsonValue& value)
{
    const QJsonArray numbers = value.toArray();
    return QRect(numbers.at(0).toInt(), numbers.at(1).toInt(), numbers.at(2).toInt(), numbers.at(3).toInt());
}

QString text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The same place to within a pixel on each side: the toolkit rounds its own pixels.
bool samePlace(const QRect& reported, const QRect& drawn)
{
    return qAbs(reported.left() - drawn.left()) <= 1 && qAbs(reported.top() - drawn.top()) <= 1
        && qAbs(reported.right() - drawn.right()) <= 1 && qAbs(reported.bottom() - drawn.bottom()) <= 1;
}

bool differs(QRgb pixel, QRgb from)
{
    return qAbs(qRed(pixel) - qRed(from)) + qAbs(qGreen(pixel) - qGreen(from)) + qAbs(qBlue(pixel) - qBlue(from)) > 48;
}

// The colour most of the region's outermost pixels have.
QRgb surrounding(const QImage& image, const QRect& region)
{
    QHash<QRgb, int> counts;
    for (int x = region.left(); x <= region.right(); ++x) {
        ++counts[image.pixel(x, region.top())];
        ++counts[image.pixel(x, region.bottom())];
    }
    for (int y = region.top(); y <= region.bottom(); ++y) {
        ++counts[image.pixel(region.left(), y)];
        ++counts[image.pixel(region.right(), y)];
    }
    QRgb most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count)
        if (count.value() > counts.value(most))
            most = count.key();
    return most;
}

// What is drawn in the region on its surrounding colour, as one rectangle.
QRect drawnIn(const QImage& image, QRect region)
{
    region &= image.rect();
    if (region.isEmpty())
        return {};
    const QRgb background = surrounding(image, region);
    QRect drawn;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (differs(image.pixel(x, y), background))
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

// The lines of text drawn in the region, top to bottom: runs of rows with ink on the region's
// background, each as the rectangle its ink takes.
QList<QRect> inkLines(const QImage& image, QRect region)
{
    region &= image.rect();
    QList<QRect> lines;
    if (region.isEmpty())
        return lines;
    const QRgb background = surrounding(image, region);
    bool inLine = false;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        QRect row;
        for (int x = region.left(); x <= region.right(); ++x)
            if (differs(image.pixel(x, y), background))
                row |= QRect(x, y, 1, 1);
        if (row.isEmpty())
            inLine = false;
        else if (inLine)
            lines.last() |= row;
        else
            lines << row;
        inLine = !row.isEmpty();
    }
    return lines;
}

} // namespace

class TestScreenPlaces : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<AccessibilityBus> m_bus;
    std::unique_ptr<RunningProgram> m_program;
    std::unique_ptr<AtspiClient> m_client;
    QJsonArray m_places;

    std::optional<QJsonObject> place(const QString& role, const QString& name) const
    {
        return AtspiClient::find(m_places, role, name);
    }

    QString activeWindow() const
    {
        const QString said = QString::fromLatin1(
            m_desktop->run({QStringLiteral("xprop"), QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                .value_or(QByteArray()));
        return said.trimmed().section(QLatin1Char(' '), -1);
    }

private slots:
    void initTestCase()
    {
        const QString missing =
            missingPrerequisites({"Xvfb", "openbox", "dbus-daemon", "xdotool", "xprop", "xwininfo", "import"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }

    // Programs first: they must not outlive the buses and the display they are connected to.
    void cleanup()
    {
        m_client.reset();
        m_program.reset();
        m_bus.reset();
        m_desktop.reset();
    }

    void placesAreWhereTheyAreDrawn_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("125 %") << 120;
        QTest::newRow("150 %") << 144;
    }

    void placesAreWhereTheyAreDrawn()
    {
        QFETCH(int, dpi);
        m_desktop = std::make_unique<VirtualDesktop>();
        QVERIFY2(m_desktop->start(QSize(1600, 1400)), qPrintable(m_desktop->failure()));
        QVERIFY(m_desktop->run({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                                QStringLiteral("Xft.dpi:\t%1\n").arg(dpi)}));
        m_bus = std::make_unique<AccessibilityBus>();
        QVERIFY2(m_bus->start(m_desktop->environment()), qPrintable(m_bus->failure()));
        // The bridge otherwise waits for a screen reader to announce itself.
        m_desktop->setVariable(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        m_desktop->setVariable(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
        m_program = std::make_unique<RunningProgram>(*m_desktop);
        QVERIFY2(m_program->start(), qPrintable(m_program->failure()));
        m_client = std::make_unique<AtspiClient>(m_desktop->environment(), m_program->processId());
        QVERIFY2(
            deadline::waitFor(
                [this] {
                    m_places = m_client->places().value_or(QJsonArray());
                    return place(QStringLiteral("text"), kMemM1).has_value();
                },
                deadline::kStartMs),
            qPrintable(QStringLiteral("the window's controls never showed up over AT-SPI: ") + m_client->failure()));

        const QRect client = m_program->clientGeometry();
        const QImage image = m_program->settledClientImage();
        QVERIFY2(!image.isNull(), "the client area is not wholly on the screen");
        const double scale = dpi / 96.0;
        QVERIFY2(qAbs(client.width() - 448 * scale) <= 2, qPrintable(QStringLiteral("not scaled: ") + text(client)));
        QStringList faults;
        // In the client area's image, from the screen's places.
        const auto inImage = [&](const QRect& onScreen) { return onScreen.translated(-client.topLeft()); };

        const QRect window = rectOf(m_places.first().toObject().value(QStringLiteral("extents")));
        if (!samePlace(window, client))
            faults << QStringLiteral("window: reported %1, drawn %2").arg(text(window), text(client));

        const QRect button =
            rectOf(place(QStringLiteral("push button"), kAuswertenM1)->value(QStringLiteral("extents")));
        const int margin = qRound(6 * scale); // less than the gap to its neighbours
        const QRect drawnButton =
            drawnIn(image, inImage(button).adjusted(-margin, -margin, margin, margin)).translated(client.topLeft());
        if (!samePlace(button, drawnButton))
            faults << QStringLiteral("button: reported %1, drawn %2").arg(text(button), text(drawnButton));

        // Each line where its ink is, and no other line's ink in it.
        const QJsonObject memo = *place(QStringLiteral("text"), kMemM1);
        const int border = qRound(3 * scale);
        const QList<QRect> ink = inkLines(
            image, inImage(rectOf(memo.value(QStringLiteral("extents")))).adjusted(border, border, -border, -border));
        const QJsonArray lines = memo.value(QStringLiteral("lines")).toArray();
        if (ink.size() != lines.size())
            faults << QStringLiteral("memo: %1 lines drawn, %2 reported").arg(ink.size()).arg(lines.size());
        for (qsizetype line = 0; line < std::min(ink.size(), lines.size()); ++line) {
            const QRect reported = inImage(rectOf(lines.at(line)));
            bool holdsOthers = false;
            for (qsizetype other = 0; other < ink.size(); ++other)
                holdsOthers |= other != line && reported.intersects(ink.at(other));
            if (!reported.adjusted(-1, -1, 1, 1).contains(ink.at(line)) || holdsOthers)
                faults << QStringLiteral("memo line %1: reported %2, its ink at %3")
                              .arg(line + 1)
                              .arg(text(rectOf(lines.at(line))), text(ink.at(line).translated(client.topLeft())));
        }

        // The information box, where the X server has it once it has come up and settled.
        const QString main = activeWindow();
        QVERIFY(m_desktop->run({"xdotool", "key", "alt+i"}));
        QRect box;
        QRect boxWindow;
        const bool boxSettled = deadline::waitFor([&] {
            const QString active = activeWindow();
            if (active.isEmpty() || active == main)
                return false;
            boxWindow = m_desktop->windowGeometry(active);
            m_places = m_client->places().value_or(QJsonArray());
            const auto dialog = place(QStringLiteral("dialog"), QStringLiteral("Informationen"));
            box = dialog ? rectOf(dialog->value(QStringLiteral("extents"))) : QRect();
            return samePlace(box, boxWindow);
        });
        if (!boxSettled)
            faults << QStringLiteral("box: reported %1, drawn %2").arg(text(box), text(boxWindow));

        VERIFY_OR_KEEP(faults.isEmpty(),
                       qPrintable(faults.join(QLatin1Char('\n')) + QLatin1Char('\n')
                                  + keep(image, QStringLiteral("client-%1").arg(dpi))));
    }
};

QTEST_GUILESS_MAIN(TestScreenPlaces)

#include "test_screen_places.moc"
