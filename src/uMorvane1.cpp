#include "uMorvane1.h"

#include "artwork_paths.h"
#include "forms/Announcement.h"
#include "forms/Description.h"
#include "forms/Dialogs.h"
#include "logic/Reading.h"
#include "texts/Texts.h"

#include <array>

using namespace morvane;

TForm1* Form1 = nullptr;

namespace {

constexpr TFormDef kForm{
    .Caption = Texts::Caption,
    .ClientWidth = 448,
    .ClientHeight = 812,
    .BaseFace = TFontFace::MSSansSerif,
    .BasePointSize = 8,
    .DesignTextHeight = 13,
};

constexpr TFontDef kText{TFontFace::Arial, 13, TColor::Black, false};
constexpr TFontDef kHeading{TFontFace::Arial, 12, TColor::WindowText, true};
constexpr TFontDef kCorrect{TFontFace::Arial, 12, TColor::Green, true};
constexpr TFontDef kWrong{TFontFace::Arial, 12, TColor::Red, true};
constexpr TFontDef kTitle{TFontFace::Arial, 21, TColor::Navy, true};
constexpr TFontDef kControl{TFontFace::Arial, 12, TColor::WindowText, false};
constexpr TFontDef kCode{TFontFace::CourierNew, 11, TColor::WindowText, false};

#define ROW(member) CONTROL(TForm1, member)

// One row a control, laid out as the window reads.
// clang-format off
constexpr std::array<TControlDef<TForm1>, 26> kControls{{
    {ROW(PnlUeberschrift), .Settings = {.Bounds = {16, 16, 417, 49}, .Caption = Texts::Caption, .Font = &kTitle,
                                        .Alignment = TAlignment::Center, .TabOrder = 0}},
    {ROW(LblUeberschrift), .Settings = {.Bounds = {24, 84, 394, 32}, .Caption = Texts::Ueberschrift, .Font = &kText,
                                        .Alignment = TAlignment::Center, .AutoSize = true, .WordWrap = true,
                                        .RightToLeftReading = true}},
    {ROW(MemAusgangslage), .Settings = {.Bounds = {16, 136, 417, 71}, .Caption = Texts::Ausgangslage,
                                        .Font = &kControl, .AccessibleName = Texts::NameAusgangslage,
                                        .Alignment = TAlignment::Center, .Color = TColor::BtnFace, .TabOrder = 1}},
    {ROW(BvlM1), .Settings = {.Bounds = {16, 224, 417, 105}}},
    {ROW(LblM1), .Settings = {.Bounds = {24, 232, 189, 15}, .Caption = Texts::M1, .Font = &kHeading,
                              .AutoSize = true}},
    {ROW(BvlM2), .Settings = {.Bounds = {16, 347, 417, 105}}},
    {ROW(LblM2), .Settings = {.Bounds = {24, 355, 189, 15}, .Caption = Texts::M2, .Font = &kHeading,
                              .AutoSize = true}},
    {ROW(MemM1), .Settings = {.Bounds = {24, 259, 401, 54}, .Caption = Texts::CodeM1, .Font = &kCode,
                              .AccessibleName = Texts::NameCodeM1, .Color = TColor::Window, .SpeakIndentation = true,
                              .TabOrder = 2},
     .DescribedBy = {&TForm1::LblM1, &TForm1::LblM1Korrekt}},
    {ROW(MemM2), .Settings = {.Bounds = {24, 382, 401, 54}, .Caption = Texts::CodeM2, .Font = &kCode,
                              .AccessibleName = Texts::NameCodeM2, .Color = TColor::Window, .SpeakIndentation = true,
                              .TabOrder = 3},
     .DescribedBy = {&TForm1::LblM2, &TForm1::LblM2Falsch}},
    {ROW(RadGrpSchuelerDoof),
     .Settings = {.Bounds = {64, 518, 169, 55}, .Caption = Texts::WertSchuelerDoof, .Items = Texts::TrueFalse,
                  .Font = &kControl, .ItemIndex = 0, .Columns = 2, .TabOrder = 4},
     .OnClick = &TForm1::RadGrpSchuelerDoofClick},
    {ROW(RadGrpLehrerDoof),
     .Settings = {.Bounds = {64, 606, 169, 55}, .Caption = Texts::WertLehrerDoof, .Items = Texts::TrueFalse,
                  .Font = &kControl, .ItemIndex = 0, .Columns = 2, .TabOrder = 5},
     .OnClick = &TForm1::RadGrpSchuelerDoofClick},
    {ROW(LblM1Korrekt), .Settings = {.Bounds = {345, 232, 53, 15}, .Caption = Texts::Korrekt, .Font = &kCorrect,
                                     .Alignment = TAlignment::RightJustify, .Visible = false}},
    {ROW(LblM2Falsch), .Settings = {.Bounds = {345, 355, 53, 15}, .Caption = Texts::Falsch, .Font = &kWrong,
                                    .Alignment = TAlignment::RightJustify, .Visible = false}},
    {ROW(BitBtnAuswertenM1),
     .Settings = {.Bounds = {264, 518, 120, 28}, .Caption = Texts::AuswertenM1, .Font = &kControl,
                  .Kind = TBitBtnKind::Retry, .Spacing = 8, .TabOrder = 6},
     .OnClick = &TForm1::BitBtnAuswertenM1Click,
     .DescribedBy = {&TForm1::LblTest}},
    {ROW(BitBtnAuswertenM2),
     .Settings = {.Bounds = {264, 598, 120, 28}, .Caption = Texts::AuswertenM2, .Font = &kControl,
                  .Kind = TBitBtnKind::Retry, .Spacing = 8, .TabOrder = 7},
     .OnClick = &TForm1::BitBtnAuswertenM2Click,
     .DescribedBy = {&TForm1::LblTest}},
    {ROW(EdtAuswertenM1), .Settings = {.Bounds = {264, 558, 120, 23}, .Font = &kControl,
                                       .AccessibleName = Texts::NameErgebnisM1, .TabOrder = 8}},
    {ROW(EdtAuswertenM2), .Settings = {.Bounds = {264, 638, 120, 23}, .Font = &kControl,
                                       .AccessibleName = Texts::NameErgebnisM2, .TabOrder = 9}},
    {ROW(BvlAuswerten), .Settings = {.Bounds = {16, 470, 417, 203}}},
    {ROW(ImgM1Korrekt), .Settings = {.Bounds = {405, 232, 20, 20}, .Picture = artwork::tickPicture,
                                     .AccessibleName = Texts::NameKorrekt, .Visible = false}},
    {ROW(ImgM2Falsch), .Settings = {.Bounds = {405, 355, 20, 20}, .Picture = artwork::crossPicture,
                                    .AccessibleName = Texts::NameFalsch, .Visible = false}},
    {ROW(LblTest), .Settings = {.Bounds = {24, 481, 401, 20}, .Caption = Texts::Test, .Font = &kText,
                                .Alignment = TAlignment::Center}},
    {ROW(BitBtnInformation),
     .Settings = {.Bounds = {200, 755, 104, 28}, .Caption = Texts::Information, .Font = &kControl,
                  .Kind = TBitBtnKind::Help, .TabOrder = 11},
     .OnClick = &TForm1::BitBtnInformationClick},
    {ROW(BitBtnSchliessen),
     .Settings = {.Bounds = {312, 755, 104, 28}, .Font = &kControl, .Kind = TBitBtnKind::Close, .TabOrder = 12},
     .OnClick = &TForm1::BitBtnSchliessenClick},
    {ROW(BitBtnAufloesen),
     .Settings = {.Bounds = {31, 755, 104, 28}, .Caption = Texts::Aufloesen, .Font = &kControl,
                  .Kind = TBitBtnKind::Ignore, .TabOrder = 10},
     .OnClick = &TForm1::BitBtnAufloesenClick,
     .DescribedBy = {&TForm1::LblFrage}},
    {ROW(BvlSteuerung), .Settings = {.Bounds = {16, 691, 417, 105}}},
    {ROW(LblFrage), .Settings = {.Bounds = {32, 704, 383, 32}, .Caption = Texts::Frage, .Font = &kText,
                                 .Alignment = TAlignment::Center, .AutoSize = true, .WordWrap = true}},
}};
// clang-format on

#undef ROW

// Both conditions are read before either is tested; a reading that assigns nothing leaves
// its field as it is. A screen reader hears the outcome while the focus stays on the button,
// also when nothing was assigned.
void showReading(const Reading& reading, const TRadioGroup& schuelerDoof, const TRadioGroup& lehrerDoof, TEdit& result)
{
    const bool schuelerDoofValue = conditionFromItemIndex(schuelerDoof.ItemIndex());
    const bool lehrerDoofValue = conditionFromItemIndex(lehrerDoof.ItemIndex());
    const auto text = evaluate(reading, schuelerDoofValue, lehrerDoofValue);
    if (text)
        result.SetText(*text);
    Announce(result, text.value_or(Texts::NichtsZugewiesen));
}

} // namespace

TForm1::TForm1() : TForm(kForm)
{
    buildControls<kControls>(*this);
    describeBy(*this, {LblUeberschrift});
}

void TForm1::RadGrpSchuelerDoofClick(TObject*)
{
    EdtAuswertenM1->SetText({});
    EdtAuswertenM2->SetText({});
}

void TForm1::BitBtnAuswertenM1Click(TObject*)
{
    showReading(kReading1, *RadGrpSchuelerDoof, *RadGrpLehrerDoof, *EdtAuswertenM1);
}

void TForm1::BitBtnAuswertenM2Click(TObject*)
{
    showReading(kReading2, *RadGrpSchuelerDoof, *RadGrpLehrerDoof, *EdtAuswertenM2);
}

void TForm1::BitBtnAufloesenClick(TObject*)
{
    LblM1Korrekt->SetVisible(true);
    ImgM1Korrekt->SetVisible(true);
    LblM2Falsch->SetVisible(true);
    ImgM2Falsch->SetVisible(true);
    AnnounceAfterNextWindow(*this, {{Texts::NameM1, Texts::Korrekt}, {Texts::NameM2, Texts::Falsch}});
    MessageDlg(Texts::Erklaerung, TMsgDlgType::Information, {TMsgDlgBtn::OK}, 0);
}

void TForm1::BitBtnInformationClick(TObject*)
{
    MessageDlg(Texts::Informationen, TMsgDlgType::Information, {TMsgDlgBtn::OK}, 0);
}

void TForm1::BitBtnSchliessenClick(TObject*)
{
    Close();
}
