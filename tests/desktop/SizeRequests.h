#pragma once
// The requests a window's own program makes to change that window's size, as the X server
// receives them (its RECORD extension): seen from outside, whatever the window manager then
// makes of them, a refusal included.

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

#include <xcb/xcb.h>
#include <xcb/record.h>

class SizeRequests {
public:
    // From now on, for the window of this id.
    SizeRequests(const QString& display, quint32 window);
    ~SizeRequests();
    SizeRequests(const SizeRequests&) = delete;
    SizeRequests& operator=(const SizeRequests&) = delete;

    bool isRecording() const { return m_recording; }

    // Every size asked for since recording began, up to every request the server had taken before
    // this call; -1 for an axis a request left alone. Nothing when the server's account of them
    // did not arrive within the timeout.
    std::optional<QList<QSize>> untilNow(int timeoutMs);

private:
    // Keeps what one intercepted request asks of the window; true when it is this recorder's own
    // marker.
    bool take(const xcb_record_enable_context_reply_t& reply, quint32 marker);

    xcb_connection_t* m_control = nullptr;
    xcb_connection_t* m_data = nullptr;
    xcb_record_context_t m_context = 0;
    xcb_record_enable_context_cookie_t m_stream{};
    xcb_window_t m_window = 0;
    quint32 m_owner = 0;
    xcb_window_t m_marker = 0;
    quint32 m_markers = 0;
    bool m_recording = false;
    QList<QSize> m_sizes;
};
