#pragma once
// Screenshots of a failed check, kept so that someone can look at them: in a temporary folder of
// the test's own, made at the first one and left in place, whose path the failure message names.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

inline QString keep(const QImage& image, const QString& name)
{
    static const QString folder = [] {
        QTemporaryDir made(QDir::temp().filePath(QCoreApplication::applicationName() + QStringLiteral("-XXXXXX")));
        made.setAutoRemove(false);
        return made.path();
    }();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    image.save(path);
    return path;
}

// QVERIFY2 whose description, which may keep screenshots, is built only when the check fails
// (QVERIFY2 builds it every time). The statement is then evaluated once more: it must have no
// side effects.
#define VERIFY_OR_KEEP(statement, description)                                                                         \
    do {                                                                                                               \
        if (!(statement))                                                                                              \
            QVERIFY2(statement, description);                                                                          \
    } while (false)
