#include "forms/Dialogs.h"

#include "forms/Form.h"
#include "forms/MessageCopy.h"
#include "forms/MessageLines.h"
#include "platform/AnsiQt.h"
#include "platform/ScreenCentring.h"
#include "platform/x11/DesktopHints.h"
#include "texts/Texts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {

// The toolkit's box centres on its parent, caps its text at about 500 pixels and puts OK at
// the right with an icon; this one is centred on the screen, lets a line grow to half the
// screen's width before it wraps at a blank, and centres its one plain OK button.
class TMessageForm : public QMessageBox {
public:
    TMessageForm(const QString& text, TMsgDlgType type, QWidget* parent)
        : QMessageBox(type == mtError ? QMessageBox::Critical : QMessageBox::Information,
                      toQString(type == mtError ? std::string_view(Texts::ErrorTitle) : std::string_view(Texts::MessageTitle)),
                      text, QMessageBox::NoButton, parent)
    {
        setTextFormat(Qt::PlainText);
        // A fixed box: a title and a close button, nothing to minimise or maximise.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        const QStyle::StandardPixmap icon =
            type == mtError ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
        setIconPixmap(style()->standardIcon(icon, nullptr, this).pixmap(32, 32));
        QPushButton* ok = addButton(toQString(Texts::Ok), QMessageBox::AcceptRole);
        ok->setIcon(QIcon());
        setDefaultButton(ok);
        setEscapeButton(ok);
        if (auto* buttons = findChild<QDialogButtonBox*>())
            buttons->setCenterButtons(true);
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            layOutMessageText(*this, *label, text);
            makeMessageTextCopyable(*this, *label);
        }
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);  // gives the box its size
        publishMessageBoxBorder(*this);  // before the window maps, after the toolkit's own hints
        centreOnScreen(*this);
    }
};

// The box belongs to the window it came from: the active one, or else the program's own window
// (where no window manager runs, no window is ever active).
QWidget* owningWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (dynamic_cast<TForm*>(window) && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

TModalResult MessageDlg(std::string_view ansiText, TMsgDlgType type, std::initializer_list<TMsgDlgBtn>,
                        [[maybe_unused]] int helpContext)
{
    Q_ASSERT(helpContext == 0);
    QWidget* owner = owningWindow();
    // Lines are kept with a lone CR between them; the box breaks lines at line feeds.
    TMessageForm box(toQString(ansiText).replace(QLatin1Char('\r'), QLatin1Char('\n')), type, owner);
    box.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();  // back to the window it came from, its focus where it was
    return mrOk;
}
