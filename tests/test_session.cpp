// One short session through the program's own start and end: start, one evaluation, the
// information box, the close button. Run as it is, and under valgrind's memcheck.

#include "forms/Application.h"
#include "support/MessageBoxProbe.h"
#include "uMorvane1.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    bool evaluated = false;
    bool boxShown = false;
    QTimer::singleShot(0, [&] {
        Form1->BitBtnAuswertenM1->click();
        evaluated = Form1->EdtAuswertenM1->Text() == "Ganzer Kurs doof.";
        MessageBoxProbe probe(CloseBy::Enter);
        Form1->BitBtnInformation->click();
        boxShown = probe.seen().appeared;
        Form1->BitBtnSchliessen->click();
    });
    Application->Run();
    Application->Finalize();
    if (!evaluated || !boxShown)
        std::fprintf(stderr, "session went wrong: evaluated %d, box shown %d\n", evaluated, boxShown);
    return evaluated && boxShown ? 0 : 1;
}
