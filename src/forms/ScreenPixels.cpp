#include "forms/ScreenPixels.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

// How the toolkit's pixels stand to the screen's, around the screen's corner, which the toolkit
// leaves where it is. Only an X server's screen coordinates are its device pixels; elsewhere a
// screen reader gets the toolkit's own (Windows' bridge converts them itself, Wayland has no
// global places for clients).
struct Scale {
    QPointF origin;
    qreal factor = 1.0;

    static Scale of(const QAccessibleInterface& shown)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return {};
        const QWindow* window = shown.window();
        const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return {};
        return {QPointF(screen->geometry().topLeft()),
                window ? window->devicePixelRatio() : screen->devicePixelRatio()};
    }

    QPoint toScreen(QPointF point) const { return (origin + (point - origin) * factor).toPoint(); }
    QPoint fromScreen(QPoint point) const { return (origin + (QPointF(point) - origin) / factor).toPoint(); }
    // Both corners, so that neighbours that touch still touch.
    QRect toScreen(const QRect& rect) const
    {
        return rect.isNull()
            ? rect
            : QRect(toScreen(QPointF(rect.topLeft())),
                    toScreen(QPointF(rect.topLeft() + QPoint(rect.width(), rect.height()))) - QPoint(1, 1));
    }
};

class ScreenPixelAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    explicit ScreenPixelAccessible(QAccessibleInterface* shown) : m_shown(shown) {}

    bool isValid() const override { return m_shown->isValid(); }
    QObject* object() const override { return m_shown->object(); }
    QWindow* window() const override { return m_shown->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return m_shown->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_shown->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = Scale::of(*m_shown).fromScreen(QPoint(x, y));
        return m_shown->childAt(at.x(), at.y());
    }
    QAccessibleInterface* parent() const override { return m_shown->parent(); }
    QAccessibleInterface* child(int index) const override { return m_shown->child(index); }
    int childCount() const override { return m_shown->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_shown->indexOfChild(child); }
    QString text(QAccessible::Text kind) const override { return m_shown->text(kind); }
    void setText(QAccessible::Text kind, const QString& text) override { m_shown->setText(kind, text); }
    QRect rect() const override { return Scale::of(*m_shown).toScreen(m_shown->rect()); }
    QAccessible::Role role() const override { return m_shown->role(); }
    QAccessible::State state() const override { return m_shown->state(); }
    QColor foregroundColor() const override { return m_shown->foregroundColor(); }
    QColor backgroundColor() const override { return m_shown->backgroundColor(); }
    void virtual_hook(int id, void* data) override { m_shown->virtual_hook(id, data); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        void* cast = m_shown->interface_cast(type);
        return type == QAccessible::TextInterface && cast ? static_cast<QAccessibleTextInterface*>(this) : cast;
    }

    void selection(int index, int* start, int* end) const override { shownText().selection(index, start, end); }
    int selectionCount() const override { return shownText().selectionCount(); }
    void addSelection(int start, int end) override { shownText().addSelection(start, end); }
    void removeSelection(int index) override { shownText().removeSelection(index); }
    void setSelection(int index, int start, int end) override { shownText().setSelection(index, start, end); }
    int cursorPosition() const override { return shownText().cursorPosition(); }
    void setCursorPosition(int position) override { shownText().setCursorPosition(position); }
    QString text(int start, int end) const override { return shownText().text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return shownText().textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return shownText().textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return shownText().textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return shownText().characterCount(); }
    QRect characterRect(int offset) const override
    {
        return Scale::of(*m_shown).toScreen(shownText().characterRect(offset));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return shownText().offsetAtPoint(Scale::of(*m_shown).fromScreen(point));
    }
    void scrollToSubstring(int start, int end) override { shownText().scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override
    {
        return shownText().attributes(offset, start, end);
    }

private:
    QAccessibleTextInterface& shownText() const { return *m_shown->textInterface(); }

    QAccessibleInterface* m_shown;
};

} // namespace

QAccessibleInterface* inScreenPixels(QAccessibleInterface* shown)
{
    return shown ? new ScreenPixelAccessible(shown) : nullptr;
}
