#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return Application.exec();
}
