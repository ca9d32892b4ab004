#pragma once
// Scales design pixels (96 dpi) in proportion to the base font's text height on this screen.

#include "controls/Types.h"

#include <QRect>

class TScaler {
public:
    constexpr TScaler(int actualTextHeight, int designTextHeight)
        : m_actual(actualTextHeight), m_design(designTextHeight)
    {
    }

    // Rounds half up, as the design tools that produced the layout did.
    constexpr int operator()(int designPixels) const { return (designPixels * m_actual + m_design / 2) / m_design; }
    QRect rect(const TBounds& b) const
    {
        return QRect((*this)(b.Left), (*this)(b.Top), (*this)(b.Width), (*this)(b.Height));
    }
    constexpr bool isIdentity() const { return m_actual == m_design; }

private:
    int m_actual;
    int m_design;
};
