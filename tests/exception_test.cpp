// An exception escaping a handler, as memory exhaustion would raise it, on the offscreen
// platform: the application object shows it in a modal box, and the program goes on from the
// state the failed handler left. Pointer events take the window system's path, as in form_test.
#define QTEST_QPA_MOUSE_HANDLING
#include "Application.h"
#include "FormDriver.h"
#include "SearchInvariants.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <new>
#include <optional>

namespace {

// A window whose next handler fails after doing its work, when asked to.
class TFailingForm : public TForm1 {
public:
    // The next handler the form runs throws std::bad_alloc once its work is done.
    bool bFailNext = false;

protected:
    void Deliver(const std::function<void()>& Handler) override {
        TForm1::Deliver([this, &Handler] {
            Handler();
            if (std::exchange(bFailNext, false)) {
                throw std::bad_alloc();
            }
        });
    }
};

// What a message box showed.
struct Shown {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    qsizetype ButtonCount = 0;
    bool bModal = false;
};

// Runs Action; dismisses with OK the first message box that shows meanwhile and tells what it
// showed, or nothing if none showed.
std::optional<Shown> DismissBoxDuring(const std::function<void()>& Action) {
    std::optional<Shown> Box;
    QTimer Poll;
    Poll.setInterval(10);
    QObject::connect(&Poll, &QTimer::timeout, [&Box] {
        auto* Open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Box || !Open || !Open->isVisible()) {
            return;
        }
        Box = Shown{Open->windowTitle(),     Open->text(),           Open->icon(),
                    Open->standardButtons(), Open->buttons().size(), Open->isModal()};
        Open->button(QMessageBox::Ok)->click();
    });
    Poll.start();
    Action();
    return Box;
}

// What the failing action was, and what it must have left.
enum class Failing { Press, Search };

} // namespace

Q_DECLARE_METATYPE(Failing)

class ExceptionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void handlerExceptionIsShownAndSurvived_data();
    void handlerExceptionIsShownAndSurvived();
    void exceptionOutsideFormIsShownAtDelivery();

private:
    std::unique_ptr<TFailingForm> Form;
};

void ExceptionTest::init() {
    Form = ShownForm<TFailingForm>();
    QVERIFY2(Form, "the window was not exposed");
}

void ExceptionTest::cleanup() {
    Form.reset();
}

void ExceptionTest::handlerExceptionIsShownAndSurvived_data() {
    QTest::addColumn<Failing>("failing");
    QTest::newRow("a start press that fails keeps its disc") << Failing::Press;
    QTest::newRow("a search that fails keeps its lists") << Failing::Search;
}

void ExceptionTest::handlerExceptionIsShownAndSurvived() {
    QFETCH(Failing, failing);
    TFormDriver Driver{*Form};
    Driver.SetMode(FormLayout::EndPointer);
    Driver.Move({390, 120});
    Driver.Click({390, 120}); // the end point
    // The pointer gets there first, so that the handler that fails is the press's.
    auto Fail = [&] {
        if (failing == Failing::Press) {
            Driver.SetMode(FormLayout::StartPointer);
            Driver.Move({90, 210});
            Form->bFailNext = true;
            Driver.Click({90, 210});
        } else {
            Driver.Move(Form->Button1.geometry().center());
            Form->bFailNext = true;
            Driver.Search();
        }
    };

    const std::optional<Shown> Box = DismissBoxDuring(Fail);
    QVERIFY2(Box, "no message box showed");
    QCOMPARE(Box->Title, QStringLiteral("gridpath"));
    QCOMPARE(Box->Text, QString::fromLatin1(std::bad_alloc().what()));
    QCOMPARE(Box->Icon, QMessageBox::Critical);
    QCOMPARE(Box->Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(Box->ButtonCount, 1);
    QVERIFY(Box->bModal);
    QVERIFY(!Form->bFailNext);
    QVERIFY(Form->isVisible());

    // The state is what the handler left when it failed.
    if (failing == Failing::Press) {
        QCOMPARE(Form->ptStart, (TPoint{90, 210}));
        QCOMPARE(Form->Picture().GetPixel(90, 210), clBlack);
        QVERIFY(Form->ClosedList.empty());
    } else {
        QCOMPARE(Form->ptStart, TPoint{}); // from the corner to the end point
        QCOMPARE(Form->ClosedList.back().X, 390);
        QCOMPARE(Form->ClosedList.back().Y, 120);
        QCOMPARE(Form->Picture().GetPixel(390, 120), clRed);
    }

    // The next press, stroke and search work, and the lists hold what a search leaves.
    Driver.SetMode(FormLayout::StartPointer);
    Driver.Move({90, 210});
    Driver.Click({90, 210});
    Driver.SetMode(FormLayout::Line);
    Driver.Stroke({{240, 60}, {240, 390}});
    QCOMPARE(Form->Picture().GetPixel(240, 210), clBlack);
    Driver.Move(Form->Button1.geometry().center());
    QCOMPARE(DismissBoxDuring([&] { Driver.Search(); }), std::nullopt);
    const auto& Closed = Form->ClosedList;
    QCOMPARE(Closed.back().X, 390);
    QCOMPARE(Closed.back().Y, 120);
    QCOMPARE(Closed.front().X, 90);
    QCOMPARE(Closed.front().Y, 210);
    const std::vector<std::string> Broken = SearchInvariants::BrokenListRules(*Form);
    QVERIFY2(Broken.empty(), Broken.empty() ? "" : Broken.front().c_str());
    for (const TPathNode& R : Closed) {
        QVERIFY(R.X != 240 || R.Y < 60 || R.Y >= 390); // not through the wall
    }
    QCOMPARE(Form->Picture().GetPixel(390, 120), clRed);

    // A later failure is shown the same way.
    const std::optional<Shown> Again = DismissBoxDuring(Fail);
    QVERIFY2(Again, "no message box showed the second time");
    QCOMPARE(Again->Text, Box->Text);
    QCOMPARE(Again->Title, Box->Title);
}

// An exception from a handler that is none of the form's is caught where the event is delivered.
void ExceptionTest::exceptionOutsideFormIsShownAtDelivery() {
    class TThrowing : public QObject {
    protected:
        bool event(QEvent* Event) override {
            if (Event->type() == QEvent::User) {
                throw std::length_error("a length error");
            }
            return QObject::event(Event);
        }
    } Receiver;
    bool bDelivered = true;
    const std::optional<Shown> Box = DismissBoxDuring([&] {
        QEvent Event(QEvent::User);
        bDelivered = QCoreApplication::sendEvent(&Receiver, &Event);
    });
    QVERIFY2(Box, "no message box showed");
    QCOMPARE(Box->Text, QStringLiteral("a length error"));
    QCOMPARE(Box->Icon, QMessageBox::Critical);
    QVERIFY(!bDelivered);
}

int main(int argc, char* argv[]) {
    TApplication Application(argc, argv);
    ExceptionTest Test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&Test, argc, argv);
}

#include "exception_test.moc"
