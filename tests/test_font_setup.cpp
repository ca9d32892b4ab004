// The program sets up its fonts on a second thread while the toolkit starts. The window must
// come out exactly as it does with the fonts set up the ordinary way, on the main thread at the
// first font: the same fonts chosen for every control, the same pixels. Each way needs a
// process of its own (fontconfig is set up once per process), so this test starts itself.

#include "forms/Application.h"
#include "uMorvane1.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr char kRender[] = "--render";
constexpr char kStartAndEnd[] = "--start-and-end";

// Writes the window as first shown into IMAGE and, one line a control, the font the toolkit
// chose for it to standard output.
int render(const char* image)
{
    Application->CreateForm(Form1);
    Form1->show();
    QString fonts;
    for (const QWidget* control : Form1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QFontInfo chosen(control->font());
        fonts += QStringLiteral("%1: %2 %3 %4px\n")
                     .arg(control->objectName(), chosen.family(), chosen.styleName())
                     .arg(chosen.pixelSize());
    }
    std::fputs(fonts.toUtf8().constData(), stdout);
    const bool saved = Form1->grab().toImage().save(QString::fromLocal8Bit(image));
    Application->Finalize();
    return saved ? 0 : 1;
}

struct Rendering {
    QString fonts;
    QImage image;
};

} // namespace

class TestFontSetUp : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    Rendering renderedBy(const QString& way)
    {
        const QString image = folder.filePath(way + QStringLiteral(".png"));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kRender), way, image});
        if (!child.waitForFinished(120'000)) {
            child.kill();
            child.waitForFinished();
            qWarning("rendering %s did not finish", qPrintable(way));
            return {};
        }
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            qWarning("rendering %s failed", qPrintable(way));
        return {QString::fromUtf8(child.readAllStandardOutput()), QImage(image)};
    }

private slots:
    // The set-up thread uses the toolkit; ended before any font was asked for, the program
    // still ends cleanly.
    void endingBeforeTheFirstFontIsClean()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kStartAndEnd)});
        QVERIFY(child.waitForFinished(120'000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    void sameFontsAndPixelsAsWithoutTheEarlySetUp()
    {
        QVERIFY(folder.isValid());
        const Rendering early = renderedBy(QStringLiteral("early"));
        const Rendering ordinary = renderedBy(QStringLiteral("ordinary"));
        QVERIFY(!early.image.isNull());
        QVERIFY(!ordinary.image.isNull());
        QVERIFY(!early.fonts.isEmpty());
        QCOMPARE(early.fonts, ordinary.fonts);
        QCOMPARE(early.image.size(), ordinary.image.size());
        QVERIFY2(early.image == ordinary.image, "the window's pixels differ");
    }
};

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], kRender) == 0) {
        // The program's own start sets the fonts up early; a toolkit that exists before it
        // leaves them to the first font, as the toolkit does by itself.
        std::unique_ptr<QApplication> toolkit;
        if (std::strcmp(argv[2], "ordinary") == 0)
            toolkit = std::make_unique<QApplication>(argc, argv);
        Application->Initialize(argc, argv);
        const int result = render(argv[3]);
        toolkit.reset();
        return result;
    }
    if (argc == 2 && std::strcmp(argv[1], kStartAndEnd) == 0) {
        Application->Initialize(argc, argv);
        Application->Finalize();
        return 0;
    }
    QCoreApplication core(argc, argv);
    TestFontSetUp test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_font_setup.moc"
