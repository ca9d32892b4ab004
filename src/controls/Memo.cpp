#include "controls/Memo.h"

#include "platform/AnsiQt.h"

#include <QTextOption>

TMemo::TMemo(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    applyBackground(*this, QPalette::Base, settings.Color);

    QTextOption option = document()->defaultTextOption();
    option.setAlignment(toQtAlignment(settings.Alignment));
    option.setWrapMode(QTextOption::WordWrap);
    document()->setDefaultTextOption(option);

    // Lines are kept with a lone CR between them; the text box knows line feeds.
    setPlainText(toQString(settings.Caption).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}
