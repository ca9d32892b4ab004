// What a message box does with its text. Its text is the message: screen readers, the
// clipboard and the selection get the message's own lines, however the box wraps them. Lines wrap
// at blanks only, so that an address stays whole where it is drawn, and the box grows to hold a
// long one within the screen; every line is drawn whole inside the box; a double click takes an
// address whole; the keys that close the box still close it. Run on three screens at four scales.
#include "forms/Dialogs.h"
#include "platform/AnsiQt.h"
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
#include <QPainter>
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

QStringList storedLines(std::string_view text)
{
    return toQString(text).split(QLatin1Char('\r'));
}

// The message as the box should hand it on: its own lines, joined by line feeds.
QString message(std::string_view text)
{
    return storedLines(text).join(QLatin1Char('\n'));
}

std::string_view textOpenedBy(const QString& accessKey)
{
    return accessKey == QLatin1String("A") ? std::string_view(Texts::Erklaerung)
                                           : std::string_view(Texts::Informationen);
}

// What is selected in the box's text, as a screen reader reads it.
QString selected(QWidget& box)
{
    QAccessibleTextInterface* text = boxTextObject(box)->textInterface();
    if (text->selectionCount() == 0)
        return {};
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    return text->text(start, end);
}

// Where the character at `offset` of the box's text is drawn, in the box.
QPoint characterAt(QWidget& box, int offset)
{
    const QRect character = boxTextObject(box)->textInterface()->characterRect(offset);
    return box.mapFromGlobal(character.center());
}

// A mouse event where the user's pointer would meet the box: at `at`, in the box.
void mouseOn(QWidget& box, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QWidget* under = box.childAt(at);
    const QPoint local = under->mapFrom(&box, at);
    QMouseEvent event(type, local, under->mapToGlobal(local), Qt::LeftButton, held, {});
    QApplication::sendEvent(under, &event);
}

// Each line the box draws, with where it starts in the document.
struct DrawnLine {
    QString text;
    qreal width;
    bool endsParagraph;
};

QList<DrawnLine> drawnLines(QTextDocument& document)
{
    document.documentLayout(); // lays the document out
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

// The context menu of the box's text, as a right click opens it.
QMenu* openContextMenu(QWidget& text)
{
    QTest::mouseClick(text.window()->windowHandle(), Qt::RightButton, {}, text.mapTo(text.window(), QPoint(2, 2)));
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
    static void show(const std::string& text)
    {
        MessageDlg(text, morvane::TMsgDlgType::Information, {morvane::TMsgDlgBtn::OK}, 0);
    }

    static void boxRows()
    {
        QTest::addColumn<QString>("accessKey");
        QTest::newRow("explanation") << "A";
        QTest::newRow("information") << "I";
    }

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    // Every character of the address on one drawn line, the line inside the text, the box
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
        int textWidth = 0;
        QFont font;
        QRect boxGeometry;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QDialog& box) {
            if (QTextDocument* document = drawnText(box))
                lines = drawnLines(*document);
            textWidth = boxTextWidget(box)->contentsRect().width();
            font = boxTextWidget(box)->font();
            boxGeometry = box.frameGeometry();
        });
        show(explanationWith(address));
        QVERIFY(probe.seen().appeared);
        QVERIFY2(!lines.isEmpty(), "the box's text is not drawn from a document");

        QStringList shown;
        for (const DrawnLine& line : lines)
            shown << line.text;
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        const int addressWidth = QFontMetrics(font).horizontalAdvance(address + QLatin1Char('.'));
        // On a screen narrower than the address and what the box needs beside it, no line can
        // hold the address: then it is broken where the toolkit can, and the box stays on the
        // screen.
        const bool addressFits = addressWidth <= workArea.width() - (boxGeometry.width() - textWidth);
        const auto holding = std::find_if(lines.begin(), lines.end(),
                                          [&](const DrawnLine& line) { return line.text.contains(address); });
        QVERIFY2(holding != lines.end() || !addressFits,
                 qPrintable(QStringLiteral("the address is split: ") + shown.join(" | ")));
        QVERIFY2(boxGeometry.width() > 0 && boxGeometry.left() >= workArea.left()
                     && boxGeometry.right() <= workArea.right()
                     && (boxGeometry.height() > workArea.height() || workArea.contains(boxGeometry)),
                 qPrintable(QStringLiteral("the box lies at %1,%2 %3x%4")
                                .arg(boxGeometry.x())
                                .arg(boxGeometry.y())
                                .arg(boxGeometry.width())
                                .arg(boxGeometry.height())));
        // Wrapped only where the box broke a line at a blank, never by the toolkit's own rules
        // (but for an address wider than the screen allows).
        for (const DrawnLine& line : lines) {
            QVERIFY2(line.width <= textWidth, qPrintable(QStringLiteral("cut off: ") + line.text));
            QVERIFY2(line.endsParagraph || line.text.endsWith(QChar::LineSeparator)
                         || (!addressFits && address.contains(line.text)),
                     qPrintable(QStringLiteral("broken by the toolkit: ") + shown.join(" | ")));
        }
        // As wide as half the screen, or as the address where that is wider; not wider.
        const int halfScreen = QGuiApplication::primaryScreen()->geometry().width() / 2;
        QVERIFY2(textWidth <= std::max(halfScreen, addressWidth) + 2,
                 qPrintable(QStringLiteral("%1 px for lines of at most %2")
                                .arg(textWidth)
                                .arg(std::max(halfScreen, addressWidth))));
    }

    // What a screen reader reads and what the clipboard gets is the message's own lines, however
    // the box wraps them: the whole text, Ctrl+C with nothing selected, Ctrl+A on OK and Ctrl+C,
    // and a selection of one line that the box shows wrapped.
    void theTextIsTheMessage_data() { boxRows(); }

    void theTextIsTheMessage()
    {
        QFETCH(QString, accessKey);
        const QString expected = message(textOpenedBy(accessKey));
        const QStringList lines = storedLines(textOpenedBy(accessKey));
        const qsizetype longest =
            std::max_element(lines.begin(), lines.end(),
                             [](const QString& a, const QString& b) { return a.size() < b.size(); })
            - lines.begin();
        const int longestStart = int(QStringList(lines.mid(0, longest)).join(QLatin1Char('\n')).size() + (longest > 0));
        QString read;
        QString readByOffsets;
        QString wholeCopied;
        QString selectedAll;
        QString allCopied;
        QString lineCopied;
        int drawnLineCount = 0;
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        MessageBoxProbe probe(CloseBy::Escape, [&](QDialog& box) {
            QAccessibleInterface* object = boxTextObject(box);
            read = object->text(QAccessible::Name);
            readByOffsets = object->textInterface()->text(0, object->textInterface()->characterCount());
            drawnLineCount = int(drawnLines(*drawnText(box)).size());
            QTest::keyClick(box.focusWidget(), Qt::Key_C, Qt::ControlModifier);
            wholeCopied = QGuiApplication::clipboard()->text();
            QTest::keyClick(boxButton(box), Qt::Key_A, Qt::ControlModifier);
            selectedAll = selected(box);
            QTest::keyClick(box.focusWidget(), Qt::Key_C, Qt::ControlModifier);
            allCopied = QGuiApplication::clipboard()->text();
            object->textInterface()->setSelection(0, longestStart, longestStart + int(lines[longest].size()));
            QTest::keyClick(box.focusWidget(), Qt::Key_C, Qt::ControlModifier);
            lineCopied = QGuiApplication::clipboard()->text();
        });
        QTest::keyClick(form.get(), accessKey.at(0).toLatin1(), Qt::AltModifier);
        QVERIFY(probe.seen().appeared);
        QCOMPARE(read, expected);
        QCOMPARE(readByOffsets, expected);
        QCOMPARE(wholeCopied, expected);
        QCOMPARE(selectedAll, expected);
        QCOMPARE(allCopied, expected);
        QCOMPARE(lineCopied, lines[longest]);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
        QVERIFY2(drawnLineCount >= lines.size(), qPrintable(QString::number(drawnLineCount)));
    }

    // Every line drawn whole inside the box: the text drawn without any clip inks nothing
    // outside the place the box gives it, and that place lies inside the box.
    void everyLineIsInkedWhole_data() { boxRows(); }

    void everyLineIsInkedWhole()
    {
        QFETCH(QString, accessKey);
        QImage unclipped;
        QRectF place;
        QRect boxArea;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QDialog& box) {
            QWidget* text = boxTextWidget(box);
            QTextDocument* document = drawnText(box);
            const qreal ratio = box.devicePixelRatioF();
            boxArea = box.rect();
            const QWidget* surface = text->childAt(0, 0) ? text->childAt(0, 0) : text; // where it draws
            place = QRectF(surface->mapTo(&box, QPoint()), surface->size());
            // Room below and right of the box for ink that would run out of it.
            unclipped = QImage((box.size() * 2) * ratio, QImage::Format_ARGB32_Premultiplied);
            unclipped.setDevicePixelRatio(ratio);
            unclipped.fill(Qt::transparent);
            QPainter painter(&unclipped);
            painter.translate(place.topLeft());
            document->drawContents(&painter);
        });
        QTest::keyClick(form.get(), accessKey.at(0).toLatin1(), Qt::AltModifier);
        QVERIFY(probe.seen().appeared);
        QVERIFY2(QRectF(boxArea).contains(place), "the text lies outside the box");
        const qreal ratio = unclipped.devicePixelRatio();
        const QRectF inDevicePixels(place.topLeft() * ratio, place.size() * ratio);
        int inked = 0;
        for (int y = 0; y < unclipped.height(); ++y)
            for (int x = 0; x < unclipped.width(); ++x) {
                if (qAlpha(unclipped.pixel(x, y)) == 0)
                    continue;
                ++inked;
                QVERIFY2(inDevicePixels.contains(QPointF(x + 0.5, y + 0.5)),
                         qPrintable(QStringLiteral("ink at %1,%2 outside the text's %3,%4 %5x%6 (device pixels)")
                                        .arg(x)
                                        .arg(y)
                                        .arg(inDevicePixels.x())
                                        .arg(inDevicePixels.y())
                                        .arg(inDevicePixels.width())
                                        .arg(inDevicePixels.height())));
            }
        QVERIFY(inked > 0);
    }

    // Ctrl+C with nothing selected: the whole message and nothing but plain text; wherever the
    // focus is in the box.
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
        bool focusWhereMeant = false;
        MessageBoxProbe probe(CloseBy::Escape, [&](QDialog& box) {
            if (focusOnText)
                boxTextWidget(box)->setFocus();
            focusWhereMeant = box.focusWidget() == (focusOnText ? boxTextWidget(box) : boxButton(box));
            QTest::keyClick(box.focusWidget(), Qt::Key_C, Qt::ControlModifier);
        });
        QTest::keyClick(form.get(), accessKey.at(0).toLatin1(), Qt::AltModifier);
        QVERIFY(probe.seen().appeared);
        QVERIFY(focusWhereMeant);
        QCOMPARE(QGuiApplication::clipboard()->text(), message(textOpenedBy(accessKey)));
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    }

    // Selected with the mouse, copied from the context menu, whose texts are German; selected
    // with the keyboard, copied with Ctrl+C; everything selected from the menu.
    void aSelectionIsCopied()
    {
        QString byKeyboard;
        QString byMouse;
        QString selectedByMouse;
        QString selectedByMenu;
        QStringList menu;
        bool tabbedToText = false;
        MessageBoxProbe probe(CloseBy::Enter, [&](QDialog& box) {
            QWidget* text = boxTextWidget(box);
            const QPoint from = characterAt(box, 0) - QPoint(text->fontMetrics().averageCharWidth() / 2, 0);
            const QPoint to = characterAt(box, int(QStringLiteral("M\u00F6glichkeit 1 s").size()));
            // A drag, through the box's window as the user's pointer comes: the toolkit knows the
            // button is down while the pointer moves, as the text takes a move only then.
            QWindow* window = box.windowHandle();
            QTest::mousePress(window, Qt::LeftButton, {}, from);
            QTest::mouseMove(window, to);
            QTest::mouseRelease(window, Qt::LeftButton, {}, to);
            selectedByMouse = selected(box);
            QMenu* contextMenu = openContextMenu(*text);
            if (!contextMenu)
                return;
            menu = entries(*contextMenu);
            contextMenu->actions().first()->trigger();
            contextMenu->close();
            byMouse = QGuiApplication::clipboard()->text();
            // The click gave the text the focus; Tab goes on to OK and comes back.
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
            QTest::keyClick(box.focusWidget(), Qt::Key_Tab);
            QWidget* focused = box.focusWidget();
            tabbedToText = focused == text;
            QTest::keyClick(focused, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < 11; ++i)
                QTest::keyClick(focused, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
            byKeyboard = QGuiApplication::clipboard()->text();
            if (QMenu* again = openContextMenu(*text)) {
                again->actions().last()->trigger();
                again->close();
                selectedByMenu = selected(box);
            }
        });
        QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
        QVERIFY(probe.seen().appeared);
        QVERIFY(tabbedToText);
        QCOMPARE(byKeyboard, QStringLiteral("M\u00F6glichkeit"));
        QVERIFY2(selectedByMouse.startsWith(QStringLiteral("M\u00F6glichkeit 1")), qPrintable(selectedByMouse));
        QCOMPARE(byMouse, selectedByMouse);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
        QCOMPARE(selectedByMenu, message(Texts::Erklaerung));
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

    // A double click on an address takes it whole, without the full stop that ends the
    // sentence; on a word, the word.
    void aDoubleClickTakesAWordBetweenBlanks_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("clickedOn");
        QTest::addColumn<QString>("taken");
        QTest::newRow("built-in address") << kDefaultAddress << "wikipedia" << kDefaultAddress;
        QTest::newRow("its end") << kDefaultAddress << "Verzweigung" << kDefaultAddress;
        QTest::newRow("long school address") << kLongAddress << "klasse" << kLongAddress;
        QTest::newRow("a word before a colon") << kDefaultAddress << "stimmt:"
                                               << "stimmt";
        QTest::newRow("a word with a slash") << kDefaultAddress << "begin/end"
                                             << "begin/end";
    }

    void aDoubleClickTakesAWordBetweenBlanks()
    {
        QFETCH(QString, address);
        QFETCH(QString, clickedOn);
        QFETCH(QString, taken);
        const std::string text = explanationWith(address);
        const int offset = int(toQString(text).indexOf(clickedOn)) + 2;
        QString selection;
        MessageBoxProbe probe(CloseBy::Escape, [&](QDialog& box) {
            const QPoint at = characterAt(box, offset);
            mouseOn(box, QEvent::MouseButtonPress, at, Qt::LeftButton);
            mouseOn(box, QEvent::MouseButtonRelease, at, Qt::NoButton);
            mouseOn(box, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
            mouseOn(box, QEvent::MouseButtonRelease, at, Qt::NoButton);
            selection = selected(box);
        });
        show(text);
        QVERIFY(probe.seen().appeared);
        QCOMPARE(selection, taken);
    }

    // Markup and addresses stay text: nothing is bold, nothing is a link.
    void nothingBecomesMarkupOrALink()
    {
        const QString text = QStringLiteral("<b>fett</b> <a href=\"https://example.org\">Link</a> https://example.org");
        QString drawn;
        bool anchor = false;
        bool bold = false;
        Qt::TextInteractionFlags interaction;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QDialog& box) {
            QTextDocument* document = drawnText(box);
            drawn = document->toPlainText();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
                for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                    anchor |= fragment.fragment().charFormat().isAnchor();
                    bold |= fragment.fragment().charFormat().fontWeight() > QFont::Normal;
                }
            interaction = boxTextWidget(box)->property("textInteractionFlags").value<Qt::TextInteractionFlags>();
        });
        show(text.toStdString());
        QVERIFY(probe.seen().appeared);
        QCOMPARE(drawn.replace(QLatin1Char('\n'), QLatin1Char(' ')), text); // perhaps wrapped, never parsed
        QCOMPARE(probe.seen().text, text);
        QVERIFY(!anchor);
        QVERIFY(!bold);
        QVERIFY(interaction & Qt::TextSelectableByMouse);
        QVERIFY(!(interaction & (Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard | Qt::TextEditable)));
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
        bool okFocusedAtStart = false;
        bool textFocused = false;
        MessageBoxProbe probe(how, [&](QDialog& box) {
            okFocusedAtStart = box.focusWidget() && box.focusWidget() == boxButton(box);
            if (focusOnText) {
                QWidget* text = boxTextWidget(box);
                QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, text->mapTo(&box, QPoint(2, 2)));
                textFocused = box.focusWidget() == text;
            }
        });
        QTest::keyClick(form.get(), Qt::Key_I, Qt::AltModifier); // returns once the box has closed
        QVERIFY(probe.seen().appeared);
        QVERIFY(okFocusedAtStart);
        QCOMPARE(textFocused, focusOnText);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Longer than any screen is wide: the box stays on the screen, and the word is broken
    // where the toolkit can, rather than run out of the box.
    void aWordWiderThanTheScreenKeepsTheBoxOnIt()
    {
        const QString address =
            kLongAddress + QStringLiteral("/") + kLongAddress.mid(8) + QStringLiteral("/") + kLongAddress.mid(8);
        QRect boxGeometry;
        QRect clientGeometry;
        MessageBoxProbe probe(CloseBy::OkButton, [&](QDialog& box) {
            boxGeometry = box.frameGeometry();
            clientGeometry = box.geometry();
        });
        show(explanationWith(address));
        QVERIFY(probe.seen().appeared);
        // Across; and down, unless the text is taller than the screen (800 x 600 at twice the
        // size): then its top edge is at the screen's (the frame's where the platform tells it).
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(boxGeometry.left() >= workArea.left() && boxGeometry.right() <= workArea.right());
        QVERIFY2(boxGeometry.height() > workArea.height()
                     ? (boxGeometry.top() == workArea.top() || clientGeometry.top() == workArea.top())
                     : workArea.contains(boxGeometry),
                 qPrintable(QStringLiteral("the box lies at %1,%2 %3x%4")
                                .arg(boxGeometry.x())
                                .arg(boxGeometry.y())
                                .arg(boxGeometry.width())
                                .arg(boxGeometry.height())));
    }
};

MORVANE_TEST_MAIN(TestBoxText)
#include "test_box_text.moc"
