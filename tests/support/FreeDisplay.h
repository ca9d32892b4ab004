#pragma once
// X display numbers that no server holds: neither its lock file is there nor its abstract socket
// bound (X servers of other containers share that namespace without sharing /tmp, and clients try
// that socket first).

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>

class FreeDisplays {
public:
    // The next number no server holds now, or nothing once every number to try has been tried.
    // Away from the low numbers people pick by hand, and each process starts at a place of its
    // own, so that tests running side by side seldom try the same one.
    std::optional<int> next()
    {
        const int offset = static_cast<int>(QCoreApplication::applicationPid() % kRange);
        while (m_attempt < kAttempts) {
            const int number = kFirst + (offset + m_attempt++) % kRange;
            if (!taken(number))
                return number;
        }
        return std::nullopt;
    }

private:
    static bool taken(int number)
    {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return true;
        QFile sockets(QStringLiteral("/proc/net/unix"));
        if (!sockets.open(QIODevice::ReadOnly))
            return false;
        const QByteArray name = QStringLiteral(" @/tmp/.X11-unix/X%1\n").arg(number).toLatin1();
        return sockets.readAll().contains(name);
    }

    static constexpr int kFirst = 100;
    static constexpr int kRange = 800;
    static constexpr int kAttempts = 64;
    int m_attempt = 0;
};
