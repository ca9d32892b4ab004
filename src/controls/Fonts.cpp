#include "controls/Fonts.h"

#include "controls/Scaler.h"

#include <QColor>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>

using namespace morvane;

namespace {

// The first name is the one the design asks for; the others have the same advance widths
// (or, for the base font, the same text height) on a Linux desktop.
const QStringList& families(TFontFace face)
{
    static const QStringList arial{"Arial", "Liberation Sans", "Arimo"};
    static const QStringList courier{"Courier New", "Liberation Mono", "Cousine"};
    static const QStringList sansSerif{"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans"};
    switch (face) {
    case TFontFace::Arial: return arial;
    case TFontFace::CourierNew: return courier;
    case TFontFace::MSSansSerif: return sansSerif;
    }
    return arial;
}

// A face's first family that is installed here, looked up once in the list of installed
// families: a font asked for by a family that is not installed sends the font database through
// its fallbacks for every font built, and asking the database family by family resolves
// aliases each time.
const QString& installedFamily(TFontFace face)
{
    static std::array<QString, 3> resolved;
    QString& family = resolved[static_cast<std::size_t>(face)];
    if (family.isEmpty()) {
        static const QStringList installed = QFontDatabase::families();
        const QStringList& candidates = families(face);
        const auto found = std::find_if(candidates.begin(), candidates.end(), [](const QString& name) {
            return installed.contains(name, Qt::CaseInsensitive);
        });
        family = found != candidates.end() ? *found : candidates.first();
    }
    return family;
}

QColor fixedColor(TColor color)
{
    switch (color) {
    case TColor::Black: return QColor(0, 0, 0);
    case TColor::Navy: return QColor(0, 0, 128);
    case TColor::Green: return QColor(0, 128, 0);
    case TColor::Red: return QColor(255, 0, 0);
    default: return QColor();
    }
}

} // namespace

QFont makeFont(TFontFace face, int pixelHeight)
{
    QFont font;
    font.setFamily(installedFamily(face));
    font.setStyleHint(face == TFontFace::CourierNew ? QFont::TypeWriter : QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    // Full hinting snaps the fixed pitch to whole pixels: 7 px a character at 11 px, as designed.
    if (face == TFontFace::CourierNew)
        font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont makeFont(const TFontDef& def, const TScaler& scale)
{
    QFont font = makeFont(def.Face, scale(def.Height));
    font.setBold(def.Bold);
    return font;
}

void applyTextColor(QWidget& widget, TColor color)
{
    const QColor fixed = fixedColor(color);
    if (!fixed.isValid())
        return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, fixed);
    palette.setColor(QPalette::Text, fixed);
    palette.setColor(QPalette::ButtonText, fixed);
    widget.setPalette(palette);
}

void applyBackground(QWidget& widget, QPalette::ColorRole role, TColor color)
{
    if (color != TColor::BtnFace && color != TColor::Window)
        return;
    QPalette palette = widget.palette();
    palette.setColor(role, palette.color(color == TColor::BtnFace ? QPalette::Window : QPalette::Base));
    widget.setPalette(palette);
}
