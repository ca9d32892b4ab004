// The artwork as the user sees it: pictures stretched into their boxes, glyphs laid out with
// their captions, the program icon on the window; the design's system colours, and the frames
// drawn in them.

#include "support/FormFixture.h"
#include "support/MessageBoxProbe.h"
#include "support/TestMain.h"

namespace {

const QColor kPictureBackground(238, 238, 248);
const QColor kOlive(128, 128, 0);

// The design platform's default scheme: button face, the 3D edges, selection, disabled text.
const QColor kButtonFace(240, 240, 240);
const QColor kButtonShadow(160, 160, 160);
const QColor kGrayText(109, 109, 109);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// The window's own pixels at 100 %, as its controls drew them.
QImage windowPixels(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool isSaturated(QRgb pixel)
{
    const QColor colour = QColor::fromRgba(pixel);
    return colour.alpha() == 255 && colour.saturation() > 100 && colour.value() > 60;
}

// Columns and rows of the glyph as drawn: the only saturated pixels on a button.
QRect glyphBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isSaturated(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

int firstCaptionColumn(const QImage& image, int from)
{
    for (int x = from; x < image.width(); ++x)
        for (int y = 4; y < image.height() - 4; ++y)
            if (!isSaturated(image.pixel(x, y)) && qGray(image.pixel(x, y)) < 100)
                return x;
    return -1;
}

} // namespace

class TestDrawing : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QList<TBitBtn*> buttons() const
    {
        return {form->BitBtnAuswertenM1, form->BitBtnAuswertenM2, form->BitBtnAufloesen, form->BitBtnInformation,
                form->BitBtnSchliessen};
    }

private slots:
    void init() { form = showForm(); }
    void cleanup() { form.reset(); }

    void paletteHoldsTheDesignColours_data()
    {
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::addColumn<QColor>("colour");
        struct Role {
            const char* name;
            QPalette::ColorRole role;
            QColor colour;
            QColor disabled;
        };
        const Role roles[] = {
            {"Window", QPalette::Window, kButtonFace, kButtonFace},
            {"WindowText", QPalette::WindowText, kBlack, kGrayText},
            {"Base", QPalette::Base, kWhite, kWhite},
            {"AlternateBase", QPalette::AlternateBase, kButtonFace, kButtonFace},
            {"Text", QPalette::Text, kBlack, kGrayText},
            {"PlaceholderText", QPalette::PlaceholderText, kGrayText, kGrayText},
            {"Button", QPalette::Button, kButtonFace, kButtonFace},
            {"ButtonText", QPalette::ButtonText, kBlack, kGrayText},
            {"BrightText", QPalette::BrightText, kWhite, kWhite},
            {"Light", QPalette::Light, kWhite, kWhite},
            {"Midlight", QPalette::Midlight, QColor(227, 227, 227), QColor(227, 227, 227)},
            {"Mid", QPalette::Mid, kButtonShadow, kButtonShadow},
            {"Dark", QPalette::Dark, kButtonShadow, kButtonShadow},
            {"Shadow", QPalette::Shadow, QColor(105, 105, 105), QColor(105, 105, 105)},
            {"Highlight", QPalette::Highlight, QColor(0, 0, 128), QColor(0, 0, 128)},
            {"HighlightedText", QPalette::HighlightedText, kWhite, kWhite},
            {"ToolTipBase", QPalette::ToolTipBase, QColor(255, 255, 225), QColor(255, 255, 225)},
            {"ToolTipText", QPalette::ToolTipText, kBlack, kBlack},
            {"Link", QPalette::Link, QColor(0, 0, 255), QColor(0, 0, 255)},
            {"LinkVisited", QPalette::LinkVisited, QColor(128, 0, 128), QColor(128, 0, 128)},
        };
        const std::pair<const char*, QPalette::ColorGroup> groups[] = {
            {"active", QPalette::Active}, {"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}};
        for (const auto& [groupName, group] : groups)
            for (const Role& role : roles)
                QTest::addRow("%s %s", groupName, role.name)
                    << group << role.role << (group == QPalette::Disabled ? role.disabled : role.colour);
    }

    // The window's palette, whatever the desktop's scheme.
    void paletteHoldsTheDesignColours()
    {
        QFETCH(QPalette::ColorGroup, group);
        QFETCH(QPalette::ColorRole, role);
        QFETCH(QColor, colour);
        QCOMPARE(form->palette().color(group, role), colour);
    }

    // The outer edge of every bevel, memo and radio group is drawn in the shadow colour.
    void framesAreDrawnInTheDesignShadow_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"BvlM1", "BvlM2", "BvlAuswerten", "BvlSteuerung", "MemAusgangslage", "MemM1", "MemM2",
                                 "RadGrpSchuelerDoof", "RadGrpLehrerDoof"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void framesAreDrawnInTheDesignShadow()
    {
        QFETCH(QString, control);
        const auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget);
        const QImage window = windowPixels(*form);
        const QRect frame(widget->mapTo(form.get(), QPoint()), widget->size());
        // The left edge's middle, which no caption or corner covers.
        QCOMPARE(QColor(window.pixel(frame.left(), frame.center().y())), kButtonShadow);
    }

    void picturesFillTheirBoxesOnTheirOwnBackground()
    {
        const QImage hidden = form->grab().toImage();
        QCOMPARE(hidden.pixelColor(form->ImgM1Korrekt->geometry().center()), form->palette().color(QPalette::Window));
        {
            MessageBoxProbe probe(CloseBy::OkButton);
            QTest::mouseClick(form->BitBtnAufloesen, Qt::LeftButton);
        }
        const QImage shown = form->grab().toImage();
        for (TImage* picture : {form->ImgM1Korrekt, form->ImgM2Falsch}) {
            const QRect box = picture->geometry();
            QCOMPARE(box.size(), QSize(20, 20));
            for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft()})
                QCOMPARE(shown.pixelColor(corner), kPictureBackground);
            QCOMPARE(shown.pixelColor(box.topLeft() - QPoint(1, 0)), form->palette().color(QPalette::Window));
            QCOMPARE(shown.pixelColor(box.bottomRight() + QPoint(1, 1)), form->palette().color(QPalette::Window));
            int markPixels = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    markPixels += picture == form->ImgM1Korrekt ? (c.green() > 90 && c.red() < 120 && c.blue() < 120)
                                                                : (c.red() > 120 && c.green() < 110 && c.blue() < 110);
                }
            QVERIFY2(markPixels >= 30, qPrintable(picture->objectName() + ": " + QString::number(markPixels)));
        }
    }

    void noOlivePixelShowsOnAnyButton()
    {
        for (TBitBtn* button : buttons()) {
            QVERIFY(!button->Glyph().isNull());
            const QImage image = button->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QVERIFY2(image.pixelColor(x, y) != kOlive, qPrintable(button->objectName()));
        }
    }

    // Glyph, spacing and caption form one centred block.
    void glyphAndCaptionFormACentredBlock_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("spacing");
        QTest::newRow("evaluate") << "BitBtnAuswertenM1" << 8;
        QTest::newRow("resolve") << "BitBtnAufloesen" << 4;
        QTest::newRow("close") << "BitBtnSchliessen" << 4;
    }

    void glyphAndCaptionFormACentredBlock()
    {
        QFETCH(QString, name);
        QFETCH(int, spacing);
        auto* button = form->findChild<TBitBtn*>(name);
        QCOMPARE(button->Spacing(), spacing);
        const QImage image = button->grab().toImage();
        const QRect drawn = glyphBounds(image);
        // Where the glyph's own coloured pixels lie inside its 18 x 18 cell.
        const QRect own = glyphBounds(button->Glyph().toImage());
        const int glyphLeft = drawn.left() - own.left();
        const int glyphTop = drawn.top() - own.top();
        QCOMPARE(glyphTop, (button->height() - 18) / 2);
        const QString caption = QString(button->text()).remove(QLatin1Char('&'));
        const int captionWidth = button->fontMetrics().horizontalAdvance(caption);
        QCOMPARE(glyphLeft, (button->width() - (18 + spacing + captionWidth)) / 2);
        const int captionLeft = firstCaptionColumn(image, glyphLeft + 18);
        QVERIFY2(qAbs(captionLeft - (glyphLeft + 18 + spacing)) <= 1, qPrintable(QString::number(captionLeft)));
    }

    // A button disabled after it was painted shows its glyph greyed, and in colour once enabled.
    void glyphFollowsTheEnabledState()
    {
        for (TBitBtn* button : buttons()) {
            QVERIFY2(!glyphBounds(button->grab().toImage()).isEmpty(), qPrintable(button->objectName()));
            button->setEnabled(false);
            QVERIFY2(glyphBounds(button->grab().toImage()).isEmpty(), qPrintable(button->objectName()));
            button->setEnabled(true);
            QVERIFY2(!glyphBounds(button->grab().toImage()).isEmpty(), qPrintable(button->objectName()));
        }
    }

    void heldDownTheBlockMovesOnePixel()
    {
        TBitBtn* button = form->BitBtnInformation;
        const QRect normal = glyphBounds(button->grab().toImage());
        QTest::mousePress(button, Qt::LeftButton);
        const QRect pressed = glyphBounds(button->grab().toImage());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-50, -50)); // released outside: no click
        QCOMPARE(pressed, normal.translated(1, 1));
        const QRect released = glyphBounds(button->grab().toImage());
        QCOMPARE(released, normal);
    }

    void windowCarriesTheProgramIcon()
    {
        const QImage icon = form->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        const QColor navy(0, 0, 128);
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
            QCOMPARE(icon.pixelColor(corner), navy);
        QCOMPARE(QApplication::windowIcon().cacheKey() != 0, true);
    }
};

MORVANE_TEST_MAIN(TestDrawing)
#include "test_drawing.moc"
