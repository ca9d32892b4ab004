#include "SizeRequests.h"

#include <QDeadlineTimer>
#include <QThread>

#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>

namespace {

enum : quint8 { FromClient = 1 };

} // namespace

SizeRequests::SizeRequests(const QString& display, quint32 window) : m_window(window)
{
    // The stream of intercepted requests takes a connection of its own.
    m_control = xcb_connect(display.toLatin1().constData(), nullptr);
    m_data = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(m_control) || xcb_connection_has_error(m_data))
        return;
    const xcb_setup_t* setup = xcb_get_setup(m_control);
    // Every client's ids share the client's base: the window's tells whose requests are the program's.
    m_owner = window & ~setup->resource_id_mask;
    m_marker = xcb_generate_id(m_control);
    xcb_create_window(m_control, XCB_COPY_FROM_PARENT, m_marker, xcb_setup_roots_iterator(setup).data->root, 0, 0, 1,
                      1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);

    m_context = xcb_generate_id(m_control);
    xcb_record_range_t range{};
    range.core_requests.first = XCB_CONFIGURE_WINDOW;
    range.core_requests.last = XCB_CONFIGURE_WINDOW;
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_generic_error_t* error =
        xcb_request_check(m_control, xcb_record_create_context_checked(m_control, m_context, 0, 1, 1, &clients, &range));
    if (error) {
        std::free(error);
        return;
    }
    m_stream = xcb_record_enable_context(m_data, m_context);
    xcb_flush(m_data);
    m_recording = true;
}

SizeRequests::~SizeRequests()
{
    if (m_recording) {
        xcb_record_disable_context(m_control, m_context);
        xcb_record_free_context(m_control, m_context);
    }
    if (m_data)
        xcb_disconnect(m_data);
    if (m_control)
        xcb_disconnect(m_control);
}

bool SizeRequests::take(const xcb_record_enable_context_reply_t& reply, quint32 marker)
{
    if (reply.category != FromClient)
        return false;
    const auto* bytes = xcb_record_enable_context_data(&reply);
    const int length = xcb_record_enable_context_data_length(&reply);
    // A reply may carry several requests, each as the client sent it.
    for (int at = 0; at + int(sizeof(xcb_configure_window_request_t)) <= length;) {
        xcb_configure_window_request_t request;
        std::memcpy(&request, bytes + at, sizeof request);
        const int size = request.length * 4;
        if (size < int(sizeof request) || at + size > length)
            return false;
        const auto value = [&](int index) {
            quint32 v = 0;
            std::memcpy(&v, bytes + at + sizeof request + 4 * index, 4);
            return int(v);
        };
        if (reply.xid_base == m_owner && request.window == m_window) {
            // The values come in the order of the mask's bits: x and y before width and height.
            const int before = bool(request.value_mask & XCB_CONFIG_WINDOW_X) + bool(request.value_mask & XCB_CONFIG_WINDOW_Y);
            const bool width = request.value_mask & XCB_CONFIG_WINDOW_WIDTH;
            const bool height = request.value_mask & XCB_CONFIG_WINDOW_HEIGHT;
            if (width || height)
                m_sizes << QSize(width ? value(before) : -1, height ? value(before + width) : -1);
        }
        if (request.window == m_marker && (request.value_mask & XCB_CONFIG_WINDOW_WIDTH) && quint32(value(0)) == marker)
            return true;
        at += size;
    }
    return false;
}

std::optional<QList<QSize>> SizeRequests::untilNow(int timeoutMs)
{
    if (!m_recording)
        return std::nullopt;
    // The server records requests in the order it takes them: once its record of this one
    // arrives, every earlier request has arrived too.
    const quint32 marker = ++m_markers;
    xcb_configure_window(m_control, m_marker, XCB_CONFIG_WINDOW_WIDTH, &marker);
    xcb_flush(m_control);
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(m_data, m_stream.sequence, &reply, &error)) {
            std::free(error);
            const bool marked = reply && take(*static_cast<const xcb_record_enable_context_reply_t*>(reply), marker);
            std::free(reply);
            if (marked)
                return m_sizes;
            continue;
        }
        if (xcb_connection_has_error(m_data))
            return std::nullopt;
        QThread::msleep(2);
    }
    return std::nullopt;
}
