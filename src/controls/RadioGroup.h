#pragma once
// A captioned frame with one radio button per item, laid out in equal columns. ItemIndex is the
// selected item (-1: none). OnClick fires once for each change of the selection by the user,
// never for a click on the selected item nor for the selection the definition sets.

#include "controls/Control.h"

#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public TControl<QGroupBox> {
public:
    TRadioGroup(QWidget* parent, const TControlSettings& settings, const TScaler& scale);

    int ItemIndex() const;
    QString Caption() const { return m_caption; }
    QRadioButton* Item(int index) const;

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrangeItems();
    void selectionChanged(int index);

    // Kept out of the toolkit's title: a titled group is every item's label for screen readers,
    // and Orca says the group's name twice, as the container entered and as the item's label.
    QString m_caption;
    QButtonGroup* m_items;
    int m_columns;
};
