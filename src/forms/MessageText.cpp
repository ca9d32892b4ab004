#include "forms/MessageText.h"

#include "forms/Announcement.h"
#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar kBlank = QLatin1Char(' ');
constexpr QChar kLineFeed = QLatin1Char('\n');

qreal widest(const QStringList& pieces, const QFontMetricsF& metrics)
{
    qreal widest = 0;
    for (const QString& piece : pieces)
        widest = std::max(widest, metrics.horizontalAdvance(piece));
    return widest;
}

// The line with a line separator in place of each blank where it wraps: each shown line holds
// as many words as fit. One character for one, so that a place in the shown text is the same
// place in the message.
QString wrappedAtBlanks(const QString& line, const QFontMetricsF& metrics, qreal width)
{
    QString shown = line;
    qsizetype start = 0; // where the shown line being filled starts
    qsizetype last = -1; // the last blank before the word at hand
    for (qsizetype blank = line.indexOf(kBlank);; blank = line.indexOf(kBlank, blank + 1)) {
        const qsizetype end = blank < 0 ? line.size() : blank;
        if (last >= start && metrics.horizontalAdvance(line.mid(start, end - start)) > width) {
            shown[last] = QChar::LineSeparator;
            start = last + 1;
        }
        if (blank < 0)
            return shown;
        last = blank;
    }
}

// A word, for a double click: what stands between blanks, less the punctuation that opens or
// ends a sentence or a bracket round it; so an address is taken whole, without the full stop.
bool opensWord(QChar c)
{
    return QStringLiteral("(\"'\u201E\u201A\u00AB").contains(c);
}
bool endsWord(QChar c)
{
    return QStringLiteral(".,:;!?)\"'\u201C\u2018\u00BB").contains(c);
}

} // namespace

TMessageText::TMessageText(const QString& message, int widestLine, int room, QWidget* parent)
    : TTextDragSource(parent), m_message(message)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true); // reached with Tab, so the keyboard can select, and left with it
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Drawn as the box's own text, on the box's background.
    viewport()->setAutoFillBackground(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
    setPalette(colours);
    // The desktop's font for message boxes, given before the text so that it is laid out once.
    setFont(QApplication::font("QMessageBox"));
    document()->setDocumentMargin(0);

    const QFontMetricsF metrics(font());
    const QStringList lines = message.split(kLineFeed);
    QStringList words;
    for (const QString& line : lines)
        words << line.split(kBlank);
    const qreal width =
        std::min(std::max(std::min(widest(lines, metrics), qreal(widestLine)), widest(words, metrics)), qreal(room));
    QStringList shown;
    for (const QString& line : lines)
        shown << wrappedAtBlanks(line, metrics, width);
    setPlainText(shown.join(kLineFeed));

    // One pixel more each way absorbs rounding between measuring and drawing, and at a
    // fractional scale the rounding of the text's place to whole pixels of the screen, which
    // would otherwise cut the last row of a line's ink.
    const int slack = 1;
    const int textWidth = std::min(int(std::ceil(width)) + slack, room);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(textWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document()->setTextWidth(textWidth);
    setFixedSize(textWidth, int(std::ceil(document()->size().height())) + slack);
}

QMimeData* TMessageText::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    auto* data = new QMimeData;
    data->setText(m_message.mid(selection.selectionStart(), selection.selectionEnd() - selection.selectionStart()));
    return data;
}

// A screen reader hears that the copy was made: nothing else shows it.
void TMessageText::copyMessage()
{
    QMimeData* data = textCursor().hasSelection() ? createMimeDataFromSelection() : new QMimeData;
    if (!textCursor().hasSelection())
        data->setText(m_message);
    QGuiApplication::clipboard()->setMimeData(data);
    AnnounceText(*this, Texts::Kopiert);
}

void TMessageText::selectWholeMessage()
{
    selectAll();
    offerSelection();
}

void TMessageText::offerSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && textCursor().hasSelection())
        clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
}

void TMessageText::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        copyMessage();
    else if (event->matches(QKeySequence::SelectAll))
        selectWholeMessage();
    else
        QTextEdit::keyPressEvent(event);
}

void TMessageText::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    qsizetype start = cursorForPosition(event->position().toPoint()).position();
    qsizetype end = start;
    const auto inWord = [this](qsizetype at) { return m_message[at] != kBlank && m_message[at] != kLineFeed; };
    while (start > 0 && inWord(start - 1))
        --start;
    while (end < m_message.size() && inWord(end))
        ++end;
    while (start < end && opensWord(m_message[start]))
        ++start;
    while (end > start && endsWord(m_message[end - 1]))
        --end;
    if (start == end)
        return;
    QTextCursor word(document());
    word.setPosition(int(start));
    word.setPosition(int(end), QTextCursor::KeepAnchor);
    setTextCursor(word);
    offerSelection();
}

// As the toolkit's text fields offer them.
void TMessageText::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(toQString(Texts::Kopieren), this, &TMessageText::copyMessage)->setShortcut(QKeySequence::Copy);
    menu->addAction(toQString(Texts::AllesAuswaehlen), this, &TMessageText::selectWholeMessage)
        ->setShortcut(QKeySequence::SelectAll);
    menu->popup(event->globalPos());
}
