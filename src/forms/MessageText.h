#pragma once
// The text of a message box. Its text is the message, lines separated by line feeds: that is
// what screen readers read, what Ctrl+C, the context menu, a drag and the X selection hand on,
// whole or in part, whatever the box's width. How it wraps is only how it looks: a line wider
// than the width given wraps at blanks, so that a web or mail address is never split (the
// toolkit's own line breaking breaks after "/" and "-"); a word wider than that stands whole on
// a line of its own, and only a word wider than the text itself is broken where the toolkit can.

#include "controls/TextDragSource.h"

#include <QTextEdit>

class TMessageText : public TTextDragSource<QTextEdit> {
public:
    // `message`: lines separated by line feeds, shown as plain text. `widestLine`: the width the
    // lines may take before they wrap; `room`: the width the box can give a word that is wider.
    TMessageText(const QString& message, int widestLine, int room, QWidget* parent);

    const QString& message() const { return m_message; }

    // The selection, or with nothing selected the whole message, to the clipboard.
    void copyMessage();
    // Selects the whole message, which becomes the X selection too.
    void selectWholeMessage();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData*) const override { return false; }
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void offerSelection();

    const QString m_message;
};
