#include "forms/Description.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>

namespace {

// Follows its texts being shown and hidden; it goes with the first of them.
class Description : public QObject {
public:
    Description(QWidget& control, std::vector<QLabel*> texts, QString own)
        : QObject(texts.front()), m_control(&control), m_texts(std::move(texts)), m_own(std::move(own))
    {
        for (QLabel* text : m_texts)
            text->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (m_control && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            update();
        return false;
    }

private:
    // Shown in its own right: the window itself may not be shown yet.
    void update()
    {
        QStringList parts;
        for (QLabel* text : m_texts)
            if (!text->isHidden())
                parts << text->text();
        if (!m_own.isEmpty())
            parts << m_own;
        m_control->setAccessibleDescription(parts.join(QLatin1Char(' ')));
    }

    QPointer<QWidget> m_control;
    std::vector<QLabel*> m_texts;
    QString m_own;
};

} // namespace

void describeBy(QWidget& control, std::vector<QLabel*> texts, QString own)
{
    if (texts.empty())
        control.setAccessibleDescription(own);
    else
        new Description(control, std::move(texts), std::move(own));
}
