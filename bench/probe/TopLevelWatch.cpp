#include "TopLevelWatch.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Enough for any window on the benchmark's screen.
constexpr std::size_t kMaxWindowBytes = 2048 * 2048 * 4;

// A window manager names a window of its own on the root; every window it makes, its frames
// among them, shares that window's resource base.
std::optional<std::uint32_t> windowManagerBase(XSession& session)
{
    xcb_connection_t* connection = session.connection();
    constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
    auto* atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
    if (!atom)
        return std::nullopt;
    auto* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, session.root(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::free(atom);
    std::optional<std::uint32_t> base;
    if (property && xcb_get_property_value_length(property) == 4) {
        const auto window = *static_cast<const xcb_window_t*>(xcb_get_property_value(property));
        base = window & ~xcb_get_setup(connection)->resource_id_mask;
    }
    std::free(property);
    return base;
}
} // namespace

TopLevelWatch::TopLevelWatch(XSession& session)
    : m_session(session), m_reader(session, kMaxWindowBytes), m_windowManagerBase(windowManagerBase(session))
{
}

TopLevelWatch::~TopLevelWatch()
{
    xcb_connection_t* connection = m_session.connection();
    for (const auto& [window, damage] : m_candidates)
        xcb_damage_destroy(connection, damage);
    if (m_damage)
        xcb_damage_destroy(connection, m_damage);
    xcb_flush(connection);
}

bool TopLevelWatch::isOwnDamage(const ReceivedEvent& received) const
{
    return m_session.isDamageNotify(received)
        && reinterpret_cast<const xcb_damage_notify_event_t*>(received.event.get())->drawable == m_window;
}

// Damage is asked for at creation, before the client can map and draw, so no drawing is missed.
void TopLevelWatch::handle(const ReceivedEvent& received)
{
    xcb_connection_t* connection = m_session.connection();
    switch (received.type()) {
    case XCB_CREATE_NOTIFY: {
        const auto* created = reinterpret_cast<const xcb_create_notify_event_t*>(received.event.get());
        if (m_window || created->parent != m_session.root() || created->override_redirect)
            return;
        if (m_windowManagerBase
            && (created->window & ~xcb_get_setup(connection)->resource_id_mask) == *m_windowManagerBase)
            return;
        // A window manager maps the window inside its frame, where the root no longer sees it.
        const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK, &structure);
        // An input-only window refuses damage; the error comes back as an event and is dropped.
        const xcb_damage_damage_t damage = xcb_generate_id(connection);
        xcb_damage_create(connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection);
        m_candidates.emplace(created->window, damage);
        return;
    }
    case XCB_MAP_NOTIFY: {
        const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(received.event.get());
        const auto found = m_candidates.find(mapped->window);
        if (m_window || found == m_candidates.end())
            return;
        m_window = found->first;
        m_damage = found->second;
        m_candidates.erase(found);
        for (const auto& [window, damage] : m_candidates)
            xcb_damage_destroy(connection, damage);
        m_candidates.clear();
        auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, m_window), nullptr);
        if (!geometry)
            throw std::runtime_error("the mapped window vanished");
        m_width = geometry->width;
        m_height = geometry->height;
        std::free(geometry);
        return;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configured = reinterpret_cast<const xcb_configure_notify_event_t*>(received.event.get());
        if (configured->window == m_window) {
            m_width = configured->width;
            m_height = configured->height;
        }
        return;
    }
    default:
        if (isOwnDamage(received))
            m_drawn.push_back(received.at);
    }
}

void TopLevelWatch::drainQueued()
{
    while (auto received = m_session.pollEvent())
        handle(*received);
}

TopLevelWatch::Settled TopLevelWatch::waitForSettledContent(Clock::duration quiet, Clock::time_point deadline)
{
    for (;;) {
        const bool drawing = !m_drawn.empty();
        const Clock::time_point wake = drawing ? std::min(deadline, m_drawn.back() + quiet) : deadline;
        if (auto received = m_session.waitEvent(wake)) {
            handle(*received);
            drainQueued();
        }
        if (m_window && !m_drawn.empty() && Clock::now() >= m_drawn.back() + quiet) {
            const std::size_t drawnBefore = m_drawn.size();
            const Snapshot snapshot = m_reader.read(m_window, m_width, m_height);
            // Drawing reported while the pixels were read: not quiet yet after all.
            drainQueued();
            if (m_drawn.size() == drawnBefore)
                return {m_drawn.back(), snapshot.fingerprint};
        }
        if (Clock::now() >= deadline)
            throw std::runtime_error(m_window ? "the window never settled" : "no window was mapped");
    }
}
