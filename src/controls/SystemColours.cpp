#include "controls/SystemColours.h"

namespace {

// The platform's default scheme: button face, window, window text, the 3D edges, selection
// and disabled text. The selection is the platform's classic navy: white on it reads at 16:1,
// where the later light blue falls just short of 4.5:1. Disabled text is the platform's later
// grey, the darkest it has, which reads at 4.5:1 on the button face.
const QColor kButtonFace(240, 240, 240);
const QColor kWindow(255, 255, 255);
const QColor kWindowText(0, 0, 0);
const QColor kButtonHighlight(255, 255, 255);
const QColor kLight3D(227, 227, 227);
const QColor kButtonShadow(160, 160, 160);
const QColor kDarkShadow3D(105, 105, 105);
const QColor kHighlight(0, 0, 128);
const QColor kHighlightText(255, 255, 255);
const QColor kGrayText(109, 109, 109);
const QColor kInfoBackground(255, 255, 225);
const QColor kLink(0, 0, 255);
const QColor kVisitedLink(128, 0, 128);

} // namespace

QPalette designPalette()
{
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor& text = disabled ? kGrayText : kWindowText;
        palette.setColor(group, QPalette::Window, kButtonFace);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, kWindow);
        palette.setColor(group, QPalette::AlternateBase, kButtonFace);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, kGrayText);
        palette.setColor(group, QPalette::Button, kButtonFace);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, kButtonHighlight);
        palette.setColor(group, QPalette::Light, kButtonHighlight);
        palette.setColor(group, QPalette::Midlight, kLight3D);
        palette.setColor(group, QPalette::Mid, kButtonShadow);
        palette.setColor(group, QPalette::Dark, kButtonShadow);
        palette.setColor(group, QPalette::Shadow, kDarkShadow3D);
        palette.setColor(group, QPalette::Highlight, kHighlight);
        palette.setColor(group, QPalette::HighlightedText, kHighlightText);
        palette.setColor(group, QPalette::ToolTipBase, kInfoBackground);
        palette.setColor(group, QPalette::ToolTipText, kWindowText);
        palette.setColor(group, QPalette::Link, kLink);
        palette.setColor(group, QPalette::LinkVisited, kVisitedLink);
    }
    return palette;
}
