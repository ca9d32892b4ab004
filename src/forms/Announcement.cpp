#include "forms/Announcement.h"

#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QStringList>

namespace {

void say(QWidget& window, const QString& text)
{
    auto* announcement = window.findChild<TAnnouncement*>(QString(), Qt::FindDirectChildrenOnly);
    if (!announcement)
        announcement = new TAnnouncement(&window);
    announcement->setAccessibleName(text);
    QAccessibleEvent appeared(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
}

QString named(const QString& name, std::string_view ansiText)
{
    return toQString(Texts::AnsageFormat).arg(name, toQString(ansiText));
}

// Waits for the next window to become active: the box, or this window again should the window
// manager never activate the box. The toolkit tells screen readers of the activation and only
// then moves the focus into that window, both within one activation: what is posted from the
// activation comes after both.
class AfterNextWindow : public QObject {
public:
    AfterNextWindow(QWidget& window, QString text) : QObject(&window), m_window(window), m_text(std::move(text))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    say(m_window, m_text);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& m_window;
    QString m_text;
};

} // namespace

TAnnouncement::TAnnouncement(QWidget* window) : QWidget(window)
{
    hide(); // stays hidden when its window is shown
}

void Announce(QWidget& about, std::string_view ansiText)
{
    say(*about.window(), named(about.accessibleName(), ansiText));
}

void AnnounceText(QWidget& in, std::string_view ansiText)
{
    say(*in.window(), toQString(ansiText));
}

void AnnounceAfterNextWindow(QWidget& window,
                             std::initializer_list<std::pair<std::string_view, std::string_view>> namedTexts)
{
    QStringList said;
    for (const auto& [name, text] : namedTexts)
        said << named(toQString(name), text);
    new AfterNextWindow(*window.window(), said.join(QLatin1Char(' ')));
}
