#include "forms/CodeLines.h"

#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QStringList>

namespace {

// Indentation is counted in blanks, as the code is written.
QString spokenLine(qsizetype index, const QString& line)
{
    const QString number = QString::number(index + 1);
    qsizetype blanks = 0;
    while (blanks < line.size() && line.at(blanks) == QLatin1Char(' '))
        ++blanks;
    const QString text = line.mid(blanks);
    if (blanks == 0)
        return toQString(Texts::ZeileNichtEingerueckt).arg(number, text);
    if (blanks == 1)
        return toQString(Texts::ZeileEineStelleEingerueckt).arg(number, text);
    static const QStringList words = toQString(Texts::StellenAlsWort).split(QLatin1Char('\r'));
    const qsizetype word = blanks - 2;
    const QString places = word < words.size() ? words.at(word) : QString::number(blanks);
    return toQString(Texts::ZeileEingerueckt).arg(number, places, text);
}

} // namespace

QString spokenCodeLines(const QString& code)
{
    QStringList spoken;
    const QStringList lines = code.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i)
        spoken << spokenLine(i, lines.at(i));
    return spoken.join(toQString(Texts::ZeilenTrenner));
}
