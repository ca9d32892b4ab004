#include "platform/AnsiQt.h"

#include "texts/Ansi.h"

#include <algorithm>

QString toQString(std::string_view ansiText)
{
    QString out;
    out.reserve(static_cast<qsizetype>(ansiText.size()));
    for (const char c : ansiText) {
        const auto byte = static_cast<unsigned char>(c);
        out.append(QChar(byte >= 0x80 && byte < 0xA0 ? kCp1252HighHalf[byte - 0x80] : char16_t(byte)));
    }
    return out;
}

std::string toAnsi(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        const auto* hit = std::find(kCp1252HighHalf.begin(), kCp1252HighHalf.end(), u);
        out.push_back(hit == kCp1252HighHalf.end() ? '?' : static_cast<char>(0x80 + (hit - kCp1252HighHalf.begin())));
    }
    return out;
}
