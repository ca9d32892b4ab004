#pragma once
// The example statement, run as the compiler binds it: the else belongs to the inner if,
// whatever the indentation of a reading suggests. Knows nothing of windows.

#include "texts/Texts.h"

#include <optional>
#include <string_view>

struct Reading {
    std::string_view elseText; // what the reading's else branch assigns
};

inline constexpr Reading kReading1{Texts::NurSchuelerDoof}; // else written under the inner if
inline constexpr Reading kReading2{Texts::KeinerDoof}; // else written under the outer if

// A condition is true exactly when item 0 ("True") of its group is selected.
constexpr bool conditionFromItemIndex(int itemIndex)
{
    return itemIndex == 0;
}

// The text the statement assigns, or nothing when it assigns nothing (the field keeps its text).
std::optional<std::string_view> evaluate(const Reading& reading, bool schuelerDoof, bool lehrerDoof);
