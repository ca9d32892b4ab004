#pragma once
// A push button whose kind brings a default caption and a modal result. Enter activates it only
// while it has the focus, its access key at once; it is never a default or cancel button.

#include "controls/Control.h"

#include <QPixmap>
#include <QPushButton>

class TBitBtn : public TControl<QPushButton> {
public:
    TBitBtn(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

    int Spacing() const { return m_spacing; }
    QPixmap Glyph() const;  // its kind's image, none for a custom button

    TNotifyEvent OnClick;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void activate();

    TBitBtnKind m_kind;
    TModalResult m_modalResult;
    int m_spacing;
    mutable QPixmap m_glyph;  // decoded when first painted
};
