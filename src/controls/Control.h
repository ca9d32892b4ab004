#pragma once
// What every control kind shares: it is built from its row of the window definition, and it
// is visible or hidden in its own right (not only because its window is).
//
// A control's program-facing interface is the definition's: Visible here, Text on the edit,
// ItemIndex on the radio group. The toolkit's setters of the same meaning are not offered beside
// them; the toolkit itself still reaches them through its own widget types.

#include "controls/Fonts.h"
#include "controls/Scaler.h"
#include "controls/Types.h"

#include <QWidget>

template <class QtWidget>
class TControl : public QtWidget {
public:
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { QtWidget::setVisible(visible); }

protected:
    using QtWidget::hide;
    using QtWidget::setHidden;
    using QtWidget::setVisible;
    using QtWidget::show;

    // The font comes first, so that a kind's text is laid out once, in its own font. Its name
    // for screen readers and whether it starts hidden come from the window definition once the
    // control is complete.
    TControl(QWidget* parent, const TControlSettings& settings, const TScaler& scale) : QtWidget(parent)
    {
        if (settings.Font) {
            this->setFont(makeFont(*settings.Font, scale));
            applyTextColor(*this, settings.Font->Color);
        }
        this->setGeometry(scale.rect(settings.Bounds));
    }
};
