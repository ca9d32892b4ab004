#include "forms/Application.h"
#include "uMorvane1.h"

int main(int argc, char* argv[])
{
    Application->Initialize(argc, argv);
    Application->CreateForm(Form1);
    Application->Run();
    Application->Finalize();
}
