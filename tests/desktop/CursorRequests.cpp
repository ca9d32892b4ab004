#include "CursorRequests.h"

#include <QList>

#include <bit>
#include <cstring>

namespace {

// The cursor requests of the core protocol and of RENDER, as the cursor themes' library makes them.
enum : quint8 {
    CoreCreateCursor = 93,
    CoreCreateGlyphCursor = 94,
    RenderCreateCursor = 27,
    RenderCreateAnimCursor = 31,
};

quint32 word(const QByteArray& request, int at)
{
    quint32 value = 0;
    if (request.size() >= at + 4)
        std::memcpy(&value, request.constData() + at, 4);
    return value;
}

// A cursor made, or given to the window.
struct Step {
    bool made;
    quint32 cursor;
};

} // namespace

CursorRequests::CursorRequests(const QString& display)
    : m_render(RequestRecord::majorOpcode(display, "RENDER")),
      m_record(display,
               {RequestRecord::core(XCB_CHANGE_WINDOW_ATTRIBUTES, XCB_GET_WINDOW_ATTRIBUTES),
                RequestRecord::core(XCB_MAP_WINDOW, XCB_MAP_WINDOW),
                RequestRecord::core(CoreCreateCursor, CoreCreateGlyphCursor),
                RequestRecord::extension(m_render, RenderCreateCursor, RenderCreateCursor),
                RequestRecord::extension(m_render, RenderCreateAnimCursor, RenderCreateAnimCursor)})
{
}

std::optional<CursorRequests::Account> CursorRequests::untilNow(quint32 window, int timeoutMs)
{
    const std::optional<QList<RequestRecord::Request>> requests = m_record.untilNow(timeoutMs);
    if (!requests)
        return std::nullopt;
    const quint32 owner = m_record.clientOf(window);
    Account account;
    QList<Step> steps;
    bool mapRequested = false;
    bool mapped = false;
    for (const RequestRecord::Request& request : *requests) {
        const auto major = quint8(request.bytes[0]);
        const auto minor = quint8(request.bytes[1]);
        // Every one of these names the window or the new cursor first.
        const quint32 first = word(request.bytes, 4);
        if (major == XCB_MAP_WINDOW && first == window) {
            // The program's own request goes to the window manager, whose request maps the window.
            (request.client == owner ? mapRequested : mapped) = true;
        } else if (request.client != owner) {
            continue;
        } else if (major == XCB_GET_WINDOW_ATTRIBUTES) {
            if (first == window && mapRequested && !account.askedAfterMapping) {
                account.askedAfterMapping = true;
                account.mappedBeforeAsked = mapped;
            }
        } else if (major == CoreCreateCursor || major == CoreCreateGlyphCursor
                   || (major == m_render && (minor == RenderCreateCursor || minor == RenderCreateAnimCursor))) {
            steps << Step{true, first};
        } else if (major == XCB_CHANGE_WINDOW_ATTRIBUTES && first == window) {
            // The values come in the order of the mask's bits.
            const quint32 mask = word(request.bytes, 8);
            if (mask & XCB_CW_CURSOR)
                steps << Step{false, word(request.bytes, 12 + 4 * std::popcount(mask & (XCB_CW_CURSOR - 1)))};
        }
    }
    // Back from the end: the last time the window got another cursor than the one it has now.
    qsizetype last = -1;
    for (qsizetype at = 0; at < steps.size(); ++at) {
        if (steps[at].made)
            continue;
        if (last < 0)
            account.first = steps[at].cursor;
        last = at;
    }
    if (last < 0)
        return account;
    account.now = steps[last].cursor;
    qsizetype change = last;
    while (change >= 0 && (steps[change].made || steps[change].cursor == account.now))
        --change;
    if (change >= 0)
        account.before = steps[change].cursor;
    for (qsizetype at = 0; at < steps.size(); ++at) {
        if (!steps[at].made)
            continue;
        if (at < change)
            account.nowMadeBefore = account.nowMadeBefore || steps[at].cursor == account.now;
        else
            ++account.madeSince;
    }
    return account;
}
