#include "RequestRecord.h"

#include <QDeadlineTimer>
#include <QThread>

#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

enum : quint8 { FromClient = 1 };

} // namespace

xcb_record_range_t RequestRecord::core(quint8 first, quint8 last)
{
    xcb_record_range_t range{};
    range.core_requests.first = first;
    range.core_requests.last = last;
    return range;
}

xcb_record_range_t RequestRecord::extension(quint8 major, quint16 first, quint16 last)
{
    xcb_record_range_t range{};
    range.ext_requests.major = {major, major};
    range.ext_requests.minor = {first, last};
    return range;
}

RequestRecord::RequestRecord(const QString& display, std::initializer_list<xcb_record_range_t> ranges)
{
    // The stream of intercepted requests takes a connection of its own.
    m_control = xcb_connect(display.toLatin1().constData(), nullptr);
    m_data = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(m_control) || xcb_connection_has_error(m_data))
        return;
    const xcb_setup_t* setup = xcb_get_setup(m_control);
    m_resourceMask = setup->resource_id_mask;
    // Resizing a window of its own marks how far the record has come.
    m_marker = xcb_generate_id(m_control);
    xcb_create_window(m_control, XCB_COPY_FROM_PARENT, m_marker, xcb_setup_roots_iterator(setup).data->root, 0, 0, 1, 1,
                      0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);

    std::vector<xcb_record_range_t> recorded(ranges);
    recorded.push_back(core(XCB_CONFIGURE_WINDOW, XCB_CONFIGURE_WINDOW));
    m_context = xcb_generate_id(m_control);
    const xcb_record_client_spec_t clients = XCB_RECORD_CS_ALL_CLIENTS;
    xcb_generic_error_t* error = xcb_request_check(
        m_control,
        xcb_record_create_context_checked(m_control, m_context, 0, 1, static_cast<quint32>(recorded.size()), &clients,
                                          recorded.data()));
    if (error) {
        std::free(error);
        return;
    }
    m_stream = xcb_record_enable_context(m_data, m_context);
    xcb_flush(m_data);
    m_recording = true;
}

RequestRecord::~RequestRecord()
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

quint8 RequestRecord::majorOpcode(const QString& display, const char* extension)
{
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, static_cast<quint16>(std::strlen(extension)), extension), nullptr);
    const quint8 major = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    xcb_disconnect(connection);
    return major;
}

bool RequestRecord::take(const xcb_record_enable_context_reply_t& reply, quint32 marker)
{
    if (reply.category != FromClient)
        return false;
    const auto* bytes = reinterpret_cast<const char*>(xcb_record_enable_context_data(&reply));
    const int length = xcb_record_enable_context_data_length(&reply);
    // A reply may carry several requests, each as the client sent it.
    bool marked = false;
    for (int at = 0; at + 4 <= length;) {
        quint16 units = 0;
        std::memcpy(&units, bytes + at + 2, 2);
        const int size = units * 4;
        if (size < 4 || at + size > length)
            break;
        const QByteArray request(bytes + at, size);
        quint32 window = 0;
        quint32 value = 0;
        if (size >= 16) {
            std::memcpy(&window, bytes + at + 4, 4);
            std::memcpy(&value, bytes + at + 12, 4);
        }
        if (quint8(request[0]) == XCB_CONFIGURE_WINDOW && window == m_marker)
            marked = marked || value == marker;
        else
            m_requests << Request{reply.xid_base, request};
        at += size;
    }
    return marked;
}

std::optional<QList<RequestRecord::Request>> RequestRecord::untilNow(int timeoutMs)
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
                return m_requests;
            continue;
        }
        if (xcb_connection_has_error(m_data))
            return std::nullopt;
        QThread::msleep(2);
    }
    return std::nullopt;
}
