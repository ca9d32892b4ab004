#pragma once
// A top-level window built from its definition. Every close request, from the program or the
// desktop, runs one closing sequence: the close handler if the window has one, else it hides.

#include "controls/HostWindow.h"
#include "controls/Scaler.h"
#include "controls/Types.h"

#include <QWidget>

#include <functional>

struct TFormDef {
    std::string_view Caption;
    int ClientWidth;
    int ClientHeight;
    morvane::TFontFace BaseFace; // the reference for scaling: no control draws in it
    int BasePointSize;
    int DesignTextHeight; // of the base font at 96 dpi
};

class TForm : public QWidget, public THostWindow {
public:
    explicit TForm(const TFormDef& definition);

    void Close() override;
    // Set by the application on its main form: closing that one ends the program.
    void SetCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    morvane::TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(morvane::TModalResult result) override { m_modalResult = result; }

    const TScaler& Scaler() const { return m_scaler; }
    // The client area's size where the toolkit's text resolution is `dpi` and draws one pixel a
    // pixel: at the design's 96 its design size, elsewhere scaled with the base font's height.
    QSize ClientSizeAt(double dpi) const;

protected:
    using QWidget::close; // Close() is the form's one closing operation
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TFormDef m_definition;
    TScaler m_scaler;
    std::function<void()> m_closeHandler;
    morvane::TModalResult m_modalResult = morvane::TModalResult::None;
    bool m_shownBefore = false;
};
