#include "controls/BitBtn.h"

#include "artwork_paths.h"
#include "artwork_pixels.h"
#include "controls/Edge.h"
#include "controls/Events.h"
#include "controls/HostWindow.h"
#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QKeyEvent>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

using namespace morvane;

namespace {

struct KindTraits {
    std::string_view caption;
    TModalResult modalResult;
    const char* glyph;
};

KindTraits traitsOf(TBitBtnKind kind)
{
    switch (kind) {
    case TBitBtnKind::Retry: return {Texts::KindRetry, TModalResult::Retry, artwork::retryGlyphPixels};
    case TBitBtnKind::Ignore: return {Texts::KindIgnore, TModalResult::Ignore, artwork::ignoreGlyphPixels};
    case TBitBtnKind::Help: return {Texts::KindHelp, TModalResult::None, artwork::helpGlyphPixels};
    case TBitBtnKind::Close: return {Texts::KindClose, TModalResult::None, artwork::closeGlyphPixels};
    case TBitBtnKind::Custom: break;
    }
    return {{}, TModalResult::None, nullptr};
}

constexpr int kGlyphSize = 18;

// A kind's glyph holds the normal image and, beside it, the greyed one for a disabled button;
// their olive background was made transparent when the program was built.
QPixmap loadGlyph(const char* resource, bool enabled)
{
    const QImage both = pixelsFromResource(resource);
    if (both.isNull())
        return {};
    return QPixmap::fromImage(both.copy(enabled ? 0 : kGlyphSize, 0, kGlyphSize, kGlyphSize));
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

QPixmap TBitBtn::Glyph() const
{
    const char* resource = traitsOf(m_kind).glyph;
    if (!resource)
        return {};
    QPixmap& glyph = m_glyphs[isEnabled() ? 1 : 0];
    if (glyph.isNull())
        glyph = loadGlyph(resource, isEnabled());
    return glyph;
}

// Glyph, spacing and caption make one block, centred across the button; each is centred
// vertically. Held down, the block moves one pixel right and down.
void TBitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPixmap glyph = Glyph();
    const QString caption = text();
    const int captionWidth = fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
    const int glyphWidth = glyph.isNull() ? 0 : kGlyphSize;
    const int gap = glyph.isNull() || caption.isEmpty() ? 0 : m_spacing;
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    const int left = (width() - (glyphWidth + gap + captionWidth)) / 2 + shift.x();
    if (!glyph.isNull())
        EdgePainter(painter).drawArt(QRect(left, (height() - kGlyphSize) / 2 + shift.y(), kGlyphSize, kGlyphSize),
                                     glyph);
    const QRect captionRect(left + glyphWidth + gap, shift.y(), captionWidth, height());
    style()->drawItemText(&painter, captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), caption, QPalette::ButtonText);
}

// The close kind closes its window instead of running the handler. The other kinds hand their
// modal result to the window, which ignores it unless shown modally, then run the handler.
// No help context exists here, so the help kind never diverts to a help system.
void TBitBtn::activate()
{
    auto* host = dynamic_cast<THostWindow*>(window());
    if (m_kind == TBitBtnKind::Close) {
        if (host)
            host->Close();
        return;
    }
    if (host)
        host->SetModalResult(m_modalResult);
    fire(OnClick, this);
}

// QAbstractButton answers an unambiguous access key with animateClick(), a click some 100 ms
// later (its event(), still so in Qt 6.4.2: behaviour, not a bug with a fix); an access key acts
// at once here, and leaves the focus where it is.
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
