#pragma once
// Counts the close requests a window receives, whichever way they come.

#include <QEvent>
#include <QObject>

class CloseCounter : public QObject {
public:
    explicit CloseCounter(QObject& window) { window.installEventFilter(this); }

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_count += event->type() == QEvent::Close;
        return false;
    }

private:
    int m_count = 0;
};
