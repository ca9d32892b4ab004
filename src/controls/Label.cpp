#include "controls/Label.h"

#include "texts/AnsiQt.h"

#include <QGuiApplication>

TLabel::TLabel(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale)
{
    setTextFormat(Qt::PlainText);
    // Right-to-left reading only where the desktop runs right to left; the alignment stays.
    if (settings.RightToLeftReading && QGuiApplication::isRightToLeft())
        setLayoutDirection(Qt::RightToLeft);
    setAlignment(toQtAlignment(settings.Alignment) | Qt::AlignAbsolute | Qt::AlignTop);
    setWordWrap(settings.WordWrap);
    setText(toQString(settings.Caption));
    if (settings.AutoSize)
        resize(settings.WordWrap ? QSize(width(), heightForWidth(width())) : sizeHint());
}
