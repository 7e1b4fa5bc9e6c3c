#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    TApplication Application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return Application.exec();
}
