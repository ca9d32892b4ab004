#pragma once
// Orca, the screen reader, on a desktop's accessibility bus, with what it says read as it says
// it. No speech server is started: Orca logs each utterance whether or not it can be heard.
// Orca is ended with SIGTERM, so that it deregisters from the bus and writes out its log.

#include "../desktop/OwnedProcess.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class ScreenReader {
public:
    ScreenReader();
    ~ScreenReader();

    // False with failure() set when Orca did not come up and say so. Waits while another Orca of
    // this user runs: Orca refuses to start beside one.
    bool start(const QProcessEnvironment& environment);
    QString failure() const { return m_failure; }

    // Every utterance so far, in order.
    QStringList said();
    // Waits until an utterance said after the first `after` of them satisfies `heard`, at most
    // the scaled deadline `baseMs`.
    bool waitUntilSaid(const std::function<bool(const QString&)>& heard, qsizetype after, int baseMs);

    // Ends Orca with SIGTERM while the desktop it reads still runs. Orca handles the signal only
    // when an event wakes its main loop, so `wake` (say, a key press) is repeated until Orca says
    // it is shutting down; a wake during its shutdown would only hold it up. True when it ended so;
    // otherwise it is killed. Also done, without a wake, when the object goes.
    bool stop(const std::function<void()>& wake);

private:
    bool openLog();

    QTemporaryDir m_preferences;
    OwnedProcess m_orca;
    // Orca writes its log to a terminal, which makes it write line by line; a thread drains it,
    // so that Orca never waits on a full terminal while the test waits on something else.
    int m_terminal = -1;
    std::thread m_reader;
    std::atomic<bool> m_stopReading = false;
    std::atomic<bool> m_shuttingDown = false;
    std::mutex m_logLock;
    QByteArray m_log; // not yet looked at
    QString m_utterance; // an utterance whose lines have not all come yet
    QStringList m_said;
    QString m_failure;
};
