#pragma once
// A window definition is data: one row per control, naming the form's member that receives it.
// The member's type decides the kind of control built.

#include "controls/Bevel.h"
#include "controls/BitBtn.h"
#include "controls/Edit.h"
#include "controls/Image.h"
#include "controls/Label.h"
#include "controls/Memo.h"
#include "controls/Panel.h"
#include "controls/RadioGroup.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <variant>
#include <vector>

template <class Form>
struct TControlDef {
    using Member = std::variant<TBevel * Form::*, TLabel * Form::*, TImage * Form::*, TPanel * Form::*, TMemo * Form::*,
                                TRadioGroup * Form::*, TBitBtn * Form::*, TEdit * Form::*>;

    Member Field;
    const char* Name;
    TControlSettings Settings;
    void (Form::*OnClick)(TObject* Sender) = nullptr;
    // Texts that Tab never reaches but that introduce or mark this control: screen readers hear
    // them with it, as long as they are shown.
    std::array<TLabel * Form::*, 2> DescribedBy{};
};

// One row: the member and its name come from the same identifier.
#define CONTROL(Form, member) .Field = &Form::member, .Name = #member

template <class Kind, class Form>
constexpr bool hasClickEvent(Kind* Form::*)
{
    return requires(Kind & control)
    {
        control.OnClick;
    };
}

// The index of the first row that names a click handler for a control kind without a click
// event, the number of rows where there is none.
template <class Definition>
constexpr std::size_t firstClickWithoutEvent(const Definition& definition)
{
    for (std::size_t i = 0; i < std::size(definition); ++i)
        if (definition[i].OnClick && !std::visit([](auto field) { return hasClickEvent(field); }, definition[i].Field))
            return i;
    return std::size(definition);
}

struct TTabStop {
    int order;
    QWidget* control;
};

// A control's name for screen readers and its being hidden reach screen readers at once, so
// they are set only on the finished control: a screen reader that met a half-built one would
// take it for a kind it is not.
void announceToScreenReaders(QWidget& control, const TControlSettings& settings);

// The control's description for screen readers: the shown ones of `texts`, then the lines of a
// memo of source code with their indentation.
void describeToScreenReaders(QWidget& control, std::vector<QLabel*> texts, const TControlSettings& settings);

// Chains the controls in their keyboard order and gives the first that takes Tab the focus.
void arrangeKeyboardOrder(std::vector<TTabStop> stops);

// The definition is a constant, so that the compiler checks its rows.
template <const auto& definition, class Form>
void buildControls(Form& form)
{
    static_assert(firstClickWithoutEvent(definition) == std::size(definition),
                  "a row names a click handler, but its control has no click event");
    std::vector<TTabStop> stops;
    for (const TControlDef<Form>& row : definition) {
        QWidget* control = std::visit(
            [&](auto field) -> QWidget* {
                using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(form.*field)>>;
                auto* built = new Kind(&form, row.Settings, form.Scaler());
                form.*field = built;
                if constexpr (requires { built->OnClick; }) {
                    if (row.OnClick)
                        built->OnClick = [&form, handler = row.OnClick](TObject* sender) { (form.*handler)(sender); };
                }
                return built;
            },
            row.Field);
        control->setObjectName(QLatin1String(row.Name));
        announceToScreenReaders(*control, row.Settings);
        if (row.Settings.TabOrder >= 0)
            stops.push_back({row.Settings.TabOrder, control});
    }
    for (const TControlDef<Form>& row : definition) {
        std::vector<QLabel*> texts;
        for (TLabel* Form::*text : row.DescribedBy)
            if (text)
                texts.push_back(form.*text);
        QWidget* control = std::visit([&](auto field) -> QWidget* { return form.*field; }, row.Field);
        describeToScreenReaders(*control, std::move(texts), row.Settings);
    }
    arrangeKeyboardOrder(std::move(stops));
}
