// The names the program uses for its artwork lead to embedded files.

#include "artwork_paths.h"

#include <QFile>
#include <QtTest>

class ArtworkPaths : public QObject {
    Q_OBJECT

private slots:
    void pathIsEmbedded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");

        QTest::newRow("tick") << artwork::tickPicture << ":/artwork/tick.bmp";
        QTest::newRow("cross") << artwork::crossPicture << ":/artwork/cross.bmp";
        QTest::newRow("retry") << artwork::retryGlyph << ":/artwork/BBRETRY.bmp";
        QTest::newRow("ignore") << artwork::ignoreGlyph << ":/artwork/BBIGNORE.bmp";
        QTest::newRow("help") << artwork::helpGlyph << ":/artwork/BBHELP.bmp";
        QTest::newRow("close") << artwork::closeGlyph << ":/artwork/BBCLOSE.bmp";
        QTest::newRow("icon") << artwork::programIcon << ":/artwork/mainicon.ico";
    }

    void pathIsEmbedded()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(path, expected);
        QVERIFY(QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(ArtworkPaths)
#include "test_artwork_paths.moc"
