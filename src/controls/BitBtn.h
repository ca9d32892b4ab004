#pragma once
// A push button whose kind brings a default caption and a modal result. Enter activates it only
// while it has the focus, its access key at once; it is never a default or cancel button.

#include "controls/Control.h"

#include <QPixmap>
#include <QPushButton>

#include <array>

class TBitBtn : public TControl<QPushButton> {
public:
    TBitBtn(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

    int Spacing() const { return m_spacing; }
    QPixmap Glyph() const; // its kind's image as it is now, greyed while disabled; none for a custom button

    TNotifyEvent OnClick;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void activate();

    morvane::TBitBtnKind m_kind;
    morvane::TModalResult m_modalResult;
    int m_spacing;
    mutable std::array<QPixmap, 2> m_glyphs; // greyed and normal, each decoded when first needed
};
