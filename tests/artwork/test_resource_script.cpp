// The Windows resource script names the icon MAINICON, in German (Germany),
// and points at the generated icon file.

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class ResourceScript : public QObject {
    Q_OBJECT

private slots:
    void namesTheGermanMainIcon()
    {
        QFile script(QStringLiteral(RESOURCE_SCRIPT));
        QVERIFY(script.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString text = QString::fromUtf8(script.readAll());

        QVERIFY(text.contains(QStringLiteral("\nLANGUAGE LANG_GERMAN, SUBLANG_GERMAN\n")));
        const QRegularExpressionMatch icon =
            QRegularExpression(QStringLiteral("\nMAINICON ICON \"([^\"]+)\"\n")).match(text);
        QVERIFY(icon.hasMatch());
        QVERIFY(icon.captured(1).endsWith(QStringLiteral("/mainicon.ico")));
        QVERIFY(QFile::exists(icon.captured(1)));
    }
};

QTEST_GUILESS_MAIN(ResourceScript)
#include "test_resource_script.moc"
