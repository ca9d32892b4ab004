// What Orca says to a pupil who works through the lesson with the keyboard: the question in
// flat review, the code with its indentation, the task with the controls it introduces, the result
// of an evaluation while the focus stays on the button (and that nothing was assigned when the
// field stays empty), the filled field read once on Tab, and the revealed marks after the box
// that explains them. Orca, the program and the key presses meet on a desktop with its own session
// and accessibility buses.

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
const QString kErgebnisM2 = QStringLiteral("Ergebnis von M\u00F6glichkeit 2");
const QString kAufloesen = QStringLiteral("Aufl\u00F6sen");
const QString kPushButton = QStringLiteral("push button");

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

    // Tab until the object has the focus, then until Orca has said `words` of it (by default its
    // name). Each Tab is awaited by the focus moving in the program's accessibility tree, not by
    // what Orca says next: Orca may say the previous control in more than one piece, and a late
    // piece would pass for the answer.
    bool tabTo(const QString& role, const QString& name, const QString& words = {})
    {
        QJsonObject focus = focused().value_or(QJsonObject());
        for (int tab = 0; tab < kMaxTabs; ++tab) {
            const qsizetype before = m_orca->said().size();
            const QJsonValue from = focus.value(QStringLiteral("path"));
            if (!key(QStringLiteral("Tab"))
                || !deadline::waitFor(
                    [&] {
                        focus = focused().value_or(QJsonObject());
                        return !focus.isEmpty() && focus.value(QStringLiteral("path")) != from;
                    },
                    deadline::kReactionMs))
                return false;
            if (focus.value(QStringLiteral("role")).toString() == role
                && focus.value(QStringLiteral("name")).toString() == name)
                return m_orca->waitUntilSaid(containing(words.isEmpty() ? name : words), before, deadline::kReactionMs);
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

    // Orca first, while what it listens to still runs: a key press wakes it to handle SIGTERM.
    void cleanupTestCase()
    {
        if (m_orca && m_desktop)
            QVERIFY2(m_orca->stop([this] { key(QStringLiteral("shift")); }), "Orca did not end on SIGTERM");
        m_orca.reset();
        m_client.reset();
        m_program.reset();
        m_bus.reset();
        m_desktop.reset();
    }

    // Flat review (the keypad's 8, then 9 for the next line) reads the question line by line from
    // the top, as it stands; it lays out lines by where each character is reported to stand.
    void flatReviewReadsTheQuestionInReadingOrder()
    {
        const QStringList lines{QStringLiteral("Ausgangsfrage:"),
                                QStringLiteral("Wie wird folgender Ausdruck in Delphi interpretiert?"),
                                QStringLiteral("blank"),
                                QStringLiteral("if Bedingung1 then if Bedingung2 then Folgerung1 else Folgerung2;")};
        // The window's start: the focused question is read, its first line last.
        const auto is = [](const QString& words) {
            return [words](const QString& said) { return said.trimmed() == words; };
        };
        QVERIFY2(
            m_orca->waitUntilSaid(containing(QStringLiteral("Ausgangsfrage read only text")), 0, deadline::kReactionMs),
            qPrintable(lastWords()));
        const QStringList said = m_orca->said();
        const qsizetype reading =
            std::find_if(said.begin(), said.end(), containing(QStringLiteral("Ausgangsfrage read only text")))
            - said.begin();
        QVERIFY2(m_orca->waitUntilSaid(is(lines.first()), reading, deadline::kReactionMs), qPrintable(lastWords()));
        for (qsizetype line = 0; line < lines.size(); ++line) {
            const qsizetype before = m_orca->said().size();
            QVERIFY2(key(line == 0 ? QStringLiteral("KP_Up") : QStringLiteral("KP_Prior")), "no key");
            QVERIFY2(m_orca->waitUntilSaid([](const QString&) { return true; }, before, deadline::kReactionMs),
                     qPrintable(lastWords()));
            QCOMPARE(m_orca->said().mid(before).first().trimmed(), lines.at(line));
        }
    }

    // Both readings begin alike ("if SchuelerDoof then"); what sets them apart, where the else
    // stands, is said in words.
    void theIndentationOfTheCodeIsSpoken()
    {
        QVERIFY2(tabTo(QStringLiteral("text"), QStringLiteral("Quelltext von M\u00F6glichkeit 1"),
                       QStringLiteral("Zeile 3, um zwei Stellen einger\u00FCckt: else EdtAusgabe1")),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
        QVERIFY2(tabTo(QStringLiteral("text"), QStringLiteral("Quelltext von M\u00F6glichkeit 2"),
                       QStringLiteral("Zeile 3, nicht einger\u00FCckt: else EdtAusgabe2")),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
    }

    // The group is said as the container the focus enters, and the item by its value alone.
    void aRadioGroupsNameIsSpokenOnce()
    {
        const qsizetype before = m_orca->said().size();
        const QString group = QStringLiteral("Wert von Sch\u00FClerDoof");
        // The group shares its focused state with the item it forwards the focus to.
        QVERIFY2(tabTo(QStringLiteral("panel"), group, QStringLiteral("selected radio button")),
                 qPrintable(lastWords()));
        const QStringList said = m_orca->said().mid(before);
        QVERIFY2(said.filter(group).size() == 1, qPrintable(said.join(QStringLiteral(" | "))));
    }

    // The task above the test area is said with each evaluate button it introduces.
    void theTaskIsSpokenWithTheEvaluateButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("M1") << kAuswertenM1;
        QTest::newRow("M2") << QStringLiteral("Auswerten M2");
    }

    void theTaskIsSpokenWithTheEvaluateButtons()
    {
        QFETCH(QString, button);
        QVERIFY2(tabTo(kPushButton, button,
                       QStringLiteral("Testen Sie, welches Ergebnis M\u00F6glichkeit 1 und 2 erzeugen:")),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
    }

    void theResultIsSpokenWhileTheFocusStaysOnTheButton()
    {
        QVERIFY2(tabTo(kPushButton, kAuswertenM1),
                 qPrintable(QStringLiteral("Tab never reached the button: ") + lastWords()));
        QVERIFY2(pressAndHear(QStringLiteral("space"), containing(kErgebnisM1 + QStringLiteral(": Ganzer Kurs doof."))),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
        const auto button = object(QStringLiteral("push button"), kAuswertenM1);
        QVERIFY2(button, qPrintable(m_client->failure()));
        QVERIFY(button->value(QStringLiteral("states")).toArray().contains(QStringLiteral("focused")));
    }

    // Tab onto the filled field reads it once, its text selected as the window shows it; leaving
    // it says nothing of the selection going, also once the focus has gone round to the button.
    void aFilledResultFieldIsSpokenOnce()
    {
        const qsizetype before = m_orca->said().size();
        const QString text = QStringLiteral("Ganzer Kurs doof");
        QVERIFY2(tabTo(QStringLiteral("text"), kErgebnisM1, text + QStringLiteral(" selected")),
                 qPrintable(lastWords()));
        QVERIFY2(tabTo(QStringLiteral("text"), kErgebnisM2), qPrintable(lastWords()));
        const QStringList field = m_orca->said().mid(before);
        QVERIFY2(field.filter(text).size() == 1, qPrintable(field.join(QStringLiteral(" | "))));
        QVERIFY2(tabTo(kPushButton, kAuswertenM1), qPrintable(lastWords()));
        const QStringList said = m_orca->said().mid(before);
        QVERIFY2(said.filter(QStringLiteral("unselected")).isEmpty(), qPrintable(said.join(QStringLiteral(" | "))));
    }

    // SchuelerDoof to False with the arrow keys, back to the button, Enter.
    void nothingAssignedIsSpokenAndTheFieldStaysEmpty()
    {
        QVERIFY2(pressAndHear(QStringLiteral("shift+Tab"), containing(QStringLiteral("True"))),
                 qPrintable(lastWords()));
        QVERIFY2(pressAndHear(QStringLiteral("shift+Tab"), containing(QStringLiteral("True"))),
                 qPrintable(lastWords()));
        QVERIFY2(pressAndHear(QStringLiteral("Right"), containing(QStringLiteral("False"))), qPrintable(lastWords()));
        QVERIFY2(tabTo(kPushButton, kAuswertenM1),
                 qPrintable(QStringLiteral("Tab never reached the button: ") + lastWords()));
        QVERIFY2(pressAndHear(QStringLiteral("Return"),
                              containing(kErgebnisM1 + QStringLiteral(": nichts zugewiesen, das Feld bleibt leer."))),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
        const auto field = object(QStringLiteral("text"), kErgebnisM1);
        QVERIFY2(field, qPrintable(m_client->failure()));
        QCOMPARE(field->value(QStringLiteral("text")).toString(), QString());
    }

    // The question is said with the button that answers it. Its access key opens the explanation,
    // which Orca reads as the box comes up; the marks that appeared beside the headings are said
    // after it, and from then on with the code they mark. Ctrl+C in the box is heard as copied.
    void theRevealedMarksAreSpokenAfterTheBox()
    {
        QVERIFY2(tabTo(kPushButton, kAufloesen,
                       QStringLiteral("\u00DCberlegen Sie, ob M\u00F6glichkeit 1 oder 2 die richtige ist.")),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
        const qsizetype before = m_orca->said().size();
        const QString marks = QStringLiteral("M\u00F6glichkeit 1: Korrekt! M\u00F6glichkeit 2: Falsch!");
        QVERIFY2(key(QStringLiteral("alt+a"))
                     && m_orca->waitUntilSaid(containing(marks), before, deadline::kReactionMs),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
        const QStringList said = m_orca->said().mid(before);
        const auto first = [&](const QString& words) {
            return std::find_if(said.begin(), said.end(), containing(words)) - said.begin();
        };
        const qsizetype boxText = first(QStringLiteral("M\u00F6glichkeit 1 stimmt: Der Else-Zweig"));
        const qsizetype okButton = first(QStringLiteral("OK push button"));
        QVERIFY2(boxText < okButton && okButton < first(marks), qPrintable(said.join(QStringLiteral(" | "))));
        QCOMPARE(said.filter(marks).size(), 1);
        // A copy of the box's text is heard as made.
        QVERIFY2(pressAndHear(QStringLiteral("ctrl+c"), containing(QStringLiteral("In die Zwischenablage kopiert."))),
                 qPrintable(lastWords()));

        QVERIFY2(pressAndHear(QStringLiteral("Return"), containing(kAufloesen)), qPrintable(lastWords()));
        QVERIFY2(tabTo(QStringLiteral("text"), QStringLiteral("Quelltext von M\u00F6glichkeit 1"),
                       QStringLiteral("M\u00F6glichkeit 1 (an einem Beispiel): Korrekt! Zeile 1")),
                 qPrintable(QStringLiteral("Orca said: ") + lastWords()));
    }
};

QTEST_GUILESS_MAIN(TestOrca)

#include "test_orca.moc"
