#pragma once
// The cursors a window's own program makes, and those it gives the window, in the order the X
// server takes the requests; and how the program's question whether the window is mapped yet
// went with the window manager's map.

#include "RequestRecord.h"

#include <QString>

#include <optional>

class CursorRequests {
public:
    // What the program did about cursors up to some moment; 0 stands for no cursor.
    struct Account {
        // Whether the program asked for its window's state after asking for the map, and
        // whether the window manager had mapped the window before that.
        bool askedAfterMapping = false;
        bool mappedBeforeAsked = false;
        // The cursor the program first gave the window, and the one the window has now.
        quint32 first = 0;
        quint32 now = 0;
        // The cursor the window had before it last got the one it has now; whether the program
        // had made that one before then; how many cursors it has made since.
        quint32 before = 0;
        bool nowMadeBefore = false;
        int madeSince = 0;
    };

    // From now on, of every client, those to come included.
    explicit CursorRequests(const QString& display);

    bool isRecording() const { return m_record.isRecording(); }

    // For the window of this id, up to every request the server had taken before this call.
    // Nothing when the server's account did not arrive within the timeout.
    std::optional<Account> untilNow(quint32 window, int timeoutMs);

private:
    quint8 m_render;
    RequestRecord m_record;
};
