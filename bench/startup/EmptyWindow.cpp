// The floor any Qt program pays: an application object and one empty, shown window.
#include "FormLayout.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    QWidget Window;
    Window.resize(FormLayout::ClientSize);
    Window.show();
    return Application.exec();
}
