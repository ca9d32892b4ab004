#pragma once
// The vocabulary shared by the window definition and the control kinds.

#include <QObject>

#include <functional>
#include <string_view>

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

// The definition's choices, scoped so that none of their names stands alone in the program.
namespace morvane {

enum class TModalResult { None, Ok, Cancel, Retry, Ignore };

enum class TAlignment { LeftJustify, RightJustify, Center };

enum class TBitBtnKind { Custom, Retry, Ignore, Help, Close };

// System colours follow the desktop's scheme; the fixed ones are given as RGB.
enum class TColor { Default, BtnFace, Window, WindowText, Black, Navy, Green, Red };

enum class TFontFace { Arial, CourierNew, MSSansSerif };

constexpr Qt::Alignment toQtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::RightJustify: return Qt::AlignRight;
    case TAlignment::Center: return Qt::AlignHCenter;
    case TAlignment::LeftJustify: break;
    }
    return Qt::AlignLeft;
}

} // namespace morvane

struct TFontDef {
    morvane::TFontFace Face;
    int Height; // em height in pixels at 96 dpi
    morvane::TColor Color;
    bool Bold;
};

struct TBounds {
    int Left, Top, Width, Height;
};

// Everything a control kind may take from the window definition; each kind reads what it has.
struct TControlSettings {
    TBounds Bounds;
    std::string_view Caption{}; // caption, text or lines (CR between lines)
    std::string_view Items{}; // radio items, CR between items
    const char* Picture = nullptr; // resource path of a picture
    const TFontDef* Font = nullptr;
    std::string_view AccessibleName{}; // for screen readers, where the control shows no text of its own
    morvane::TAlignment Alignment = morvane::TAlignment::LeftJustify;
    morvane::TColor Color = morvane::TColor::Default; // background
    bool AutoSize = false;
    bool WordWrap = false;
    bool Visible = true;
    bool RightToLeftReading = false;
    bool SpeakIndentation = false; // source code: screen readers hear how far each line is indented
    int ItemIndex = -1;
    int Columns = 1;
    morvane::TBitBtnKind Kind = morvane::TBitBtnKind::Custom;
    int Spacing = 4;
    int TabOrder = -1; // -1: not in the keyboard order
};
