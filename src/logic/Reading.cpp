#include "logic/Reading.h"

std::optional<std::string_view> evaluate(const Reading& reading, bool schuelerDoof, bool lehrerDoof)
{
    if (!schuelerDoof)
        return std::nullopt;
    if (lehrerDoof)
        return std::string_view(Texts::GanzerKursDoof);
    return reading.elseText; // the inner if's else, for both readings
}
