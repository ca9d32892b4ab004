// The toolkit's floor: a top-level window of the program's client size with nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Morvane-Problem (V1.2)"));
    window.resize(448, 812);
    window.show();
    return application.exec();
}
