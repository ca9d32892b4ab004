// A random walk of user events over the main window, checking after every event what must
// always hold. The walk is repeatable from its start value; a longer run with another one is
// MORVANE_MONKEY_START=<number> MORVANE_MONKEY_EVENTS=<count> test_monkey.

#include "forms/Announcement.h"
#include "support/FormFixture.h"
#include "support/MessageBoxProbe.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QGroupBox>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <random>

namespace {

// Everything about a control that no event may change.
QStringList fixedProperties(const QWidget& control)
{
    QStringList properties{control.objectName(),
                           QString::number(control.geometry().x()),
                           QString::number(control.geometry().y()),
                           QString::number(control.width()),
                           QString::number(control.height()),
                           QString::number(control.isEnabled())};
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        properties << label->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&control))
        properties << memo->toPlainText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        properties << button->text();
    if (const auto* group = dynamic_cast<const TRadioGroup*>(&control))
        properties << group->Caption();
    return properties;
}

// What each reading's field shows after its button, worked out by hand from the two statements
// as a compiler binds the else; empty where the statement assigns nothing.
struct Outcome {
    bool schuelerDoof;
    bool lehrerDoof;
    const char16_t* reading1;
    const char16_t* reading2;
};

constexpr Outcome kTruthTable[] = {
    {true, true, u"Ganzer Kurs doof.", u"Ganzer Kurs doof."},
    {true, false, u"Nur Schüler doof.", u"Keiner doof."},
    {false, true, u"", u""},
    {false, false, u"", u""},
};

const Outcome& outcomeFor(bool schuelerDoof, bool lehrerDoof)
{
    return *std::find_if(std::begin(kTruthTable), std::end(kTruthTable), [&](const Outcome& row) {
        return row.schuelerDoof == schuelerDoof && row.lehrerDoof == lehrerDoof;
    });
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    std::mt19937 random;
    std::unique_ptr<TForm1> form;
    std::deque<QString> recent;
    QList<QStringList> fixedAtStart;
    QList<QWidget*> marks;
    bool marksShown = false;
    int conditions = 0;
    std::array<bool, 2> evaluated{}; // a reading's button was pressed by the last event
    int boxesClosed = 0;
    int windowsClosed = 0;

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // The window's controls; not the announcement that only screen readers see.
    QList<QWidget*> controls() const
    {
        QList<QWidget*> children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        children.removeIf([](QWidget* child) { return qobject_cast<TAnnouncement*>(child) != nullptr; });
        return children;
    }

    void openWindow()
    {
        form = showForm();
        marks = {form->LblM1Korrekt, form->ImgM1Korrekt, form->LblM2Falsch, form->ImgM2Falsch};
        fixedAtStart.clear();
        for (QWidget* control : controls())
            fixedAtStart << fixedProperties(*control);
        marksShown = false;
        conditions = currentConditions();
        connect(form->BitBtnAuswertenM1, &QAbstractButton::clicked, this, [this] { evaluated[0] = true; });
        connect(form->BitBtnAuswertenM2, &QAbstractButton::clicked, this, [this] { evaluated[1] = true; });
    }

    int currentConditions() const
    {
        return form->RadGrpSchuelerDoof->ItemIndex() * 10 + form->RadGrpLehrerDoof->ItemIndex();
    }

    void note(const QString& event)
    {
        recent.push_back(event);
        if (recent.size() > 20)
            recent.pop_front();
    }

    QString report(const QString& what) const
    {
        QStringList lines{what, QStringLiteral("start value %1, last events:").arg(startValue())};
        for (const QString& event : recent)
            lines << QStringLiteral("  ") + event;
        return lines.join(QLatin1Char('\n'));
    }

    static unsigned startValue()
    {
        bool given = false;
        const unsigned value = qEnvironmentVariable("MORVANE_MONKEY_START").toUInt(&given);
        return given ? value : 20261222u;
    }

    // One random user event; returns whether it is a way of closing the window.
    bool sendEvent(QWindow* window)
    {
        QWidget* focus = QApplication::focusWidget();
        const bool closeButtonFocused = focus == form->BitBtnSchliessen;
        static const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys{{Qt::Key_Tab, {}},
                                                                       {Qt::Key_Backtab, Qt::ShiftModifier},
                                                                       {Qt::Key_Left, {}},
                                                                       {Qt::Key_Right, {}},
                                                                       {Qt::Key_Up, {}},
                                                                       {Qt::Key_Down, {}},
                                                                       {Qt::Key_Space, {}},
                                                                       {Qt::Key_Return, {}},
                                                                       {Qt::Key_Escape, {}},
                                                                       {Qt::Key_1, Qt::AltModifier},
                                                                       {Qt::Key_2, Qt::AltModifier},
                                                                       {Qt::Key_A, Qt::AltModifier},
                                                                       {Qt::Key_I, Qt::AltModifier},
                                                                       {Qt::Key_V, Qt::ControlModifier},
                                                                       {Qt::Key_X, Qt::ControlModifier},
                                                                       {Qt::Key_Delete, {}},
                                                                       {Qt::Key_S, Qt::AltModifier}};
        const int choice = pick(100);
        if (choice < 40) {
            // Half the clicks land on a control, half anywhere in the window.
            QPoint at(pick(form->width()), pick(form->height()));
            if (choice < 20) {
                const QRect box = controls().at(pick(static_cast<int>(controls().size())))->geometry();
                at = box.topLeft() + QPoint(pick(box.width()), pick(box.height()));
            }
            note(QStringLiteral("click at %1,%2").arg(at.x()).arg(at.y()));
            const bool onClose = form->BitBtnSchliessen->geometry().contains(at);
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
            return onClose;
        }
        if (choice < 50) {
            drag(window);
            return false;
        }
        if (choice < 60) {
            const QChar letter(QLatin1Char(char('a' + pick(26))));
            note(QStringLiteral("letter %1").arg(letter));
            QTest::keyClick(window, letter.toLatin1());
            return false;
        }
        // Alt+S, the last key, comes up less often than the others, so that walks are long.
        const int key = choice < 98 ? pick(static_cast<int>(keys.size()) - 1) : static_cast<int>(keys.size()) - 1;
        const auto [code, modifiers] = keys[key];
        note(QStringLiteral("key %1 on %2")
                 .arg(QKeySequence(QKeyCombination(modifiers, code)).toString())
                 .arg(focus ? focus->objectName() + QLatin1Char('/') + focus->metaObject()->className() : QString()));
        QTest::keyClick(window, code, modifiers);
        return code == Qt::Key_S || (closeButtonFocused && (code == Qt::Key_Space || code == Qt::Key_Return));
    }

    // A drag that starts in a text field: it selects text, or, started within a selection, drags
    // the text out. It ends anywhere in the window.
    void drag(QWindow* window)
    {
        QList<QWidget*> fields;
        for (QWidget* control : controls())
            if (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QLineEdit*>(control))
                fields << control;
        QWidget* field = fields.at(pick(static_cast<int>(fields.size())));
        QPoint from = field->geometry().topLeft() + QPoint(pick(field->width()), pick(field->height()));
        const auto* memo = qobject_cast<QPlainTextEdit*>(field);
        if (memo && memo->textCursor().hasSelection() && pick(2)) {
            QTextCursor within = memo->textCursor();
            within.setPosition((within.selectionStart() + within.selectionEnd()) / 2);
            from = memo->viewport()->mapTo(form.get(), memo->cursorRect(within).center());
        }
        const QPoint step(std::min(from.x() + QApplication::startDragDistance() + 1 + pick(40), form->width() - 1),
                          std::min(from.y() + pick(5), form->height() - 1));
        const QPoint to(pick(form->width()), pick(form->height()));
        note(QStringLiteral("drag in %1 from %2,%3 to %4,%5")
                 .arg(field->objectName())
                 .arg(from.x())
                 .arg(from.y())
                 .arg(to.x())
                 .arg(to.y()));
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, step);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    }

    // Closes whatever message box is open, one of the ways a user can, after trying a few
    // events on the main window behind it.
    void closeOpenBox()
    {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !form)
            return;
        const int results = textOf(*form->EdtAuswertenM1).size() * 100 + textOf(*form->EdtAuswertenM2).size();
        for (int i = pick(3); i > 0; --i) {
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              QPoint(pick(form->width()), pick(form->height())));
            QTest::keyClick(form->windowHandle(), Qt::Key_1, Qt::AltModifier);
        }
        if (textOf(*form->EdtAuswertenM1).size() * 100 + textOf(*form->EdtAuswertenM2).size() != results)
            QFAIL(qPrintable(report(QStringLiteral("the main window took input while a box was open"))));
        switch (pick(4)) {
        case 0: QTest::mouseClick(boxButton(*box), Qt::LeftButton); break;
        case 1: QTest::keyClick(box, Qt::Key_Return); break;
        case 2: QTest::keyClick(box, Qt::Key_Escape); break;
        default: box->close(); break;
        }
        ++boxesClosed;
    }

    QString brokenRule()
    {
        const QList<QWidget*> now = controls();
        for (qsizetype i = 0; i < now.size(); ++i)
            if (fixedProperties(*now[i]) != fixedAtStart[i])
                return now[i]->objectName() + QStringLiteral(" changed");
        for (QWidget* control : now)
            if (!marks.contains(control) && control->isHidden())
                return control->objectName() + QStringLiteral(" was hidden");
        const bool allMarks = std::all_of(marks.begin(), marks.end(), [](QWidget* m) { return !m->isHidden(); });
        const bool anyMark = std::any_of(marks.begin(), marks.end(), [](QWidget* m) { return !m->isHidden(); });
        if (anyMark != allMarks)
            return QStringLiteral("only some marks are shown");
        if (marksShown && !allMarks)
            return QStringLiteral("the marks were hidden again");
        marksShown = allMarks;
        // Item 0 of a group is "True".
        const Outcome& expected =
            outcomeFor(form->RadGrpSchuelerDoof->ItemIndex() == 0, form->RadGrpLehrerDoof->ItemIndex() == 0);
        const QString result1 = textOf(*form->EdtAuswertenM1);
        const QString result2 = textOf(*form->EdtAuswertenM2);
        // A field shows nothing or its reading's outcome, and the outcome right after its button.
        const auto wrong = [](const QString& shown, const char16_t* outcome, bool evaluated) {
            return shown != QString::fromUtf16(outcome) && (evaluated || !shown.isEmpty());
        };
        const auto message = [](int reading, const QString& shown, const char16_t* outcome) {
            return QStringLiteral("reading %1 shows \"%2\", not \"%3\"")
                .arg(reading)
                .arg(shown, QString::fromUtf16(outcome));
        };
        if (wrong(result1, expected.reading1, evaluated[0]))
            return message(1, result1, expected.reading1);
        if (wrong(result2, expected.reading2, evaluated[1]))
            return message(2, result2, expected.reading2);
        const int nowConditions = currentConditions();
        if (nowConditions != conditions && !(result1.isEmpty() && result2.isEmpty()))
            return QStringLiteral("a condition changed but a result stayed");
        conditions = nowConditions;
        return {};
    }

private slots:
    void randomWalkKeepsEveryRule()
    {
        random = std::mt19937(startValue());
        bool given = false;
        const int asked = qEnvironmentVariableIntValue("MORVANE_MONKEY_EVENTS", &given);
        const int events = given ? asked : 10000;
        QApplication::clipboard()->setText(QStringLiteral("Eingefügter Text"));
        QTimer boxCloser;
        connect(&boxCloser, &QTimer::timeout, this, &TestMonkey::closeOpenBox);
        boxCloser.start(0);
        openWindow();
        for (int done = 0; done < events; ++done) {
            evaluated = {};
            const bool closePath = sendEvent(form->windowHandle());
            if (QTest::currentTestFailed())
                return;
            if (!form->isVisible()) {
                if (!closePath)
                    QFAIL(qPrintable(report(QStringLiteral("the window closed without a way of closing"))));
                ++windowsClosed;
                openWindow();
                continue;
            }
            if (const QString broken = brokenRule(); !broken.isEmpty())
                QFAIL(qPrintable(report(broken)));
        }
        qInfo("%d events from start value %u: %d message boxes closed, %d windows closed", events, startValue(),
              boxesClosed, windowsClosed);
        QVERIFY(boxesClosed > 0);
        QVERIFY(windowsClosed > 0);
    }
};

MORVANE_TEST_MAIN(TestMonkey)
#include "test_monkey.moc"
