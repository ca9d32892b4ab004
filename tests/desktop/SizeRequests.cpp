#include "SizeRequests.h"

#include <cstring>

SizeRequests::SizeRequests(const QString& display, quint32 window)
    : m_record(display, {RequestRecord::core(XCB_CONFIGURE_WINDOW, XCB_CONFIGURE_WINDOW)}), m_window(window)
{
}

std::optional<QList<QSize>> SizeRequests::untilNow(int timeoutMs)
{
    const std::optional<QList<RequestRecord::Request>> requests = m_record.untilNow(timeoutMs);
    if (!requests)
        return std::nullopt;
    // Every client's ids share the client's base: the window's tells whose requests are the program's.
    const quint32 owner = m_record.clientOf(m_window);
    QList<QSize> sizes;
    for (const RequestRecord::Request& request : *requests) {
        xcb_configure_window_request_t configure;
        if (request.client != owner || request.bytes.size() < int(sizeof configure))
            continue;
        std::memcpy(&configure, request.bytes.constData(), sizeof configure);
        if (configure.major_opcode != XCB_CONFIGURE_WINDOW || configure.window != m_window)
            continue;
        const auto value = [&](int index) {
            quint32 v = 0;
            std::memcpy(&v, request.bytes.constData() + sizeof configure + 4 * index, 4);
            return int(v);
        };
        // The values come in the order of the mask's bits: x and y before width and height.
        const int before =
            bool(configure.value_mask & XCB_CONFIG_WINDOW_X) + bool(configure.value_mask & XCB_CONFIG_WINDOW_Y);
        const bool width = configure.value_mask & XCB_CONFIG_WINDOW_WIDTH;
        const bool height = configure.value_mask & XCB_CONFIG_WINDOW_HEIGHT;
        if ((width || height) && request.bytes.size() >= int(sizeof configure) + 4 * (before + width + height))
            sizes << QSize(width ? value(before) : -1, height ? value(before + width) : -1);
    }
    return sizes;
}
