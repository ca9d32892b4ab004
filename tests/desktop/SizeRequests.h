#pragma once
// The requests a window's own program makes to change that window's size, as the X server
// receives them: seen from outside, whatever the window manager then makes of them, a refusal
// included.

#include "RequestRecord.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

class SizeRequests {
public:
    // From now on, for the window of this id.
    SizeRequests(const QString& display, quint32 window);

    bool isRecording() const { return m_record.isRecording(); }

    // Every size asked for since recording began, up to every request the server had taken before
    // this call; -1 for an axis a request left alone. Nothing when the server's account of them
    // did not arrive within the timeout.
    std::optional<QList<QSize>> untilNow(int timeoutMs);

private:
    RequestRecord m_record;
    quint32 m_window;
};
