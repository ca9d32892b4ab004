#include "AtspiClient.h"

#include "../desktop/OwnedProcess.h"
#include "support/Deadline.h"

#include <QJsonDocument>

AtspiClient::AtspiClient(QProcessEnvironment environment, qint64 pid)
    : m_environment(std::move(environment)), m_pid(QString::number(pid))
{
}

QString AtspiClient::interpreter()
{
    return QStringLiteral("/usr/bin/python3");
}

std::optional<QJsonArray> AtspiClient::objects()
{
    return array(QStringLiteral("dump"));
}

std::optional<QJsonArray> AtspiClient::places()
{
    return array(QStringLiteral("places"));
}

std::optional<QJsonArray> AtspiClient::array(const QString& command)
{
    const auto output = run({command, m_pid});
    if (!output)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*output, &error);
    if (!document.isArray()) {
        m_failure = QStringLiteral("unreadable %1: %2").arg(command, error.errorString());
        return std::nullopt;
    }
    return document.array();
}

bool AtspiClient::press(const QString& name)
{
    return run({QStringLiteral("press"), m_pid, name}).has_value();
}

std::optional<QJsonObject> AtspiClient::find(const QJsonArray& objects, const QString& role, const QString& name)
{
    for (const QJsonValue& value : objects) {
        const QJsonObject object = value.toObject();
        if (object[QStringLiteral("role")] == role && object[QStringLiteral("name")] == name)
            return object;
    }
    return std::nullopt;
}

std::optional<QByteArray> AtspiClient::run(const QStringList& arguments)
{
    OwnedProcess client;
    client.setProcessEnvironment(m_environment);
    client.start(interpreter(), QStringList{qEnvironmentVariable("MORVANE_ATSPI_CLIENT")} + arguments);
    const int deadlineMs = deadline::scaled(deadline::kReactionMs);
    if (!client.waitForFinished(deadlineMs)) {
        m_failure =
            QStringLiteral("atspi_client.py %1 did not finish within %2 ms").arg(arguments.join(' ')).arg(deadlineMs);
        return std::nullopt;
    }
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        m_failure = QStringLiteral("atspi_client.py %1 failed (%2): %3")
                        .arg(arguments.join(' '))
                        .arg(client.exitCode())
                        .arg(QString::fromUtf8(client.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return client.readAllStandardOutput();
}
