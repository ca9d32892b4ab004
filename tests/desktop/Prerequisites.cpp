#include "Prerequisites.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

QString missingTools(std::initializer_list<const char*> tools)
{
    QStringList missing;
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missing << QString::fromLatin1(tool);
    return missing.isEmpty() ? QString() : QStringLiteral("missing tools: ") + missing.join(QLatin1Char(' '));
}

QString missingPrerequisites(std::initializer_list<const char*> tools)
{
    QStringList missing;
    if (const QString tool = missingTools(tools); !tool.isEmpty())
        missing << tool;
    if (!QFileInfo(qEnvironmentVariable("MORVANE_PROGRAM")).isExecutable())
        missing << QStringLiteral("MORVANE_PROGRAM is not set");
    return missing.join(QStringLiteral("; "));
}
