// The main window closed while a message box shows, as the window system closes it (Qt's Wayland
// platform closes the window at once, as the offscreen one does here; X11's request is dropped by
// Qt and has its end-to-end test): the window stays until the box is dismissed, and then closes
// and the event loop ends, as closing it at any other time does.
#include "Application.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

// What the window is doing when the user closes it.
enum class Showing { StartUpMessage, ErrorMessage, Nothing };

// The open box, if a message box is shown.
QMessageBox* OpenBox() {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return Box && Box->isVisible() ? Box : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Showing)

class CloseDuringMessageTest : public QObject {
    Q_OBJECT

private slots:
    void closesOnceTheBoxIsDismissed_data();
    void closesOnceTheBoxIsDismissed();
};

void CloseDuringMessageTest::closesOnceTheBoxIsDismissed_data() {
    QTest::addColumn<Showing>("showing");
    QTest::newRow("the start-up message about a missing file") << Showing::StartUpMessage;
    QTest::newRow("the message about a failed handler") << Showing::ErrorMessage;
    QTest::newRow("no message: the window closes at once") << Showing::Nothing;
}

void CloseDuringMessageTest::closesOnceTheBoxIsDismissed() {
    QFETCH(Showing, showing);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Missing = Folder.filePath(QStringLiteral("missing.png"));
    const std::unique_ptr<TForm1> Form = ShownForm();
    QVERIFY(Form);

    // The start-up message shows as main shows it: from the event loop, once it runs.
    const std::function<void()> ShowMessage = [&] {
        switch (showing) {
        case Showing::StartUpMessage:
            Form->OpenFile(Missing);
            break;
        case Showing::ErrorMessage:
            TApplication::ShowException(std::runtime_error("a failed handler"));
            break;
        case Showing::Nothing:
            break;
        }
    };
    bool bShownAtClose = false;
    bool bStayedUnderBox = false;
    bool bBoxDismissed = false;
    QTimer Poll;
    Poll.setInterval(10);
    connect(&Poll, &QTimer::timeout, [&] {
        QMessageBox* Box = OpenBox();
        if (!bShownAtClose && (Box || showing == Showing::Nothing)) {
            bShownAtClose = true;
            Form->windowHandle()->close(); // the window system's close, as on Wayland
            bStayedUnderBox = Form->isVisible();
            if (Box) {
                QTest::qWait(50); // the request must wait for the box, not be lost or half-done
                bStayedUnderBox = bStayedUnderBox && Form->isVisible();
                Box->button(QMessageBox::Ok)->click();
                bBoxDismissed = true;
            }
        }
    });
    Poll.start();
    QTimer::singleShot(0, Form.get(), ShowMessage);
    bool bTimedOut = false;
    QTimer Limit;
    Limit.setSingleShot(true);
    connect(&Limit, &QTimer::timeout, [&bTimedOut] {
        bTimedOut = true;
        QCoreApplication::exit(3);
    });
    Limit.start(10000);
    const int Status = QCoreApplication::exec();
    Poll.stop();
    Limit.stop();

    QVERIFY(bShownAtClose);
    QVERIFY2(!bTimedOut, "the event loop ran on after the window was closed");
    QCOMPARE(Status, 0);
    QVERIFY(!Form->isVisible());
    if (showing != Showing::Nothing) {
        QVERIFY2(bStayedUnderBox, "the window closed under the box");
        QVERIFY(bBoxDismissed);
    }
}

int main(int argc, char* argv[]) {
    TApplication Application(argc, argv);
    CloseDuringMessageTest Test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&Test, argc, argv);
}

#include "close_during_message_test.moc"
