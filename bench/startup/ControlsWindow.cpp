// The floor the form definition alone sets any Qt program: a window of the client area's size in
// the window font, holding the label, the mode box and the button with their captions where the
// form places them, and nothing of the program's own.
#include "FormLayout.h"
#include "RasterCanvas.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

using namespace FormLayout;

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    QWidget Window;
    Window.setFont(WindowFont());
    QLabel Label1(Label1Caption, &Window);
    QComboBox ComboBox1(&Window);
    ComboBox1.addItems(ComboBox1Items);
    ComboBox1.setEditable(true);
    ComboBox1.setCurrentIndex(StartPointer);
    QPushButton Button1(Button1Caption, &Window);
    Label1.setGeometry(Label1Rect);
    ComboBox1.setGeometry(ComboBox1Rect);
    Button1.setGeometry(Button1Rect);
    Window.resize(ClientSize);
    Window.show();
    return Application.exec();
}
