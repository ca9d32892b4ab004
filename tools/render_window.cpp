// Renders the main window offscreen into a PNG, as a user sees it after evaluating both
// readings and resolving: the picture in the README.

#include "forms/Application.h"
#include "uMorvane1.h"

#include <QImage>
#include <QRadioButton>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    Form1->show();
    Form1->RadGrpLehrerDoof->Item(1)->click();
    Form1->BitBtnAuswertenM1->click();
    Form1->BitBtnAuswertenM2->click();
    for (QWidget* mark : {static_cast<QWidget*>(Form1->LblM1Korrekt), static_cast<QWidget*>(Form1->ImgM1Korrekt),
                          static_cast<QWidget*>(Form1->LblM2Falsch), static_cast<QWidget*>(Form1->ImgM2Falsch)})
        mark->setVisible(true);
    const bool saved = Form1->grab().toImage().save(output);
    Application->Finalize();
    return saved ? 0 : 1;
}
