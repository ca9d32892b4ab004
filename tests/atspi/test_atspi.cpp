// The program as a screen reader meets it: over AT-SPI, through Qt's bridge, on a desktop with
// its own session and accessibility buses. Controls are found by their accessible names and
// worked through the Action and Text interfaces only.

#include "AccessibilityBus.h"
#include "AtspiClient.h"

#include "../desktop/OwnedProcess.h"
#include "../desktop/Prerequisites.h"
#include "../desktop/VirtualDesktop.h"
#include "support/Deadline.h"
#include "texts/Texts.h"

#include <QFileInfo>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

const QString kCaption = QStringLiteral("Morvane-Problem (V1.2)");
const QString kAuswertenM1 = QStringLiteral("Auswerten M1");
const QString kErgebnisM1 = QStringLiteral("Ergebnis von M\u00F6glichkeit 1");
const QString kWholeCourse = QStringLiteral("Ganzer Kurs doof.");

QString field(const QJsonObject& object, const char* key)
{
    return object[QLatin1String(key)].toString();
}

bool has(const QJsonObject& object, const char* state)
{
    return object[QStringLiteral("states")].toArray().contains(QLatin1String(state));
}

} // namespace

class TestAtspi : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<AccessibilityBus> m_bus;
    std::unique_ptr<OwnedProcess> m_program;
    std::unique_ptr<AtspiClient> m_client;
    QJsonArray m_atStart;

    QString currentText(const QString& name)
    {
        const auto objects = m_client->objects();
        const auto object = objects ? AtspiClient::find(*objects, QStringLiteral("text"), name) : std::nullopt;
        return object ? field(*object, "text") : m_client->failure();
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites({"Xvfb", "openbox", "dbus-daemon"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY2(QFileInfo::exists(qEnvironmentVariable("MORVANE_ATSPI_CLIENT")), "MORVANE_ATSPI_CLIENT is not set");
        QVERIFY2(QProcess::execute(AtspiClient::interpreter(), {QStringLiteral("-c"), QStringLiteral("import pyatspi")})
                     == 0,
                 "Debian's python3 cannot import pyatspi (python3-pyatspi, gir1.2-atspi-2.0)");

        m_desktop = std::make_unique<VirtualDesktop>();
        QVERIFY2(m_desktop->start(QSize(1280, 1024)), qPrintable(m_desktop->failure()));
        m_bus = std::make_unique<AccessibilityBus>();
        QVERIFY2(m_bus->start(m_desktop->environment()), qPrintable(m_bus->failure()));

        // The bridge otherwise waits for a screen reader to announce itself.
        QProcessEnvironment environment = m_bus->environment();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
        m_program = std::make_unique<OwnedProcess>();
        m_program->setProcessEnvironment(environment);
        m_program->setProcessChannelMode(QProcess::ForwardedChannels);
        m_program->start(qEnvironmentVariable("MORVANE_PROGRAM"), {});
        QVERIFY2(m_program->waitForStarted(deadline::scaled(deadline::kStartMs)), qPrintable(m_program->errorString()));

        // On the bus as soon as the application registers; complete once the window's controls are.
        m_client = std::make_unique<AtspiClient>(m_bus->environment(), m_program->processId());
        const bool complete = deadline::waitFor(
            [this] {
                const auto objects = m_client->objects();
                m_atStart = objects.value_or(QJsonArray());
                return objects && AtspiClient::find(*objects, QStringLiteral("push button"), kAuswertenM1);
            },
            deadline::kStartMs);
        QVERIFY2(
            complete,
            qPrintable(QStringLiteral("the window's controls never showed up over AT-SPI: ") + m_client->failure()));
    }

    // Programs first: they must not outlive the buses and the display they are connected to.
    void cleanupTestCase()
    {
        m_client.reset();
        m_program.reset();
        m_bus.reset();
        m_desktop.reset();
    }

    void theWindowIsTheApplicationsTopObject()
    {
        const QJsonObject top = m_atStart.first().toObject();
        QCOMPARE(field(top, "path"), QStringLiteral("0"));
        QCOMPARE(field(top, "name"), kCaption);
        QCOMPARE(field(top, "role"), QStringLiteral("frame")); // so its title is announced
        QVERIFY(has(top, "showing"));
    }

    void pressingAuswertenM1ShowsTheWholeCourse()
    {
        const auto before = AtspiClient::find(m_atStart, QStringLiteral("text"), kErgebnisM1);
        QVERIFY2(before, "no text field named after the result of M1");
        QCOMPARE(field(*before, "text"), QString());

        QVERIFY2(m_client->press(kAuswertenM1), qPrintable(m_client->failure()));
        // A wait by the clock, not QTRY_COMPARE: that counts its polls rather than the time they take.
        QString text;
        const bool shown = deadline::waitFor([&] { return (text = currentText(kErgebnisM1)) == kWholeCourse; });
        QVERIFY2(shown, qPrintable(QStringLiteral("the result reads: ") + text));
    }

    // Hidden controls are still listed, marked as not showing: the tick can be checked before
    // the answer is revealed.
    void theTickIsAGraphicNamedKorrekt()
    {
        const auto tick = AtspiClient::find(m_atStart, QStringLiteral("image"), QStringLiteral("Korrekt"));
        QVERIFY2(tick, "no image named Korrekt");
        QVERIFY(!has(*tick, "showing"));
    }

    // A box reads as a dialog named by its title, with its text as one label whose name and text
    // are the message, its own lines whatever the box's width; its OK button closes it.
    void aBoxReadsAsItsMessage()
    {
        const std::string_view stored(Texts::Informationen);
        const QString message =
            QString::fromLatin1(stored.data(), qsizetype(stored.size())).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QVERIFY2(m_client->press(QStringLiteral("Information")), qPrintable(m_client->failure()));
        std::optional<QJsonObject> dialog;
        std::optional<QJsonObject> text;
        const bool shown = deadline::waitFor([&] {
            const auto objects = m_client->objects();
            dialog = objects ? AtspiClient::find(*objects, QStringLiteral("dialog"), QStringLiteral("Informationen"))
                             : std::nullopt;
            text = objects ? AtspiClient::find(*objects, QStringLiteral("label"), message) : std::nullopt;
            return dialog && text;
        });
        QVERIFY2(shown, qPrintable(QStringLiteral("no box whose text reads as the message: ") + m_client->failure()));
        QCOMPARE(field(*text, "text"), message);
        QVERIFY(has(*text, "showing"));
        QVERIFY2(m_client->press(QStringLiteral("OK")), qPrintable(m_client->failure()));
        QVERIFY2(deadline::waitFor([&] {
                     const auto objects = m_client->objects();
                     return objects
                         && !AtspiClient::find(*objects, QStringLiteral("dialog"), QStringLiteral("Informationen"));
                 }),
                 "the box did not close");
    }

    // Fillers are Qt's containers (a text field's viewport); the bevels, drawn lines, are not
    // listed at all, so nothing is of no kind.
    void everythingShownIsNamed()
    {
        const QSet<QString> unnamedRoles{QStringLiteral("filler")};
        QStringList unnamed;
        for (const QJsonValue& value : m_atStart) {
            const QJsonObject object = value.toObject();
            if (has(object, "showing") && field(object, "name").isEmpty()
                && !unnamedRoles.contains(field(object, "role")))
                unnamed << field(object, "path") + QLatin1Char(' ') + field(object, "role");
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("unnamed: ") + unnamed.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestAtspi)

#include "test_atspi.moc"
