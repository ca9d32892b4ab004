#pragma once
// The vocabulary shared by the window definition and the control kinds.

#include <QObject>

#include <functional>
#include <string_view>

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

enum TModalResult { mrNone, mrOk, mrCancel, mrRetry, mrIgnore };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

constexpr Qt::Alignment toQtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    case taLeftJustify: break;
    }
    return Qt::AlignLeft;
}

enum TBitBtnKind { bkCustom, bkRetry, bkIgnore, bkHelp, bkClose };

// System colours follow the desktop's scheme; the fixed ones are given as RGB.
enum TColor { clDefault, clBtnFace, clWindow, clWindowText, clBlack, clNavy, clGreen, clRed };

enum TFontFace { ffArial, ffCourierNew, ffMSSansSerif };

struct TFontDef {
    TFontFace Face;
    int Height;  // em height in pixels at 96 dpi
    TColor Color;
    bool Bold;
};

struct TBounds {
    int Left, Top, Width, Height;
};

// Everything a control kind may take from the window definition; each kind reads what it has.
struct TControlSettings {
    TBounds Bounds;
    std::string_view Caption{};  // caption, text or lines (CR between lines)
    std::string_view Items{};    // radio items, CR between items
    const char* Picture = nullptr;  // resource path of a picture
    const TFontDef* Font = nullptr;
    std::string_view AccessibleName{};  // for screen readers, where the control shows no text of its own
    TAlignment Alignment = taLeftJustify;
    TColor Color = clDefault;  // background
    bool AutoSize = false;
    bool WordWrap = false;
    bool Visible = true;
    bool RightToLeftReading = false;
    bool SpeakIndentation = false;  // source code: screen readers hear how far each line is indented
    int ItemIndex = -1;
    int Columns = 1;
    TBitBtnKind Kind = bkCustom;
    int Spacing = 4;
    int TabOrder = -1;  // -1: not in the keyboard order
};
