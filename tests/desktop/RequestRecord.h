#pragma once
// The requests clients make, as the X server takes them (its RECORD extension), in the order it
// takes them: what a program asks of the server, seen from outside.

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

#include <xcb/record.h>
#include <xcb/xcb.h>

class RequestRecord {
public:
    struct Request {
        quint32 client; // the base the client's resource ids share
        QByteArray bytes; // as the client sent it
    };

    // Core requests of these opcodes.
    static xcb_record_range_t core(quint8 first, quint8 last);
    // Requests of an extension (its major opcode) with these minor opcodes.
    static xcb_record_range_t extension(quint8 major, quint16 first, quint16 last);

    // From now on, of every client, those already connected and those to come.
    RequestRecord(const QString& display, std::initializer_list<xcb_record_range_t> ranges);
    ~RequestRecord();
    RequestRecord(const RequestRecord&) = delete;
    RequestRecord& operator=(const RequestRecord&) = delete;

    // The major opcode of an extension on that server; 0 where it has none.
    static quint8 majorOpcode(const QString& display, const char* extension);

    bool isRecording() const { return m_recording; }
    // The client that made a resource of this id, as Request::client names it.
    quint32 clientOf(quint32 resource) const { return resource & ~m_resourceMask; }

    // Every request recorded since recording began, up to every request the server had taken
    // before this call. Nothing when the server's account of them did not arrive within the timeout.
    std::optional<QList<Request>> untilNow(int timeoutMs);

private:
    // Keeps the requests one reply carries; true when one of them is this recorder's own marker.
    bool take(const xcb_record_enable_context_reply_t& reply, quint32 marker);

    xcb_connection_t* m_control = nullptr;
    xcb_connection_t* m_data = nullptr;
    xcb_record_context_t m_context = 0;
    xcb_record_enable_context_cookie_t m_stream{};
    quint32 m_resourceMask = 0;
    xcb_window_t m_marker = 0;
    quint32 m_markers = 0;
    bool m_recording = false;
    QList<Request> m_requests;
};
