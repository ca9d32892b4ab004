#pragma once
// Meets the next message box as it is shown, records what it shows, and closes it one of the ways
// a user can. It only answers the box's own show event, so a box that never comes costs no time.

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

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

class MessageBoxProbe : public QObject {
public:
    // `whileOpen` runs while the box is up, before it is closed.
    MessageBoxProbe(CloseBy how, std::function<void(QMessageBox&)> whileOpen = {})
        : m_how(how), m_whileOpen(std::move(whileOpen))
    {
        qApp->installEventFilter(this);
    }

    const SeenBox& seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
        if (box && !m_met) {
            m_met = true;
            qApp->removeEventFilter(this);
            // Queued, so that it runs in the box's own event loop, once the box is up.
            QMetaObject::invokeMethod(
                this, [this, shown = QPointer<QMessageBox>(box)] { if (shown) meet(shown); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void meet(QMessageBox* box)
    {
        m_seen.appeared = true;
        m_seen.title = box->windowTitle();
        m_seen.text = box->text();
        for (QAbstractButton* button : box->buttons())
            m_seen.buttons << button->text();
        m_seen.iconSize = box->iconPixmap().deviceIndependentSize().toSize();
        const auto* buttonBox = box->findChild<QDialogButtonBox*>();
        m_seen.centredButtons = buttonBox && buttonBox->centerButtons();
        m_seen.plainText = box->textFormat() == Qt::PlainText;
        m_seen.fixedSize = box->minimumSize() == box->maximumSize();
        m_seen.geometry = box->frameGeometry();
        if (m_whileOpen)
            m_whileOpen(*box);
        // Keys go where the box has its focus, as a user's keys do.
        QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
        switch (m_how) {
        case CloseBy::OkButton: QTest::mouseClick(box->buttons().first(), Qt::LeftButton); break;
        case CloseBy::Enter: QTest::keyClick(focused, Qt::Key_Return); break;
        case CloseBy::Space: QTest::keyClick(focused, Qt::Key_Space); break;
        case CloseBy::Escape: QTest::keyClick(focused, Qt::Key_Escape); break;
        case CloseBy::TitleBarClose: box->close(); break;
        }
    }

    CloseBy m_how;
    std::function<void(QMessageBox&)> m_whileOpen;
    bool m_met = false;
    SeenBox m_seen;
};
