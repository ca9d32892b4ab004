// What a message box does with its text: lines wrap at blanks only, so that an address stays
// whole where it is drawn, and the box grows to hold a long one within the screen; the text
// can be selected and copied as plain text, lines as shown; the keys that close the box still
// close it. Run once on a large and once on a small screen.

#include "forms/Dialogs.h"
#include "support/FormFixture.h"
#include "support/MessageBoxProbe.h"
#include "support/TestMain.h"
#include "texts/Texts.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <string>

namespace {

const QString kDefaultAddress = QStringLiteral("https://de.wikipedia.org/wiki/Bedingte_Anweisung_und_Verzweigung");
// A school's own address: wider than half of either screen, narrower than either.
const QString kLongAddress = QStringLiteral(
    "https://informatik.gymnasium-am-beispielsee.example/unterricht/klasse-10/verzweigungen/morvane-problem");

// The explanation as a school with its own address would build it.
std::string explanationWith(const QString& address)
{
    std::string text(Texts::Erklaerung);
    const std::string builtIn = kDefaultAddress.toStdString();
    text.replace(text.find(builtIn), builtIn.size(), address.toStdString());
    return text;
}

QLabel* textLabel(QMessageBox& box)
{
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// The document the label draws its text from once the text is selectable.
QTextDocument* drawnText(QMessageBox& box)
{
    QLabel* label = textLabel(box);
    return label ? label->findChild<QTextDocument*>() : nullptr;
}

// Each line the label draws, with where it starts in the document.
struct DrawnLine {
    QString text;
    qreal width;
    bool endsParagraph;
};

QList<DrawnLine> drawnLines(QTextDocument& document)
{
    document.documentLayout();  // lays the document out
    QList<DrawnLine> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append({block.text().mid(line.textStart(), line.textLength()), line.naturalTextWidth(),
                          i == layout->lineCount() - 1});
        }
    }
    return lines;
}

// The drawn lines as a user would copy them off the screen.
QString asShown(const QList<DrawnLine>& lines)
{
    QStringList shown;
    for (const DrawnLine& line : lines)
        shown << QString(line.text).remove(QChar::LineSeparator);
    return shown.join(QLatin1Char('\n'));
}

// The context menu of the box's text, as a right click opens it.
QMenu* openContextMenu(QLabel& label)
{
    QTest::mouseClick(label.window()->windowHandle(), Qt::RightButton, {}, label.mapTo(label.window(), QPoint(2, 2)));
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// What a menu offers, as its entries read with their keys.
QStringList entries(const QMenu& menu)
{
    QStringList entries;
    for (QAction* action : menu.actions())
        if (!action->isSeparator() && action->isVisible())
            entries << action->text().section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t')
                           + (action->shortcut().isEmpty() ? action->text().section(QLatin1Char('\t'), 1)
                                                           : action->shortcut().toString(QKeySequence::NativeText));
    return entries;
}

} // namespace

Q_DECLARE_METATYPE(CloseBy)

class TestBoxText : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Shows a box with `text` through the program's own message function.
    static void show(const std::string& text) { MessageDlg(text, mtInformation, {mbOK}, 0); }

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    // Every character of the address on one drawn line, the line inside the label, the box
    // inside the screen; no line wider than half the screen unless one word makes it so.
    void addressesStayWholeOnTheirLine_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("built-in address") << kDefaultAddress;
        QTest::newRow("long school address") << kLongAddress;
    }

    void addressesStayWholeOnTheirLine()
    {
        QFETCH(QString, address);
        QList<DrawnLine> lines;
        int labelWidth = 0;
        QFont font;
        QRect boxGeometry;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QMessageBox& box) {
            if (QTextDocument* document = drawnText(box))
                lines = drawnLines(*document);
            labelWidth = textLabel(box)->contentsRect().width();
            font = textLabel(box)->font();
            boxGeometry = box.frameGeometry();
        });
        show(explanationWith(address));
        QVERIFY(probe.seen().appeared);
        QVERIFY2(!lines.isEmpty(), "the box's text is not drawn from a document");

        QStringList shown;
        for (const DrawnLine& line : lines)
            shown << line.text;
        const auto holding = std::find_if(lines.begin(), lines.end(),
                                          [&](const DrawnLine& line) { return line.text.contains(address); });
        QVERIFY2(holding != lines.end(), qPrintable(QStringLiteral("the address is split: ") + shown.join(" | ")));
        QVERIFY2(boxGeometry.width() > 0 && QGuiApplication::primaryScreen()->availableGeometry().contains(boxGeometry),
                 qPrintable(QStringLiteral("the box lies at %1,%2 %3x%4")
                                .arg(boxGeometry.x()).arg(boxGeometry.y()).arg(boxGeometry.width()).arg(boxGeometry.height())));
        // Wrapped only where the box broke a line at a blank, never by the toolkit's own rules.
        for (const DrawnLine& line : lines) {
            QVERIFY2(line.width <= labelWidth, qPrintable(QStringLiteral("cut off: ") + line.text));
            QVERIFY2(line.endsParagraph || line.text.endsWith(QChar::LineSeparator),
                     qPrintable(QStringLiteral("broken by the toolkit: ") + shown.join(" | ")));
        }
        // As wide as half the screen, or as the address where that is wider; not wider.
        const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
        const int addressWidth = QFontMetrics(font).horizontalAdvance(address + QLatin1Char('.'));
        QVERIFY2(labelWidth <= std::max(halfScreen, addressWidth) + 2,
                 qPrintable(QStringLiteral("%1 px for lines of at most %2").arg(labelWidth).arg(std::max(halfScreen, addressWidth))));
    }

    // Ctrl+C with nothing selected: the whole text, its lines as drawn, and nothing but plain
    // text; wherever the focus is in the box.
    void ctrlCCopiesTheWholeText_data()
    {
        QTest::addColumn<QString>("accessKey");
        QTest::addColumn<bool>("focusOnText");
        QTest::newRow("explanation") << "A" << false;
        QTest::newRow("information") << "I" << false;
        QTest::newRow("explanation, text focused") << "A" << true;
    }

    void ctrlCCopiesTheWholeText()
    {
        QFETCH(QString, accessKey);
        QFETCH(bool, focusOnText);
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        QList<DrawnLine> lines;
        QString focused;
        MessageBoxProbe probe(CloseBy::Escape, [&](QMessageBox& box) {
            if (focusOnText)
                textLabel(box)->setFocus();
            focused = box.focusWidget()->metaObject()->className();
            QTest::keyClick(box.focusWidget(), Qt::Key_C, Qt::ControlModifier);
            lines = drawnLines(*drawnText(box));
        });
        QTest::keyClick(form.get(), accessKey.at(0).toLatin1(), Qt::AltModifier);
        QVERIFY(probe.seen().appeared);
        QCOMPARE(focused, focusOnText ? QStringLiteral("QLabel") : QStringLiteral("QPushButton"));
        QCOMPARE(QGuiApplication::clipboard()->text(), asShown(lines));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    }

    // Selected with the mouse, copied from the context menu, whose texts are German; selected
    // with the keyboard, copied with Ctrl+C.
    void aSelectionIsCopied()
    {
        QString byKeyboard;
        QString byMouse;
        QString selectedByMouse;
        QStringList menu;
        bool tabbedToText = false;
        MessageBoxProbe probe(CloseBy::Enter, [&](QMessageBox& box) {
            QLabel* label = textLabel(box);
            const QPoint from(1, label->fontMetrics().height() / 2);
            const QPoint to(label->fontMetrics().horizontalAdvance(QStringLiteral("M\u00F6glichkeit 1 st")), from.y());
            // A drag: QTest's own mouse moves carry no pressed button.
            const auto mouse = [label](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
                QMouseEvent event(type, at, label->mapToGlobal(at), Qt::LeftButton, held, {});
                QApplication::sendEvent(label, &event);
            };
            mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
            mouse(QEvent::MouseMove, to, Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
            selectedByMouse = label->selectedText();
            QMenu* contextMenu = openContextMenu(*label);
            if (!contextMenu)
                return;
            menu = entries(*contextMenu);
            contextMenu->actions().first()->trigger();
            contextMenu->close();
            byMouse = QGuiApplication::clipboard()->text();
            // The click gave the text the focus; Tab goes on to OK and comes back.
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
            QWidget* text = box.focusWidget();
            tabbedToText = text == label;
            QTest::keyClick(text, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < 11; ++i)
                QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
            byKeyboard = QGuiApplication::clipboard()->text();
        });
        QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(probe.seen().appeared);
        QVERIFY(tabbedToText);
        QCOMPARE(byKeyboard, QStringLiteral("M\u00F6glichkeit"));
        QVERIFY2(selectedByMouse.startsWith(QStringLiteral("M\u00F6glichkeit 1")), qPrintable(selectedByMouse));
        QCOMPARE(byMouse, selectedByMouse);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
        // The copy and select-all entries of the toolkit's own text fields, German and with keys.
        QLineEdit field(QStringLiteral("Feld"));
        std::unique_ptr<QMenu> fieldMenu(field.createStandardContextMenu());
        QStringList fieldEntries;
        for (const QString& entry : entries(*fieldMenu))
            if (entry.startsWith(QStringLiteral("&Kopieren")) || entry.startsWith(QStringLiteral("Alles ausw")))
                fieldEntries << entry;
        QCOMPARE(fieldEntries.size(), 2);
        QCOMPARE(menu, fieldEntries);
    }

    // Markup and addresses stay text: nothing is bold, nothing is a link.
    void nothingBecomesMarkupOrALink()
    {
        const QString text = QStringLiteral("<b>fett</b> <a href=\"https://example.org\">Link</a> https://example.org");
        QString drawn;
        bool anchor = false;
        bool bold = false;
        Qt::TextInteractionFlags interaction;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QMessageBox& box) {
            QTextDocument* document = drawnText(box);
            drawn = document->toPlainText();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                    anchor |= fragment.fragment().charFormat().isAnchor();
                    bold |= fragment.fragment().charFormat().fontWeight() > QFont::Normal;
                }
            interaction = textLabel(box)->textInteractionFlags();
        });
        show(text.toStdString());
        QVERIFY(probe.seen().appeared);
        QCOMPARE(drawn.replace(QLatin1Char('\n'), QLatin1Char(' ')), text);  // perhaps wrapped, never parsed
        QVERIFY(!anchor);
        QVERIFY(!bold);
        QVERIFY(!(interaction & (Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard)));
    }

    // Whether the focus is on OK, as the box opens, or in the text after a click into it.
    void theKeysThatCloseTheBoxStillDo_data()
    {
        QTest::addColumn<CloseBy>("how");
        QTest::addColumn<bool>("focusOnText");
        QTest::newRow("Enter") << CloseBy::Enter << false;
        QTest::newRow("Space") << CloseBy::Space << false;
        QTest::newRow("Escape") << CloseBy::Escape << false;
        QTest::newRow("Enter, text focused") << CloseBy::Enter << true;
        QTest::newRow("Escape, text focused") << CloseBy::Escape << true;
    }

    void theKeysThatCloseTheBoxStillDo()
    {
        QFETCH(CloseBy, how);
        QFETCH(bool, focusOnText);
        QString focusedAtStart;
        MessageBoxProbe probe(how, [&](QMessageBox& box) {
            focusedAtStart = box.focusWidget() ? box.focusWidget()->metaObject()->className() : QString();
            if (focusOnText)
                QTest::mouseClick(textLabel(box), Qt::LeftButton, {}, QPoint(2, 2));
        });
        QTest::keyClick(form.get(), Qt::Key_I, Qt::AltModifier);  // returns once the box has closed
        QVERIFY(probe.seen().appeared);
        QCOMPARE(focusedAtStart, QStringLiteral("QPushButton"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Longer than any screen is wide: the box stays on the screen, and the word is broken
    // where the toolkit can, rather than run out of the box.
    void aWordWiderThanTheScreenKeepsTheBoxOnIt()
    {
        const QString address = kLongAddress + QStringLiteral("/") + kLongAddress.mid(8) + QStringLiteral("/")
                                + kLongAddress.mid(8);
        QRect boxGeometry;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QMessageBox& box) { boxGeometry = box.frameGeometry(); });
        show(explanationWith(address));
        QVERIFY(probe.seen().appeared);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(boxGeometry));
    }
};

MORVANE_TEST_MAIN(TestBoxText)
#include "test_box_text.moc"
