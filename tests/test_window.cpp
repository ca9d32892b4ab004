// The main window as the user meets it: layout, fonts, keyboard, evaluation of both readings.

#include "support/FormFixture.h"
#include "support/TestMain.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QTextBlock>
#include <QTextLayout>

class TestWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QWidget* control(const char* name) const { return form->findChild<QWidget*>(QLatin1String(name)); }
    QWidget* focused() const { return QApplication::focusWidget(); }

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    void windowHasItsCaptionAndClientSize()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Morvane-Problem (V1.2)"));
        QCOMPARE(form->PnlUeberschrift->text(), form->windowTitle());
        QCOMPARE(form->size(), QSize(448, 812));
        QCOMPARE(form->children().size(), form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
        QCOMPARE(form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 26);
    }

    void controlsStandWhereDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("bounds");
        const auto row = [](const char* name, int l, int t, int w, int h) {
            QTest::newRow(name) << QString::fromLatin1(name) << QRect(l, t, w, h);
        };
        row("PnlUeberschrift", 16, 16, 417, 49);
        row("MemAusgangslage", 16, 136, 417, 71);
        row("BvlM1", 16, 224, 417, 105);
        row("LblM1Korrekt", 345, 232, 53, 15);
        row("ImgM1Korrekt", 405, 232, 20, 20);
        row("MemM1", 24, 259, 401, 54);
        row("BvlM2", 16, 347, 417, 105);
        row("LblM2Falsch", 345, 355, 53, 15);
        row("ImgM2Falsch", 405, 355, 20, 20);
        row("MemM2", 24, 382, 401, 54);
        row("BvlAuswerten", 16, 470, 417, 203);
        row("LblTest", 24, 481, 401, 20);
        row("RadGrpSchuelerDoof", 64, 518, 169, 55);
        row("RadGrpLehrerDoof", 64, 606, 169, 55);
        row("BitBtnAuswertenM1", 264, 518, 120, 28);
        row("EdtAuswertenM1", 264, 558, 120, 23);
        row("BitBtnAuswertenM2", 264, 598, 120, 28);
        row("EdtAuswertenM2", 264, 638, 120, 23);
        row("BvlSteuerung", 16, 691, 417, 105);
        row("BitBtnAufloesen", 31, 755, 104, 28);
        row("BitBtnInformation", 200, 755, 104, 28);
        row("BitBtnSchliessen", 312, 755, 104, 28);
    }

    void controlsStandWhereDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, bounds);
        QCOMPARE(control(name.toLatin1())->geometry(), bounds);
    }

    // These labels keep their left and top; the text decides the rest.
    void labelsSizeThemselvesToTheirText()
    {
        for (TLabel* label : {form->LblM1, form->LblM2}) {
            QCOMPARE(label->geometry().topLeft(), label == form->LblM1 ? QPoint(24, 232) : QPoint(24, 355));
            QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            QVERIFY2(qAbs(label->width() - 189) <= 6, qPrintable(QString::number(label->width())));
        }
        for (TLabel* label : {form->LblUeberschrift, form->LblFrage}) {
            QCOMPARE(label->width(), label == form->LblUeberschrift ? 394 : 383);
            QCOMPARE(label->height(), 2 * label->fontMetrics().lineSpacing());
        }
        QCOMPARE(form->LblUeberschrift->pos(), QPoint(24, 84));
        QCOMPARE(form->LblFrage->pos(), QPoint(32, 704));
    }

    void headingBreaksAfterTheHyphen()
    {
        const TLabel* heading = form->LblUeberschrift;
        QTextLayout layout(heading->text(), heading->font());
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(heading->width());
            lines << heading->text().mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        QCOMPARE(lines,
                 QStringList({"Demonstrationsprogramm zum wohl bekanntesten Mehrdeutigkeits-",
                              "problem in der Programmierung."}));
    }

    // No two controls overlap, except that a bevel frames its area without touching what it frames.
    void controlsDoNotOverlap()
    {
        const QList<QWidget*> all = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* a : all) {
            for (QWidget* b : all) {
                if (a == b || dynamic_cast<TBevel*>(b))
                    continue;
                if (auto* bevel = dynamic_cast<TBevel*>(a)) {
                    const QRect inside = bevel->geometry().adjusted(1, 1, -1, -1);
                    const bool framed = inside.contains(b->geometry());
                    QVERIFY2(framed || !bevel->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + " touches " + b->objectName()));
                } else {
                    QVERIFY2(!a->geometry().intersects(b->geometry()),
                             qPrintable(a->objectName() + " overlaps " + b->objectName()));
                }
            }
        }
    }

    void fontsResolveToMetricCompatibleFamilies()
    {
        QCOMPARE(QFontInfo(form->LblUeberschrift->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(form->LblUeberschrift->font()).pixelSize(), 13);
        QCOMPARE(QFontInfo(form->PnlUeberschrift->font()).pixelSize(), 21);
        QVERIFY(QFontInfo(form->LblM1->font()).bold());
        QCOMPARE(QFontInfo(form->MemM1->font()).family(), QStringLiteral("Liberation Mono"));
        // 55 characters of the code font are 385 pixels, so no code line wraps.
        QCOMPARE(form->MemM1->fontMetrics().horizontalAdvance(QString(55, QLatin1Char('x'))), 385);
        for (TMemo* memo : {form->MemAusgangslage, form->MemM1, form->MemM2}) {
            for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
                QVERIFY2(block.layout()->lineCount() <= 1, qPrintable(memo->objectName() + ": " + block.text()));
        }
        QCOMPARE(form->MemM1->document()->findBlockByNumber(1).text(),
                 QStringLiteral("  if LehrerDoof then EdtAusgabe1 := 'Ganzer Kurs doof.'"));
        QCOMPARE(form->MemM2->document()->findBlockByNumber(2).text(),
                 QStringLiteral("else EdtAusgabe2 := 'Keiner doof.';"));
    }

    void startsWithTrueSelectedFieldsEmptyAndMarksHidden()
    {
        QCOMPARE(form->RadGrpSchuelerDoof->ItemIndex(), 0);
        QCOMPARE(form->RadGrpLehrerDoof->ItemIndex(), 0);
        QCOMPARE(textOf(*form->EdtAuswertenM1), QString());
        QCOMPARE(textOf(*form->EdtAuswertenM2), QString());
        QVERIFY(!form->LblM1Korrekt->Visible() && !form->ImgM1Korrekt->Visible());
        QVERIFY(!form->LblM2Falsch->Visible() && !form->ImgM2Falsch->Visible());
        QCOMPARE(focused(), form->MemAusgangslage);
        QCOMPARE(form->BitBtnSchliessen->text(), QStringLiteral("&Schlie\u00DFen"));
    }

    void evaluatesBothReadingsThroughTheControls_data()
    {
        QTest::addColumn<int>("schuelerDoof");
        QTest::addColumn<int>("lehrerDoof");
        QTest::addColumn<QString>("reading1");
        QTest::addColumn<QString>("reading2");
        QTest::newRow("True, True") << 0 << 0 << "Ganzer Kurs doof."
                                    << "Ganzer Kurs doof.";
        QTest::newRow("True, False") << 0 << 1 << "Nur Sch\u00FCler doof."
                                     << "Keiner doof.";
        QTest::newRow("False, True") << 1 << 0 << ""
                                     << "";
        QTest::newRow("False, False") << 1 << 1 << ""
                                      << "";
    }

    void evaluatesBothReadingsThroughTheControls()
    {
        QFETCH(int, schuelerDoof);
        QFETCH(int, lehrerDoof);
        QFETCH(QString, reading1);
        QFETCH(QString, reading2);
        choose(*form->RadGrpSchuelerDoof, schuelerDoof);
        choose(*form->RadGrpLehrerDoof, lehrerDoof);
        QTest::mouseClick(form->BitBtnAuswertenM1, Qt::LeftButton);
        QCOMPARE(textOf(*form->EdtAuswertenM1), reading1);
        QCOMPARE(textOf(*form->EdtAuswertenM2), QString());
        QTest::mouseClick(form->BitBtnAuswertenM2, Qt::LeftButton);
        QCOMPARE(textOf(*form->EdtAuswertenM1), reading1);
        QCOMPARE(textOf(*form->EdtAuswertenM2), reading2);
    }

    void aChangeOfEitherConditionEmptiesBothFields()
    {
        QTest::mouseClick(form->BitBtnAuswertenM1, Qt::LeftButton);
        QTest::mouseClick(form->BitBtnAuswertenM2, Qt::LeftButton);
        choose(*form->RadGrpSchuelerDoof, 0); // already selected: nothing changes
        QCOMPARE(textOf(*form->EdtAuswertenM1), QStringLiteral("Ganzer Kurs doof."));
        choose(*form->RadGrpLehrerDoof, 1);
        QCOMPARE(textOf(*form->EdtAuswertenM1), QString());
        QCOMPARE(textOf(*form->EdtAuswertenM2), QString());
        QTest::mouseClick(form->BitBtnAuswertenM2, Qt::LeftButton);
        QCOMPARE(textOf(*form->EdtAuswertenM2), QStringLiteral("Keiner doof."));
        QTest::keyClick(form->RadGrpLehrerDoof->Item(1), Qt::Key_Left); // the keyboard counts too
        QCOMPARE(form->RadGrpLehrerDoof->ItemIndex(), 0);
        QCOMPARE(textOf(*form->EdtAuswertenM2), QString());
        QCOMPARE(textOf(*form->EdtAuswertenM1), QString());
    }

    // Evaluating again with the same outcome leaves the field as the user had it: selection and caret.
    void theSameOutcomeAgainChangesNothing()
    {
        QTest::keyClick(form.get(), Qt::Key_1, Qt::AltModifier);
        QLineEdit* field = form->EdtAuswertenM1;
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        const QString selected = field->selectedText();
        QCOMPARE(selected, QStringLiteral("doof."));
        QTest::keyClick(form.get(), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(textOf(*form->EdtAuswertenM1), QStringLiteral("Ganzer Kurs doof."));
        QCOMPARE(field->selectedText(), selected);
        QCOMPARE(field->cursorPosition(), field->text().size() - selected.size());
    }

    // Each radio group is one tab stop, its selected item, whichever way the focus comes in first:
    // from a fresh start, and after the user changed a selection.
    void tabCyclesThroughTheControlsBothWays_data()
    {
        QTest::addColumn<bool>("backwardFirst");
        QTest::addColumn<int>("lehrerDoof"); // the item chosen before, -1: as the window starts
        for (const bool backwardFirst : {false, true})
            for (const int lehrerDoof : {-1, 1})
                QTest::addRow("%s, %s", backwardFirst ? "Shift+Tab first" : "Tab first",
                              lehrerDoof < 0 ? "fresh start" : "second item chosen")
                    << backwardFirst << lehrerDoof;
    }

    void tabCyclesThroughTheControlsBothWays()
    {
        QFETCH(bool, backwardFirst);
        QFETCH(int, lehrerDoof);
        if (lehrerDoof >= 0)
            choose(*form->RadGrpLehrerDoof, lehrerDoof);
        form->MemAusgangslage->setFocus();
        const QList<QWidget*> cycle{form->MemAusgangslage,
                                    form->MemM1,
                                    form->MemM2,
                                    form->RadGrpSchuelerDoof->Item(form->RadGrpSchuelerDoof->ItemIndex()),
                                    form->RadGrpLehrerDoof->Item(form->RadGrpLehrerDoof->ItemIndex()),
                                    form->BitBtnAuswertenM1,
                                    form->BitBtnAuswertenM2,
                                    form->EdtAuswertenM1,
                                    form->EdtAuswertenM2,
                                    form->BitBtnAufloesen,
                                    form->BitBtnInformation,
                                    form->BitBtnSchliessen};
        const auto forward = [&] {
            for (qsizetype step = 1; step <= cycle.size(); ++step) {
                QTest::keyClick(focused(), Qt::Key_Tab);
                QCOMPARE(focused(), cycle[step % cycle.size()]);
            }
        };
        const auto backward = [&] {
            for (qsizetype step = cycle.size() - 1; step >= 0; --step) {
                QTest::keyClick(focused(), Qt::Key_Backtab);
                QCOMPARE(focused(), cycle[step]);
            }
        };
        for (int round = 0; round < 2; ++round) {
            if (backwardFirst != (round == 1))
                backward();
            else
                forward();
            if (QTest::currentTestFailed())
                return;
        }
    }

    void accessKeysActivateAtOnce()
    {
        QTest::keyClick(form.get(), Qt::Key_1, Qt::AltModifier);
        QCOMPARE(textOf(*form->EdtAuswertenM1), QStringLiteral("Ganzer Kurs doof."));
        QTest::keyClick(form.get(), Qt::Key_2, Qt::AltModifier);
        QCOMPARE(textOf(*form->EdtAuswertenM2), QStringLiteral("Ganzer Kurs doof."));
        QCOMPARE(focused(), form->MemAusgangslage);
    }

    void enterActsOnlyOnAFocusedButtonAndEscapeNowhere()
    {
        form->MemM1->setFocus();
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Escape);
        QCOMPARE(textOf(*form->EdtAuswertenM1), QString());
        QVERIFY(form->isVisible());
        form->BitBtnAuswertenM1->setFocus();
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(textOf(*form->EdtAuswertenM1), QStringLiteral("Ganzer Kurs doof."));
        form->BitBtnAuswertenM2->setFocus();
        QTest::keyClick(focused(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(textOf(*form->EdtAuswertenM2), QStringLiteral("Ganzer Kurs doof."));
    }

    void readOnlyFieldsCopyButNeverChange()
    {
        QTest::mouseClick(form->BitBtnAuswertenM1, Qt::LeftButton);
        const QList<QWidget*> fields{form->MemAusgangslage, form->MemM1, form->MemM2, form->EdtAuswertenM1,
                                     form->EdtAuswertenM2};
        for (QWidget* field : fields) {
            const auto content = [field] {
                if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
                    return memo->toPlainText();
                return static_cast<QLineEdit*>(field)->text();
            };
            const QString before = content();
            field->setFocus();
            QApplication::clipboard()->clear();
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), before);
            QApplication::clipboard()->setText(QStringLiteral("eingefügt"));
            QTest::keyClicks(field, QStringLiteral("xyz"));
            for (const auto key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return})
                QTest::keyClick(field, key);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(content(), before);
        }
        QCOMPARE(form->MemAusgangslage->palette().color(QPalette::Base), form->palette().color(QPalette::Window));
        QCOMPARE(form->EdtAuswertenM1->palette().color(QPalette::Base), form->palette().color(QPalette::Base));
    }

    // The toolkit's own texts are German, whatever the system's language.
    void contextMenusAreGerman()
    {
        const std::unique_ptr<QMenu> edit(form->EdtAuswertenM1->createStandardContextMenu());
        const std::unique_ptr<QMenu> memo(form->MemM1->createStandardContextMenu());
        for (const QMenu* menu : {edit.get(), memo.get()}) {
            QStringList texts;
            for (const QAction* action : menu->actions())
                texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
            QVERIFY2(texts.contains(QStringLiteral("&Kopieren")), qPrintable(texts.join(QLatin1Char('|'))));
            QVERIFY(texts.contains(QStringLiteral("Alles ausw\u00E4hlen")));
        }
    }

    // The toolkit draws no caret in a read-only line edit; ours does, where the cursor is.
    void focusedResultFieldShowsACaret()
    {
        TEdit* field = form->EdtAuswertenM1;
        const QImage unfocused = field->grab().toImage();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        const QImage focusedImage = field->grab().toImage();
        int changed = 0;
        for (int y = 0; y < field->height(); ++y)
            for (int x = 0; x < field->width() / 3; ++x)
                changed += unfocused.pixel(x, y) != focusedImage.pixel(x, y) && qGray(focusedImage.pixel(x, y)) < 96;
        QVERIFY2(changed >= 8, qPrintable(QString::number(changed)));
        // The caret stands still: the program keeps no timer of its own to blink it.
        QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(field).size(), 0);
    }

    // Every widget that shows a text shows it as plain text: labels are told so, the others
    // are kinds that never interpret markup.
    void everyTextIsPlain()
    {
        for (QLabel* label : form->findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        for (QWidget* widget : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool plainKind = qobject_cast<QLabel*>(widget) || qobject_cast<QPlainTextEdit*>(widget)
                || qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractButton*>(widget)
                || qobject_cast<QGroupBox*>(widget) || widget->metaObject() == &QWidget::staticMetaObject;
            QVERIFY2(plainKind,
                     qPrintable(widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className()));
        }
    }
};

MORVANE_TEST_MAIN(TestWindow)
#include "test_window.moc"
