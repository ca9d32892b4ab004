#include "BusyProcessor.h"

#include <QDir>

BusyProcessor::BusyProcessor()
{
    sched_getaffinity(0, sizeof m_callerHad, &m_callerHad);
    // The last processor the caller may use.
    int chosen = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &m_callerHad))
            chosen = cpu;
    CPU_ZERO(&m_one);
    CPU_SET(chosen, &m_one);
    sched_setaffinity(0, sizeof m_one, &m_one);
    // Started after the limit, so they inherit it.
    for (int spinner = 0; spinner < 3; ++spinner)
        m_spinners.emplace_back([this] {
            while (!m_done.load(std::memory_order_relaxed)) {}
        });
}

BusyProcessor::~BusyProcessor()
{
    m_done = true;
    for (std::thread& spinner : m_spinners)
        spinner.join();
    sched_setaffinity(0, sizeof m_callerHad, &m_callerHad);
}

void BusyProcessor::confine(qint64 pid) const
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(static_cast<pid_t>(task.toLongLong()), sizeof m_one, &m_one);
}
