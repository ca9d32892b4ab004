#include "Prerequisites.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

QString missingPrerequisites(std::initializer_list<const char*> tools)
{
    QStringList missingTools;
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            missingTools << QString::fromLatin1(tool);
    QStringList missing;
    if (!missingTools.isEmpty())
        missing << QStringLiteral("missing tools: ") + missingTools.join(QLatin1Char(' '));
    if (!QFileInfo(qEnvironmentVariable("MORVANE_PROGRAM")).isExecutable())
        missing << QStringLiteral("MORVANE_PROGRAM is not set");
    return missing.join(QStringLiteral("; "));
}
