#pragma once
// Meets the next message box as it is shown, records what it shows, and closes it one of the ways
// a user can. It only answers the box's own show event, so a box that never comes costs no time.
// It reads the box as a user and a screen reader meet it: its title, the text its accessible
// text object reads, its buttons, its picture.

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <functional>

enum class CloseBy { OkButton, Enter, Space, Escape, TitleBarClose };

struct SeenBox {
    bool appeared = false;
    QString title;
    QString text;
    QStringList buttons;
    QSize iconSize;
    bool centredButtons = false;
    bool plainText = false;
    bool fixedSize = false;
    QRect geometry;
};

// The box's text object as a screen reader finds it: the one that reads as static text.
inline QAccessibleInterface* boxTextObject(QWidget& box)
{
    for (QWidget* child : box.findChildren<QWidget*>()) {
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(child);
        if (object && object->role() == QAccessible::StaticText && object->textInterface())
            return object;
    }
    return nullptr;
}

// What the text object reads.
inline QString boxText(QWidget& box)
{
    QAccessibleInterface* object = boxTextObject(box);
    return object ? object->text(QAccessible::Name) : QString();
}

// The widget that shows the box's text.
inline QWidget* boxTextWidget(QWidget& box)
{
    QAccessibleInterface* object = boxTextObject(box);
    return object ? object->object()->isWidgetType() ? static_cast<QWidget*>(object->object()) : nullptr : nullptr;
}

// The document the box draws its text from.
inline QTextDocument* drawnText(QWidget& box)
{
    QWidget* text = boxTextWidget(box);
    return text ? text->findChild<QTextDocument*>() : nullptr;
}

inline QPushButton* boxButton(QWidget& box)
{
    const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    return buttons.isEmpty() ? nullptr : buttons.first();
}

class MessageBoxProbe : public QObject {
public:
    // `whileOpen` runs while the box is up, before it is closed.
    MessageBoxProbe(CloseBy how, std::function<void(QDialog&)> whileOpen = {})
        : m_how(how), m_whileOpen(std::move(whileOpen))
    {
        qApp->installEventFilter(this);
    }

    const SeenBox& seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
        if (box && !m_met) {
            m_met = true;
            qApp->removeEventFilter(this);
            // Queued, so that it runs in the box's own event loop, once the box is up.
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QDialog>(box)] {
                    if (shown)
                        meet(shown);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void meet(QDialog* box)
    {
        m_seen.appeared = true;
        m_seen.title = box->windowTitle();
        m_seen.text = boxText(*box);
        for (QPushButton* button : box->findChildren<QPushButton*>())
            m_seen.buttons << button->text();
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->pixmap().isNull())
                m_seen.iconSize = label->pixmap().deviceIndependentSize().toSize();
        const QPushButton* ok = boxButton(*box);
        m_seen.centredButtons = ok && qAbs(ok->geometry().center().x() - box->rect().center().x()) <= 1;
        // Drawn as written: the characters drawn are the text's, only where it wraps a line
        // separator stands for a blank.
        const QTextDocument* drawn = drawnText(*box);
        m_seen.plainText = drawn
            && drawn->toRawText()
                    .replace(QChar::LineSeparator, QLatin1Char(' '))
                    .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
                == m_seen.text;
        m_seen.fixedSize = box->minimumSize() == box->maximumSize();
        m_seen.geometry = box->frameGeometry();
        if (m_whileOpen)
            m_whileOpen(*box);
        // Keys go where the box has its focus, as a user's keys do.
        QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
        switch (m_how) {
        case CloseBy::OkButton: QTest::mouseClick(boxButton(*box), Qt::LeftButton); break;
        case CloseBy::Enter: QTest::keyClick(focused, Qt::Key_Return); break;
        case CloseBy::Space: QTest::keyClick(focused, Qt::Key_Space); break;
        case CloseBy::Escape: QTest::keyClick(focused, Qt::Key_Escape); break;
        case CloseBy::TitleBarClose: box->close(); break;
        }
    }

    CloseBy m_how;
    std::function<void(QDialog&)> m_whileOpen;
    bool m_met = false;
    SeenBox m_seen;
};
