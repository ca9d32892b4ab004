#include "forms/Accessibility.h"

#include "controls/Bevel.h"
#include "controls/Image.h"
#include "controls/Memo.h"
#include "forms/Announcement.h"
#include "forms/Form.h"
#include "forms/MessageText.h"
#include "forms/ScreenPixels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextCursor>

namespace {

class DecorationAccessible : public QAccessibleWidget {
public:
    explicit DecorationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QAccessible::State state() const override
    {
        QAccessible::State hidden;
        hidden.invisible = true;
        return hidden;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// A read-only text control as screen readers read it: its characters where the control draws
// them. For a QPlainTextEdit the toolkit's own interface puts every line at the first line's
// height (QAccessibleTextWidget::characterRect takes each block's layout position, which
// QPlainTextDocumentLayout leaves at the origin; Qt 6.4), and Orca's flat review then lays all
// lines on one line and reads them sorted by their left edge.
template <class Control>
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    TextAccessible(Control* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(int start, int end) const override { return whole().mid(start, end - start); }
    int characterCount() const override { return int(whole().size()); }
    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor cursor = control().textCursor();
        const bool selected = index == 0 && cursor.hasSelection();
        *start = selected ? cursor.selectionStart() : 0;
        *end = selected ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return control().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { setSelection(0, cursorPosition(), cursorPosition()); }
    void setSelection(int, int start, int end) override
    {
        QTextCursor cursor(control().document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        control().setTextCursor(cursor);
    }
    int cursorPosition() const override { return control().textCursor().position(); }
    void setCursorPosition(int position) override { setSelection(0, position, position); }
    QRect characterRect(int offset) const override
    {
        QTextCursor from(control().document());
        from.setPosition(offset);
        QTextCursor to = from;
        to.movePosition(QTextCursor::NextCharacter);
        const QRect start = control().cursorRect(from);
        const QRect end = control().cursorRect(to);
        const int width = end.top() == start.top() ? end.left() - start.left() : 0;
        return QRect(control().viewport()->mapToGlobal(start.topLeft()), QSize(width, start.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return control().cursorForPosition(control().viewport()->mapFromGlobal(point)).position();
    }
    void scrollToSubstring(int, int) override {} // the program's text controls show their whole text
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0; // plain text: one run of the same attributes
        *end = characterCount();
        return {};
    }

protected:
    Control& control() const { return *static_cast<Control*>(widget()); }
    virtual QString whole() const { return control().toPlainText(); }
};

// A message box's text reads as the box's text, as a label's would, and is the message: its own
// lines, whatever the box's width. Places in it are those of the text control, which shows the
// message character for character.
class MessageTextAccessible : public TextAccessible<TMessageText> {
public:
    explicit MessageTextAccessible(TMessageText* text) : TextAccessible(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? control().message() : QAccessibleWidget::text(kind);
    }
    using TextAccessible::text;

protected:
    QString whole() const override { return control().message(); }
};

// A window whose children are its controls; its bevels are only drawn lines, which a screen
// reader would list as objects of no kind.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(controls().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> all = controls();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? static_cast<int>(controls().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> controls() const
    {
        QList<QWidget*> controls = widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls.removeIf([](const QWidget* child) { return child->isWindow() || dynamic_cast<const TBevel*>(child); });
        return controls;
    }
};

// The program's own interface for a control, or none where the toolkit's serves.
QAccessibleInterface* ownInterface(QObject* object)
{
    if (auto* bevel = dynamic_cast<TBevel*>(object))
        return new DecorationAccessible(bevel);
    if (auto* picture = dynamic_cast<TImage*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    if (auto* announcement = dynamic_cast<TAnnouncement*>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    if (auto* message = dynamic_cast<TMessageText*>(object))
        return new MessageTextAccessible(message);
    if (auto* memo = dynamic_cast<TMemo*>(object))
        return new TextAccessible<TMemo>(memo, QAccessible::EditableText);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new WindowAccessible(form);
    return nullptr;
}

// Widgets whose toolkit interface is being asked for, to be given in the screen's pixels.
QList<const QObject*> beingMade;

// Every widget's interface, the program's own or the toolkit's, answers in the screen's pixels.
// The toolkit's is made by asking the toolkit once more while this factory stands aside. Either
// stays in the toolkit's cache beside the one given here (Qt 6.4's cache holds several for one
// object and finds the latest), and all go when the widget goes.
QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    if (!object->isWidgetType() || beingMade.contains(object))
        return nullptr;
    QAccessibleInterface* shown = ownInterface(object);
    if (shown) {
        QAccessible::registerAccessibleInterface(shown);
    } else {
        beingMade.append(object);
        shown = QAccessible::queryAccessibleInterface(object);
        beingMade.removeOne(object);
    }
    return inScreenPixels(shown);
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(accessibleFor);
}
