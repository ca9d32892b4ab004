// The control kinds on their own: the event rules the window relies on.

#include "forms/Dialogs.h"
#include "forms/Form.h"
#include "forms/FormDefinition.h"
#include "platform/AnsiQt.h"
#include "support/CloseCounter.h"
#include "support/FormFixture.h"
#include "support/MessageBoxProbe.h"
#include "support/TestMain.h"

#include <QRadioButton>

using namespace morvane;

namespace {

constexpr TFormDef kTestForm{"Test", 300, 200, TFontFace::MSSansSerif, 8, 13};

struct Host : TForm {
    Host() : TForm(kTestForm) {}
};

} // namespace

class TestControls : public QObject {
    Q_OBJECT

    std::unique_ptr<Host> host;

    TRadioGroup* radioGroup(int* clicks)
    {
        auto* group = new TRadioGroup(
            host.get(),
            {.Bounds = {8, 8, 169, 55}, .Caption = "Gruppe", .Items = "True\rFalse", .ItemIndex = 0, .Columns = 2},
            host->Scaler());
        group->OnClick = [clicks](TObject*) { ++*clicks; };
        group->SetVisible(true);
        return group;
    }

    TBitBtn* button(TBitBtnKind kind, std::string_view caption, int* clicks)
    {
        auto* built =
            new TBitBtn(host.get(), {.Bounds = {8, 80, 104, 28}, .Caption = caption, .Kind = kind}, host->Scaler());
        built->OnClick = [clicks](TObject*) { ++*clicks; };
        built->SetVisible(true);
        return built;
    }

private slots:
    void init()
    {
        host = std::make_unique<Host>();
        host->show();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get(), deadline::scaled(deadline::kReactionMs)));
    }
    void cleanup() { host.reset(); }

    void radioGroupFiresOncePerChangeOnly()
    {
        int clicks = 0;
        TRadioGroup* group = radioGroup(&clicks);
        QCOMPARE(clicks, 0); // the initial selection raises nothing
        choose(*group, 0);
        QCOMPARE(clicks, 0);
        choose(*group, 1);
        QCOMPARE(group->ItemIndex(), 1);
        QCOMPARE(clicks, 1);
        choose(*group, 1);
        QCOMPARE(clicks, 1);
    }

    void radioGroupItemsSitSideBySideUnderTheCaption()
    {
        int clicks = 0;
        TRadioGroup* group = radioGroup(&clicks);
        const QRect first = group->Item(0)->geometry();
        const QRect second = group->Item(1)->geometry();
        QCOMPARE(first.top(), second.top());
        QCOMPARE(first.width(), second.width());
        QVERIFY(first.top() >= group->fontMetrics().height());
        QVERIFY(second.left() >= first.right());
        QVERIFY(second.right() < group->width() - 1);
        QVERIFY(first.bottom() < group->height() - 1);
    }

    void arrowsMoveAndSelectWithWrapAround_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::newRow("Left wraps") << int(Qt::Key_Left) << 0;
        QTest::newRow("Up wraps") << int(Qt::Key_Up) << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0;
        QTest::newRow("Right wraps") << int(Qt::Key_Right) << 1;
        QTest::newRow("Down wraps") << int(Qt::Key_Down) << 1;
    }

    void arrowsMoveAndSelectWithWrapAround()
    {
        QFETCH(int, key);
        QFETCH(int, from);
        int clicks = 0;
        TRadioGroup* group = radioGroup(&clicks);
        group->Item(from)->click();
        clicks = 0;
        group->Item(from)->setFocus();
        QTest::keyClick(group->Item(from), Qt::Key(key));
        QCOMPARE(group->ItemIndex(), 1 - from);
        QCOMPARE(QApplication::focusWidget(), group->Item(1 - from));
        QCOMPARE(clicks, 1);
    }

    // A kind's modal result goes to the window, which is not modal: it stays open.
    void buttonKindsHandTheirModalResultToTheWindow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("modalResult");
        QTest::newRow("retry") << int(TBitBtnKind::Retry) << int(TModalResult::Retry);
        QTest::newRow("ignore") << int(TBitBtnKind::Ignore) << int(TModalResult::Ignore);
        QTest::newRow("help") << int(TBitBtnKind::Help) << int(TModalResult::None);
    }

    void buttonKindsHandTheirModalResultToTheWindow()
    {
        QFETCH(int, kind);
        QFETCH(int, modalResult);
        int clicks = 0;
        TBitBtn* built = button(TBitBtnKind(kind), "&Knopf", &clicks);
        host->SetModalResult(TModalResult::Cancel);
        QTest::mouseClick(built, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(int(host->ModalResult()), modalResult);
        QVERIFY(host->isVisible());
        QCOMPARE(built->text(), QStringLiteral("&Knopf"));
    }

    void buttonKindsBringTheirDefaultCaptions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("retry") << int(TBitBtnKind::Retry) << "&Wiederholen";
        QTest::newRow("ignore") << int(TBitBtnKind::Ignore) << "&Ignorieren";
        QTest::newRow("help") << int(TBitBtnKind::Help) << "&Hilfe";
        QTest::newRow("close") << int(TBitBtnKind::Close) << QStringLiteral("&Schlie\u00DFen");
    }

    void buttonKindsBringTheirDefaultCaptions()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        int clicks = 0;
        TBitBtn* built = button(TBitBtnKind(kind), {}, &clicks);
        QCOMPARE(built->text(), caption);
        QVERIFY(!built->autoDefault() && !built->isDefault());
    }

    // The close kind closes the window itself and does not run the handler.
    void closeKindClosesWithoutTheHandler()
    {
        int clicks = 0;
        TBitBtn* built = button(TBitBtnKind::Close, {}, &clicks);
        const CloseCounter closeRequests(*host);
        QTest::mouseClick(built, Qt::LeftButton);
        QCOMPARE(clicks, 0);
        QCOMPARE(closeRequests.count(), 1);
        QVERIFY(!host->isVisible()); // not the main form: it is hidden, nothing ends
    }

    void anErrorInAHandlerIsReportedAndTheProgramGoesOn()
    {
        int clicks = 0;
        TBitBtn* built = button(TBitBtnKind::Retry, "&Fehler", &clicks);
        built->OnClick = [&clicks](TObject*) {
            ++clicks;
            throw std::runtime_error("Etwas <b>ging</b> schief");
        };
        MessageBoxProbe probe(CloseBy::OkButton);
        QTest::mouseClick(built, Qt::LeftButton);
        QVERIFY(probe.seen().appeared);
        QCOMPARE(probe.seen().text, QStringLiteral("Etwas <b>ging</b> schief"));
        QVERIFY(probe.seen().plainText);
        QCOMPARE(probe.seen().title, QStringLiteral("Fehler"));
        MessageBoxProbe again(CloseBy::Escape);
        QTest::mouseClick(built, Qt::LeftButton);
        QVERIFY(again.seen().appeared);
        QCOMPARE(clicks, 2);
        QVERIFY(host->isVisible());
    }

    // Where no window is active, as on a desktop without a window manager, a box still belongs
    // to the program's window.
    void boxWithoutActiveWindowBelongsToTheForm()
    {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other, deadline::scaled(deadline::kReactionMs)));
        other.hide();
        QVERIFY(deadline::waitFor([] { return !QApplication::activeWindow(); }));
        QWidget* owner = nullptr;
        MessageBoxProbe probe(CloseBy::Escape, [&owner](QDialog& box) { owner = box.parentWidget(); });
        MessageDlg("Text", morvane::TMsgDlgType::Information, {morvane::TMsgDlgBtn::OK}, 0);
        QVERIFY(probe.seen().appeared);
        QCOMPARE(owner, host.get());
    }

    // Markup in a text is shown as written, never interpreted.
    void markupIsShownAsWritten()
    {
        constexpr std::string_view markup = "<b>fett</b> &amp; <a href=\"x\">Link</a>";
        const QString literal = toQString(markup);
        const TControlSettings settings{.Bounds = {0, 0, 400, 20}, .Caption = markup};
        TLabel label(host.get(), settings, host->Scaler());
        TPanel panel(host.get(), settings, host->Scaler());
        for (QLabel* shown : {static_cast<QLabel*>(&label), static_cast<QLabel*>(&panel)}) {
            QCOMPARE(shown->textFormat(), Qt::PlainText);
            QVERIFY(shown->sizeHint().width() >= shown->fontMetrics().horizontalAdvance(literal) - 2);
        }
        MessageBoxProbe probe(CloseBy::Escape, [&literal](QDialog& box) {
            for (QLabel* boxLabel : box.findChildren<QLabel*>())
                if (!boxLabel->text().isEmpty())
                    QCOMPARE(boxLabel->textFormat(), Qt::PlainText);
            QCOMPARE(boxText(box), literal);
        });
        MessageDlg(markup, morvane::TMsgDlgType::Information, {morvane::TMsgDlgBtn::OK}, 0);
        QVERIFY(probe.seen().appeared && probe.seen().plainText);
    }
};

MORVANE_TEST_MAIN(TestControls)
#include "test_controls.moc"
