#include "forms/MessageLines.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace {

constexpr QChar kBlank = QLatin1Char(' ');

int widestWord(const QStringList& lines, const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& line : lines)
        for (const QString& word : line.split(kBlank))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

int widestLine(const QStringList& lines, const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Fills each shown line with as many words as fit; the blank where a line wraps is not shown.
QString wrapAtBlanks(const QString& line, const QFontMetrics& metrics, int width)
{
    QString wrapped;
    QString shown;
    for (const QString& word : line.split(kBlank)) {
        const QString longer = shown.isNull() ? word : shown + kBlank + word;
        if (!shown.isNull() && metrics.horizontalAdvance(longer) > width) {
            wrapped += shown + kWrapped;
            shown = word;
        } else {
            shown = longer;
        }
    }
    return wrapped + shown;
}

// The toolkit's box grows no wider than this (Qt 6.4's own limit); past it, the box would cut
// its text instead of growing.
int widestBox(const QScreen& screen)
{
    const int available = screen.availableGeometry().width();
    return available <= 1024 ? available : std::min(available - 480, 1000);
}

} // namespace

void layOutMessageText(QMessageBox& box, QLabel& label, const QString& text)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const QFontMetrics metrics = label.fontMetrics();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int halfScreen = screen->geometry().width() / 2;
    // What the box needs beside its text (margins, the icon, the space between them): measured
    // with a text column wider than anything else in the box.
    const int probe = screen->geometry().width();
    label.setMinimumWidth(probe);
    box.layout()->activate();
    const int besideText = box.layout()->totalMinimumSize().width() - probe;
    // The window manager frames the box as it frames the window the box belongs to.
    const QWidget* owner = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    const int frame = owner ? owner->frameGeometry().width() - owner->width() : 0;
    const int widest = widestBox(*screen) - frame - besideText;
    const int slack = 1;  // absorbs rounding between measuring and drawing
    const int width = std::min(std::max(std::min(widestLine(lines, metrics), halfScreen), widestWord(lines, metrics)),
                               widest - slack);

    QStringList shown;
    for (const QString& line : lines)
        shown << wrapAtBlanks(line, metrics, width);
    label.setText(shown.join(QLatin1Char('\n')));
    label.setMinimumWidth(width + slack);
}
