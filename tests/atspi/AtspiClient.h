#pragma once
// What an assistive technology sees of one program and does to it: atspi_client.py run in
// Debian's own Python, which is where python3-pyatspi installs.

#include <QJsonArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

class AtspiClient {
public:
    AtspiClient(QProcessEnvironment environment, qint64 pid);

    // Every object below the program's application node: path, role, name, states, and the
    // text of those that have the Text interface. Nothing while the program is not on the bus.
    std::optional<QJsonArray> objects();
    // Every shown object with its place on the screen ("extents": x, y, width, height) and, for
    // those with text, the place of each of its lines ("lines").
    std::optional<QJsonArray> places();
    // The Press action of the push button of that name.
    bool press(const QString& name);
    // Why the last call gave nothing.
    QString failure() const { return m_failure; }

    static QString interpreter();
    static std::optional<QJsonObject> find(const QJsonArray& objects, const QString& role, const QString& name);

private:
    std::optional<QByteArray> run(const QStringList& arguments);
    std::optional<QJsonArray> array(const QString& command);

    QProcessEnvironment m_environment;
    QString m_pid;
    QString m_failure;
};
