#include "forms/Application.h"
#include "uMorvane1.h"

int main(int argc, char* argv[])
{
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    Application->Run();
    Application->Finalize();
    // Not left to the end of main: on Windows the toolkit's entry point calls it as an ordinary
    // function (qMain), whose end without a return gives no exit code at all.
    return 0;
}
