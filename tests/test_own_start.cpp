// Every in-process test makes the toolkit itself before the application's start; the program
// lets the application start it (without a display, with X11 preferred, its messages held). The
// window the tests see must be the one the program shows: the same fonts chosen for every
// control, the same pixels. Each start needs a process of its own (fontconfig is set up once
// per process), so this test starts itself.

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

class TestOwnStart : public QObject {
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
    void sameFontsAndPixelsAsUnderTheTestsToolkit()
    {
        QVERIFY(folder.isValid());
        const Rendering own = renderedBy(QStringLiteral("own"));
        const Rendering tests = renderedBy(QStringLiteral("tests"));
        QVERIFY(!own.image.isNull());
        QVERIFY(!tests.image.isNull());
        QVERIFY(!own.fonts.isEmpty());
        QCOMPARE(own.fonts, tests.fonts);
        QCOMPARE(own.image.size(), tests.image.size());
        QVERIFY2(own.image == tests.image, "the window's pixels differ");
    }
};

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], kRender) == 0) {
        std::unique_ptr<QApplication> toolkit;
        if (std::strcmp(argv[2], "tests") == 0)
            toolkit = std::make_unique<QApplication>(argc, argv);
        Application->Initialize(argc, argv);
        const int result = render(argv[3]);
        toolkit.reset();
        return result;
    }
    QCoreApplication core(argc, argv);
    TestOwnStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_own_start.moc"
