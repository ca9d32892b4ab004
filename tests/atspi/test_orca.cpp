// What Orca says when a pupil evaluates a reading with the keyboard: the result while the focus
// stays on the button, and that nothing was assigned when the field stays empty. Orca, the
// program and the key presses meet on a desktop with its own session and accessibility buses.

#include "AccessibilityBus.h"
#include "AtspiClient.h"
#include "ScreenReader.h"

#include "support/Deadline.h"

#include "../desktop/OwnedProcess.h"
#include "../desktop/Prerequisites.h"
#include "../desktop/VirtualDesktop.h"

#include <QTest>

#include <memory>

namespace {

constexpr int kMaxTabs = 15;

const QString kCaption = QStringLiteral("Morvane-Problem (V1.2)");
const QString kAuswertenM1 = QStringLiteral("Auswerten M1");
const QString kErgebnisM1 = QStringLiteral("Ergebnis von M\u00F6glichkeit 1");

std::function<bool(const QString&)> containing(const QString& words)
{
    return [words](const QString& utterance) { return utterance.contains(words); };
}

} // namespace

class TestOrca : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualDesktop> m_desktop;
    std::unique_ptr<AccessibilityBus> m_bus;
    std::unique_ptr<ScreenReader> m_orca;
    std::unique_ptr<OwnedProcess> m_program;
    std::unique_ptr<AtspiClient> m_client;

    bool key(const QString& keys) const
    {
        return m_desktop->run({QStringLiteral("xdotool"), QStringLiteral("key"), keys}).has_value();
    }

    // Presses `keys` and waits until Orca has said something that `heard` accepts.
    bool pressAndHear(const QString& keys, const std::function<bool(const QString&)>& heard)
    {
        const qsizetype before = m_orca->said().size();
        return key(keys) && m_orca->waitUntilSaid(heard, before, deadline::kReactionMs);
    }

    // Tab until the button has the focus, then until Orca has named it. Each Tab is awaited by the
    // focus moving in the program's accessibility tree, not by what Orca says next: Orca may say
    // the previous control in more than one piece, and a late piece would pass for the answer.
    bool tabTo(const QString& button)
    {
        QJsonObject focus = focused().value_or(QJsonObject());
        for (int tab = 0; tab < kMaxTabs; ++tab) {
            const qsizetype before = m_orca->said().size();
            const QJsonValue from = focus.value(QStringLiteral("path"));
            if (!key(QStringLiteral("Tab")) || !deadline::waitFor(
                                                   [&] {
                                                       focus = focused().value_or(QJsonObject());
                                                       return !focus.isEmpty() && focus.value(QStringLiteral("path")) != from;
                                                   },
                                                   deadline::kReactionMs))
                return false;
            if (focus.value(QStringLiteral("role")).toString() == QLatin1String("push button") &&
                focus.value(QStringLiteral("name")).toString() == button)
                return m_orca->waitUntilSaid(containing(button), before, deadline::kReactionMs);
        }
        return false;
    }

    std::optional<QJsonObject> focused()
    {
        const auto objects = m_client->objects();
        if (!objects)
            return std::nullopt;
        for (const QJsonValue& value : *objects)
            if (value.toObject().value(QStringLiteral("states")).toArray().contains(QStringLiteral("focused")))
                return value.toObject();
        return std::nullopt;
    }

    std::optional<QJsonObject> object(const QString& role, const QString& name)
    {
        const auto objects = m_client->objects();
        return objects ? AtspiClient::find(*objects, role, name) : std::nullopt;
    }

    QString lastWords()
    {
        return m_orca->said().mid(std::max<qsizetype>(0, m_orca->said().size() - 8)).join(QStringLiteral(" | "));
    }

private slots:
    void initTestCase()
    {
        const QString missing = missingPrerequisites({"Xvfb", "openbox", "dbus-daemon", "xdotool", "orca"});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));

        m_desktop = std::make_unique<VirtualDesktop>();
        QVERIFY2(m_desktop->start(QSize(1280, 1024)), qPrintable(m_desktop->failure()));
        m_bus = std::make_unique<AccessibilityBus>();
        QVERIFY2(m_bus->start(m_desktop->environment()), qPrintable(m_bus->failure()));
        m_orca = std::make_unique<ScreenReader>();
        QVERIFY2(m_orca->start(m_bus->environment()), qPrintable(m_orca->failure()));

        // As a pupil starts it: with a screen reader already running, nothing else set.
        m_program = std::make_unique<OwnedProcess>();
        m_program->setProcessEnvironment(m_bus->environment());
        m_program->setProcessChannelMode(QProcess::ForwardedChannels);
        const qsizetype before = m_orca->said().size();
        m_program->start(qEnvironmentVariable("MORVANE_PROGRAM"), {});
        QVERIFY2(m_program->waitForStarted(deadline::scaled(deadline::kStartMs)), qPrintable(m_program->errorString()));
        m_client = std::make_unique<AtspiClient>(m_bus->environment(), m_program->processId());
        QVERIFY2(m_orca->waitUntilSaid(containing(kCaption), before, deadline::kStartMs),
                 qPrintable(QStringLiteral("Orca never named the window; it said: ") + lastWords()));
    }

    // Orca first; then what it listened to.
    void cleanupTestCase()
    {
        m_orca.reset();
        m_client.reset();
        m_program.reset();
        m_bus.reset();
        m_desktop.reset();
    }

    void theResultIsSpokenWhileTheFocusStaysOnTheButton()
    {
        QVERIFY2(tabTo(kAuswertenM1), qPrintable(QStringLiteral("Tab never reached the button: ") + lastWords()));
        QVERIFY2(pressAndHear(QStringLiteral("space"), containing(kErgebnisM1 + QStringLiteral(": Ganzer Kurs doof."))),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
        const auto button = object(QStringLiteral("push button"), kAuswertenM1);
        QVERIFY2(button, qPrintable(m_client->failure()));
        QVERIFY(button->value(QStringLiteral("states")).toArray().contains(QStringLiteral("focused")));
    }

    // SchuelerDoof to False with the arrow keys, back to the button, Enter.
    void nothingAssignedIsSpokenAndTheFieldStaysEmpty()
    {
        QVERIFY2(pressAndHear(QStringLiteral("shift+Tab"), containing(QStringLiteral("True"))), qPrintable(lastWords()));
        QVERIFY2(pressAndHear(QStringLiteral("shift+Tab"), containing(QStringLiteral("True"))), qPrintable(lastWords()));
        QVERIFY2(pressAndHear(QStringLiteral("Right"), containing(QStringLiteral("False"))), qPrintable(lastWords()));
        QVERIFY2(tabTo(kAuswertenM1), qPrintable(QStringLiteral("Tab never reached the button: ") + lastWords()));
        QVERIFY2(pressAndHear(QStringLiteral("Return"),
                              containing(kErgebnisM1 + QStringLiteral(": nichts zugewiesen, das Feld bleibt leer."))),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
        const auto field = object(QStringLiteral("text"), kErgebnisM1);
        QVERIFY2(field, qPrintable(m_client->failure()));
        QCOMPARE(field->value(QStringLiteral("text")).toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TestOrca)

#include "test_orca.moc"
