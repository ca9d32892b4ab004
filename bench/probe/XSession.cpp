#include "XSession.h"

#include <xcb/damage.h>
#include <xcb/shm.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr int kConnectAttempts = 20;

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply)
{
    return {reply, &std::free};
}

const xcb_query_extension_reply_t& requireExtension(xcb_connection_t* connection, xcb_extension_t* extension,
                                                    const char* name)
{
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection, extension);
    if (!data || !data->present)
        throw std::runtime_error(std::string("the X server lacks the ") + name + " extension");
    return *data;
}

} // namespace

XSession::XSession(const char* display)
{
    // A busy server now and then refuses a connection; the probe connects before it starts the
    // program, so trying again costs the measurement nothing.
    int screenNumber = 0;
    for (int attempt = 0;; ++attempt) {
        m_connection = xcb_connect(display, &screenNumber);
        if (!xcb_connection_has_error(m_connection))
            break;
        xcb_disconnect(m_connection);
        if (attempt == kConnectAttempts)
            throw std::runtime_error(std::string("cannot connect to display ") + (display ? display : "(default)"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;

    m_damageEventBase = requireExtension(m_connection, &xcb_damage_id, "DAMAGE").first_event;
    requireExtension(m_connection, &xcb_shm_id, "MIT-SHM");
    requireExtension(m_connection, &xcb_test_id, "XTEST");
    // DAMAGE answers nothing before its version has been asked.
    owned(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
    owned(xcb_test_get_version_reply(m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr));

    // New top-level windows are announced as the root's substructure changes.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

XSession::~XSession()
{
    xcb_disconnect(m_connection);
}

bool XSession::isDamageNotify(const ReceivedEvent& received) const
{
    return received.type() == m_damageEventBase + XCB_DAMAGE_NOTIFY;
}

std::optional<ReceivedEvent> XSession::pollEvent()
{
    if (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        return ReceivedEvent{std::unique_ptr<xcb_generic_event_t, FreeEvent>(event), Clock::now()};
    if (xcb_connection_has_error(m_connection))
        throw std::runtime_error("lost the connection to the X server");
    return std::nullopt;
}

std::optional<ReceivedEvent> XSession::waitEvent(Clock::time_point deadline)
{
    for (;;) {
        if (auto received = pollEvent())
            return received;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd socket{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(left));
    }
}
