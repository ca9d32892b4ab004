#include "controls/BitBtn.h"

#include "controls/Events.h"
#include "controls/Form.h"
#include "texts/AnsiQt.h"
#include "texts/Texts.h"

#include <QKeyEvent>
#include <QShortcutEvent>

namespace {

struct KindTraits {
    std::string_view caption;
    TModalResult modalResult;
};

KindTraits traitsOf(TBitBtnKind kind)
{
    switch (kind) {
    case bkRetry: return {Texts::KindRetry, mrRetry};
    case bkIgnore: return {Texts::KindIgnore, mrIgnore};
    case bkHelp: return {Texts::KindHelp, mrNone};
    case bkClose: return {Texts::KindClose, mrNone};
    case bkCustom: break;
    }
    return {{}, mrNone};
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent, const TControlSettings& settings, const TScaler& scale)
    : TControl(parent, settings, scale),
      m_kind(settings.Kind),
      m_modalResult(traitsOf(settings.Kind).modalResult),
      m_spacing(scale(settings.Spacing))
{
    setAutoDefault(false);
    setDefault(false);
    setText(toQString(settings.Caption.empty() ? traitsOf(settings.Kind).caption : settings.Caption));
    connect(this, &QPushButton::clicked, this, &TBitBtn::activate);
}

// The close kind closes its window instead of running the handler. The other kinds hand their
// modal result to the window, which ignores it unless shown modally, then run the handler.
// No help context exists here, so the help kind never diverts to a help system.
void TBitBtn::activate()
{
    auto* form = dynamic_cast<TForm*>(window());
    if (m_kind == bkClose) {
        if (form)
            form->Close();
        return;
    }
    if (form)
        form->SetModalResult(m_modalResult);
    fire(OnClick, this);
}

// The toolkit delays a mnemonic's click by an animation; an access key acts at once, and
// leaves the focus where it is.
bool TBitBtn::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

// Outside a dialog the toolkit ignores Enter on a focused button.
void TBitBtn::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
