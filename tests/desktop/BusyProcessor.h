#pragma once
// One processor kept busy by three threads that spin on it, with the calling thread (and with it
// every process the caller starts from then on) and any running process handed to confine()
// limited to that processor: a small machine under load, where a thread that is woken may have
// to wait a while for its turn. Everything is given back when the object goes.

#include <QtGlobal>

#include <atomic>
#include <sched.h>
#include <thread>
#include <vector>

class BusyProcessor {
public:
    BusyProcessor();
    ~BusyProcessor();
    BusyProcessor(const BusyProcessor&) = delete;
    BusyProcessor& operator=(const BusyProcessor&) = delete;

    // Every thread the process has now; the threads it starts later inherit the limit.
    void confine(qint64 pid) const;

private:
    cpu_set_t m_callerHad{};
    cpu_set_t m_one{};
    std::atomic<bool> m_done{false};
    std::vector<std::thread> m_spinners;
};
