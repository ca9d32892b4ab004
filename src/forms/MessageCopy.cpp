#include "forms/MessageCopy.h"

#include "forms/MessageLines.h"
#include "platform/AnsiQt.h"
#include "texts/Texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

namespace {

// Copies for the box on Ctrl+C wherever its focus is, and from the text's context menu (the
// toolkit's label offers none for plain text), always in the same way.
class MessageTextCopy : public QObject {
public:
    MessageTextCopy(QMessageBox& box, QLabel& label) : QObject(&box), m_label(label)
    {
        box.installEventFilter(this);
        label.installEventFilter(this);
        label.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&label, &QWidget::customContextMenuRequested, this, &MessageTextCopy::showMenu);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        copy();
        return true;
    }

private:
    // The selection, or with nothing selected the whole text; a line break wherever the box
    // shows one.
    void copy() const
    {
        QString text = m_label.hasSelectedText() ? m_label.selectedText() : m_label.text();
        text.replace(kWrapped, QLatin1Char('\n')).replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        QGuiApplication::clipboard()->setText(text);
    }

    // As the toolkit's text fields offer it.
    void showMenu(const QPoint& at)
    {
        auto* menu = new QMenu(&m_label);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* copyAction = menu->addAction(toQString(Texts::Kopieren), this, &MessageTextCopy::copy);
        copyAction->setShortcut(QKeySequence::Copy);
        QAction* selectAll = menu->addAction(toQString(Texts::AllesAuswaehlen), &m_label,
                                             [this] { m_label.setSelection(0, int(m_label.text().size())); });
        selectAll->setShortcut(QKeySequence::SelectAll);
        menu->popup(m_label.mapToGlobal(at));
    }

    QLabel& m_label;
};

} // namespace

void makeMessageTextCopyable(QMessageBox& box, QLabel& label)
{
    label.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label.setFocusPolicy(Qt::StrongFocus);  // reached with Tab, so the keyboard can select
    label.setOpenExternalLinks(false);      // the toolkit's box would open them; plain text has none
    new MessageTextCopy(box, label);
}
