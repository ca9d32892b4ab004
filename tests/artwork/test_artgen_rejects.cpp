// A malformed grid must stop the build with a message that says what is
// wrong and where, and must not leave a half-written picture behind.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class ArtgenRejects : public QObject {
    Q_OBJECT

private slots:
    void malformedGrid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("complaint");

        QTest::newRow("short row") << "glyph"
                                   << "short_row.txt"
                                   << "short_row.txt:3: 17 pixels";
        QTest::newRow("too few rows") << "glyph"
                                      << "too_few_rows.txt"
                                      << "2 rows";
        QTest::newRow("unknown character") << "glyph"
                                           << "unknown_character.txt"
                                           << "unknown_character.txt:3: character 'x'";
        QTest::newRow("colour not allowed") << "icon"
                                            << "colour_not_allowed.txt"
                                            << "colour 'red' is not allowed";
        QTest::newRow("unknown colour") << "tick"
                                        << "unknown_colour.txt"
                                        << "unknown colour 'mauve'";
    }

    void malformedGrid()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fixture);
        QFETCH(QString, complaint);

        QTemporaryDir outDir;
        QVERIFY(outDir.isValid());
        const QString output = outDir.filePath(QStringLiteral("picture"));

        QProcess artgen;
        artgen.start(QStringLiteral(ARTGEN_PATH), {kind, QStringLiteral(FIXTURE_DIR "/") + fixture, output});
        QVERIFY(artgen.waitForFinished());
        QCOMPARE(artgen.exitStatus(), QProcess::NormalExit);
        QVERIFY(artgen.exitCode() != 0);
        const QString message = QString::fromLocal8Bit(artgen.readAllStandardError());
        QVERIFY2(message.contains(complaint), qPrintable(message));
        QVERIFY(!QFile::exists(output));
    }
};

QTEST_GUILESS_MAIN(ArtgenRejects)
#include "test_artgen_rejects.moc"
