#include "ScreenReader.h"

#include "support/Deadline.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Also covers another Orca of this user ending first.
constexpr int kStartMs = 2 * deadline::kStartMs;

// Speech off the sound card: no speech server, nothing else that plays or shows.
const QByteArray kPreferences = R"({
  "general": {"speechServerFactory": "", "enableBraille": false, "enableSound": false},
  "profiles": {"default": {"profile": ["Default", "default"]}},
  "pronunciations": {},
  "keybindings": {}
})";

// What Orca logs once it has taken up SIGTERM.
const QByteArray kShutdownWords = "ORCA: Shutting down";

} // namespace

ScreenReader::ScreenReader() = default;

ScreenReader::~ScreenReader()
{
    stop([] {});
    m_stopReading = true;
    if (m_reader.joinable())
        m_reader.join();
    if (m_terminal >= 0)
        ::close(m_terminal);
}

bool ScreenReader::openLog()
{
    m_terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_terminal < 0 || ::grantpt(m_terminal) != 0 || ::unlockpt(m_terminal) != 0) {
        m_failure =
            QStringLiteral("no pseudo terminal for Orca's log: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    termios raw{};
    ::tcgetattr(m_terminal, &raw);
    ::cfmakeraw(&raw); // lines as written, without CR added
    ::tcsetattr(m_terminal, TCSANOW, &raw);
    m_reader = std::thread([this] {
        char buffer[16384];
        QByteArray tail; // so that the words are found across two reads
        while (!m_stopReading) {
            pollfd readable{m_terminal, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0 || !(readable.revents & POLLIN))
                continue;
            const ssize_t got = ::read(m_terminal, buffer, sizeof buffer);
            if (got > 0) {
                tail = tail.right(kShutdownWords.size()) + QByteArray(buffer, got);
                if (tail.contains(kShutdownWords))
                    m_shuttingDown = true;
                const std::lock_guard lock(m_logLock);
                m_log.append(buffer, got);
            }
        }
    });
    return true;
}

bool ScreenReader::start(const QProcessEnvironment& environment)
{
    QFile preferences(m_preferences.filePath(QStringLiteral("user-settings.conf")));
    if (!m_preferences.isValid() || !preferences.open(QIODevice::WriteOnly) || preferences.write(kPreferences) < 0) {
        m_failure = QStringLiteral("cannot write Orca's preferences");
        return false;
    }
    preferences.close();
    if (!openLog())
        return false;

    // Orca's own words (roles, key names) in English whatever the machine's language, so that a
    // test knows them; the program's texts stay as they are.
    QProcessEnvironment english = environment;
    english.remove(QStringLiteral("LANGUAGE"));
    english.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    m_orca.setProcessEnvironment(english);
    m_orca.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments{QStringLiteral("--user-prefs"), m_preferences.path(), QStringLiteral("--debug-file"),
                                QString::fromLocal8Bit(::ptsname(m_terminal))};
    QString lastAnswer;
    const bool started = deadline::waitFor(
        [&] {
            if (m_orca.state() == QProcess::NotRunning) {
                if (m_orca.exitCode() != 0 || m_orca.exitStatus() != QProcess::NormalExit)
                    lastAnswer = QString::fromLocal8Bit(m_orca.readAll()).trimmed();
                m_orca.start(QStringLiteral("orca"), arguments);
                if (!m_orca.waitForStarted(deadline::scaled(deadline::kStartMs)))
                    return false;
            }
            return !said().isEmpty(); // its first words come once it listens to the bus
        },
        kStartMs);
    if (!started) {
        m_failure =
            QStringLiteral("Orca said nothing within %1 ms: %2").arg(deadline::scaled(kStartMs)).arg(lastAnswer);
        return false;
    }
    return true;
}

bool ScreenReader::stop(const std::function<void()>& wake)
{
    if (m_orca.state() == QProcess::NotRunning)
        return true;
    m_orca.sendSignal(SIGTERM);
    const bool ended = deadline::waitFor(
        [&] {
            if (m_orca.waitForFinished(500))
                return true;
            if (!m_shuttingDown)
                wake();
            return false;
        },
        deadline::kStartMs);
    if (!ended) {
        m_orca.sendSignal(SIGKILL); // its process group goes with m_orca in any case
        m_orca.waitForFinished(2000);
    }
    return ended;
}

// "hh:mm:ss.micro - SPEECH OUTPUT: 'words'", then perhaps " voice=name", then the voice's
// settings as a Python dict, or a list of them. Words that span lines (a message box's text) end on a later line;
// every other entry of the log begins with its time.
QStringList ScreenReader::said()
{
    static const QRegularExpression utterance(
        QStringLiteral("SPEECH OUTPUT: '(.*?)'(?: voice=\\w+)? ?\\[?\\{'.*\\}\\]?$"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression entry(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d+ - "));
    QByteArray lines;
    {
        const std::lock_guard lock(m_logLock);
        const qsizetype complete = m_log.lastIndexOf('\n') + 1;
        lines = m_log.left(complete);
        m_log.remove(0, complete);
    }
    for (const QByteArray& bytes : lines.split('\n')) {
        const QString line = QString::fromUtf8(bytes);
        if (!m_utterance.isEmpty() && entry.match(line).hasMatch())
            m_utterance.clear(); // an entry that never ended as an utterance does
        if (m_utterance.isEmpty() && !line.contains(QLatin1String("SPEECH OUTPUT: ")))
            continue;
        m_utterance += m_utterance.isEmpty() ? line : QLatin1Char('\n') + line;
        const QRegularExpressionMatch match = utterance.match(m_utterance);
        if (match.hasMatch()) {
            m_said << match.captured(1);
            m_utterance.clear();
        }
    }
    return m_said;
}

bool ScreenReader::waitUntilSaid(const std::function<bool(const QString&)>& heard, qsizetype after, int baseMs)
{
    return deadline::waitFor(
        [&] {
            const QStringList words = said();
            return std::any_of(words.begin() + std::min(after, words.size()), words.end(), heard);
        },
        baseMs);
}
