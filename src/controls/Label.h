#pragma once
// Static text on the window's background, drawn from the top of its rectangle, never as markup.
// A label that wraps lays its text out once, for its height and for every paint.

#include "controls/Control.h"

#include <QLabel>
#include <QTextLayout>

#include <memory>

class TLabel : public TControl<QLabel> {
public:
    TLabel(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int layOutWrapped(Qt::Alignment alignment);

    std::unique_ptr<QTextLayout> m_wrapped;
};
