// The program's main window written plainly against Qt: the same 26 widgets of the same Qt
// kinds, at the same places, with the same texts and fonts, and nothing else; no control
// layer, no resources, no text catalogue. What the program costs beyond this is its own.
//
// Built twice: as it is, every box only for the mouse; and with SHOW_CARET, doing what the
// program must beyond that: the first box is read with the keyboard and shows its caret once the
// window is active.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTextDocument>
#include <QWidget>

namespace {

QFont arial(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont courierNew(int pixels)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

template <class Widget>
Widget* place(Widget* widget, int x, int y, int width, int height, const QFont* font = nullptr)
{
    if (font)
        widget->setFont(*font);
    widget->setGeometry(x, y, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const QString& text, Qt::Alignment alignment, bool wrap = false)
{
    auto* widget = new QLabel(parent);
    widget->setAlignment(alignment | Qt::AlignTop);
    widget->setWordWrap(wrap);
    widget->setText(text);
    return widget;
}

// Placed before it gets its text, so that the text is laid out once, at its final width.
QPlainTextEdit* memo(QWidget* parent, QRect bounds, const QFont& font, const QString& text,
                     Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* widget = new QPlainTextEdit(parent);
    widget->setFont(font);
    widget->setGeometry(bounds);
    widget->setReadOnly(true);
    widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget->document()->setDefaultTextOption(QTextOption(alignment));
    widget->setPlainText(text);
    return widget;
}

void radioGroup(QWidget* parent, int y, const QString& title, const QFont& font)
{
    auto* group = place(new QGroupBox(title, parent), 64, y, 169, 55, &font);
    place(new QRadioButton(QStringLiteral("True"), group), 8, 15, 79, 36)->setChecked(true);
    place(new QRadioButton(QStringLiteral("False"), group), 87, 15, 79, 36);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    const QFont text = arial(13);
    const QFont heading = arial(12, true);
    const QFont title = arial(21, true);
    const QFont control = arial(12);
    const QFont code = courierNew(11);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Morvane-Problem (V1.2)"));
    window.resize(448, 812);

    auto* panel = new QLabel(QStringLiteral("Morvane-Problem (V1.2)"), &window);
    panel->setAlignment(Qt::AlignCenter);
    place(panel, 16, 16, 417, 49, &title);
    place(label(&window,
                QStringLiteral("Demonstrationsprogramm zum wohl bekanntesten Mehrdeutigkeits- problem in "
                               "der Programmierung."),
                Qt::AlignHCenter, true),
          24, 84, 394, 32, &text);
    QPlainTextEdit* question =
        memo(&window, {16, 136, 417, 71}, control,
             QStringLiteral("Ausgangsfrage:\nWie wird folgender Ausdruck in Delphi interpretiert?\n\n"
                            "if Bedingung1 then if Bedingung2 then Folgerung1 else Folgerung2;"),
             Qt::AlignHCenter);
#ifdef SHOW_CARET
    question->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    question->setFocus();
#else
    Q_UNUSED(question);
#endif
    place(new QWidget(&window), 16, 224, 417, 105);
    place(label(&window, QStringLiteral("Möglichkeit 1 (an einem Beispiel):"), Qt::AlignLeft), 24, 232, 189, 15,
          &heading);
    place(new QWidget(&window), 16, 347, 417, 105);
    place(label(&window, QStringLiteral("Möglichkeit 2 (an einem Beispiel):"), Qt::AlignLeft), 24, 355, 189, 15,
          &heading);
    memo(&window, {24, 259, 401, 54}, code,
         QStringLiteral("if SchuelerDoof then\n  if LehrerDoof then EdtAusgabe1 := 'Ganzer Kurs doof.'\n"
                        "  else EdtAusgabe1 := 'Nur Schüler doof.';"));
    memo(&window, {24, 382, 401, 54}, code,
         QStringLiteral("if SchuelerDoof then\n  if LehrerDoof then EdtAusgabe2 := 'Ganzer Kurs doof.'\n"
                        "else EdtAusgabe2 := 'Keiner doof.';"));
    radioGroup(&window, 518, QStringLiteral("Wert von SchülerDoof"), control);
    radioGroup(&window, 606, QStringLiteral("Wert von LehrerDoof"), control);
    place(label(&window, QStringLiteral("Korrekt!"), Qt::AlignRight), 345, 232, 53, 15, &heading)->hide();
    place(label(&window, QStringLiteral("Falsch!"), Qt::AlignRight), 345, 355, 53, 15, &heading)->hide();
    place(new QPushButton(QStringLiteral("Auswerten M&1"), &window), 264, 518, 120, 28, &control);
    place(new QPushButton(QStringLiteral("Auswerten M&2"), &window), 264, 598, 120, 28, &control);
    place(new QLineEdit(&window), 264, 558, 120, 23, &control)->setReadOnly(true);
    place(new QLineEdit(&window), 264, 638, 120, 23, &control)->setReadOnly(true);
    place(new QWidget(&window), 16, 470, 417, 203);
    place(new QWidget(&window), 405, 232, 20, 20)->hide();
    place(new QWidget(&window), 405, 355, 20, 20)->hide();
    place(
        label(&window, QStringLiteral("Testen Sie, welches Ergebnis Möglichkeit 1 und 2 erzeugen:"), Qt::AlignHCenter),
        24, 481, 401, 20, &text);
    place(new QPushButton(QStringLiteral("&Information"), &window), 200, 755, 104, 28, &control);
    place(new QPushButton(QStringLiteral("&Schließen"), &window), 312, 755, 104, 28, &control);
    place(new QPushButton(QStringLiteral("&Auflösen"), &window), 31, 755, 104, 28, &control);
    place(new QWidget(&window), 16, 691, 417, 105);
    place(label(&window,
                QStringLiteral("Überlegen Sie, ob Möglichkeit 1 oder 2 die richtige ist. Klicken Sie "
                               "danach zum Abgleich auf den \"Auflösen\"-Button."),
                Qt::AlignHCenter, true),
          32, 704, 383, 32, &text);

    window.show();
    return application.exec();
}
