#pragma once
// A freshly built main window, shown and active, for each test.

#include "support/Deadline.h"
#include "uMorvane1.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <memory>

inline std::unique_ptr<TForm1> showForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get(), deadline::scaled(deadline::kReactionMs)))
        qWarning("main window did not become active");
    return form;
}

inline QString textOf(const TEdit& edit)
{
    return QString::fromLatin1(edit.Text().c_str());
}

inline void choose(TRadioGroup& group, int index)
{
    QRadioButton* item = group.Item(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
}
