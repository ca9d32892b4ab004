#pragma once
// Waits for the next modal message box, records what it shows, and closes it one of the ways
// a user can. If no box appears, the probe gives up instead of hanging the test.

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, &MessageBoxProbe::poll);
        m_poll.start();
    }

    const SeenBox& seen() const { return m_seen; }

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            if (++m_attempts > 300)
                m_poll.stop();
            return;
        }
        m_poll.stop();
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
    QTimer m_poll;
    int m_attempts = 0;
    SeenBox m_seen;
};
