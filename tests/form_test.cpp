// The main window on the offscreen platform: pointer input, the mode box and the kept picture.
// Pointer events go through the window system's path, so grabs and the widget under the
// pointer decide where they land, as with a real mouse.
#define QTEST_QPA_MOUSE_HANDLING
#include "FormDriver.h"
#include "ShownForm.h"
#include "Unit1.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr TColor Face = 0xF0F0F0;

// One pointer action on the client area.
struct Action {
    enum { Press, Move, Release } What;
    Qt::MouseButton Button;
    QPoint At;
};
using Actions = QList<Action>;
// A grid point and the colour the search must read there afterwards.
using Pixels = QList<QPair<QPoint, TColor>>;

Action Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    return {Action::Press, Button, At};
}
Action Move(QPoint At) {
    return {Action::Move, Qt::NoButton, At};
}
Action Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    return {Action::Release, Button, At};
}

void Perform(TFormDriver& Driver, const Action& A) {
    switch (A.What) {
    case Action::Press:
        Driver.Press(A.At, A.Button);
        break;
    case Action::Move:
        Driver.Move(A.At);
        break;
    case Action::Release:
        Driver.Release(A.At, A.Button);
        break;
    }
}

// Places the start at Start and the end at End, then draws one left-button stroke through
// Stroke, each in its mode, as a user does.
void PlaceMarkersAndStroke(TForm1& Form, QPoint Start, QPoint End, const QList<QPoint>& Stroke) {
    TFormDriver Driver{Form};
    Driver.SetMode(0);
    Driver.Click(Start);
    Driver.SetMode(1);
    Driver.Click(End);
    Driver.SetMode(2);
    Driver.Stroke(Stroke);
}

} // namespace

namespace QTest {
template <> char* toString(const TPoint& P) {
    return qstrdup(QByteArray::number(P.X) + ", " + QByteArray::number(P.Y));
}
} // namespace QTest

// Something done to the label's widget that must not change what shows of it.
using LabelChange = std::function<void(QLabel&)>;

Q_DECLARE_METATYPE(Actions)
Q_DECLARE_METATYPE(Pixels)
Q_DECLARE_METATYPE(LabelChange)

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAsDesigned();
    void pointer_data();
    void pointer();
    void onlyLeftButtonHoldsPointer_data();
    void onlyLeftButtonHoldsPointer();
    void itemIndexFollowsTypedText_data();
    void itemIndexFollowsTypedText();
    void doubleClickSecondPressIsOrdinaryPress();
    void lostReleaseEndsStroke();
    void searchBeforeAnythingPlaced();
    void searchRoutesAroundDrawnWall();
    void pictureSurvivesHideShowAndResize();
    void scrolledClientKeepsCoordinatesRelativeToVisibleArea();
    void enlargingScrolledWindowGrowsPictureOnlyToWhatShows();
    void shownPictureIsScaledWithoutSmoothing();
    void labelShowsWholeCaption();
    void drawingCoversLabel_data();
    void drawingCoversLabel();

private:
    std::unique_ptr<TForm1> Form;
    std::optional<TFormDriver> Driver; // drives Form
};

void FormTest::init() {
    Form = ShownForm();
    QVERIFY2(Form, "the window was not exposed");
    Driver.emplace(*Form);
}

void FormTest::cleanup() {
    Driver.reset();
    Form.reset();
}

void FormTest::startsAsDesigned() {
    QCOMPARE(Form->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(Form->viewport()->size(), QSize(680, 441));
    QVERIFY(!Form->horizontalScrollBar()->isVisible());
    QVERIFY(!Form->verticalScrollBar()->isVisible());
    QCOMPARE(Form->ComboBox1.geometry(), QRect(536, 296, 145, 19));
    QCOMPARE(Form->Button1.geometry(), QRect(568, 336, 75, 25));
    // The designed 165 x 11, grown to the caption in the shipped font.
    QCOMPARE(Form->Label1.geometry(), QRect(488, 408, 171, 11));
    QCOMPARE(Form->ComboBox1.currentText(), QStringLiteral("Start Pointer"));
    QCOMPARE(Form->ComboBox1ItemIndex(), 0);
    QCOMPARE(Form->Button1.text(), QStringLiteral("Search"));
    QCOMPARE(Form->iLineState, 3);
    QCOMPARE(Form->ptLast, TPoint{});
    QVERIFY(!Form->windowIcon().isNull());
    // The label's face is in the picture: glyphs in window text on the window colour.
    int Glyph = 0;
    for (int x = 488; x < 488 + 165; ++x) {
        Glyph += Form->Picture().GetPixel(x, 413) == clBlack;
    }
    QVERIFY(Glyph > 10);
    QCOMPARE(Form->Picture().GetPixel(100, 100), Face);
    QCOMPARE(Form->Picture().GetPixel(540, 300), clInvalid); // the combo box
    QCOMPARE(Form->Picture().GetPixel(570, 340), clInvalid); // the button
}

void FormTest::pointer_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<Actions>("actions");
    QTest::addColumn<TPoint>("start");
    QTest::addColumn<TPoint>("end");
    QTest::addColumn<int>("lineState");
    QTest::addColumn<Pixels>("pixels");

    QTest::newRow("left press places the start disc, snapped")
        << 0 << Actions{Press({95, 76}), Release({95, 76})} << TPoint{90, 90} << TPoint{} << 3
        << Pixels{
               {{90, 90}, clBlack}, {{75, 90}, clBlack}, {{104, 90}, clBlack}, {{105, 90}, Face}};
    QTest::newRow("right press places the end disc")
        << 1 << Actions{Press({508, 262}, Qt::RightButton), Release({508, 262}, Qt::RightButton)}
        << TPoint{} << TPoint{510, 270} << 3
        << Pixels{{{510, 270}, clYellow}, {{495, 270}, clBlack}, {{510, 285}, Face}};
    QTest::newRow("middle press places the start disc")
        << 0 << Actions{Press({30, 30}, Qt::MiddleButton), Release({30, 30}, Qt::MiddleButton)}
        << TPoint{30, 30} << TPoint{} << 3 << Pixels{{{30, 30}, clBlack}};
    QTest::newRow("stroke blocks its grid points but not its final point")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}), Move({122, 58}), Move({120, 120}),
                   Release({120, 120})}
        << TPoint{} << TPoint{} << 3
        << Pixels{{{60, 60}, clBlack},  {{90, 60}, clBlack}, {{120, 60}, clBlack},
                  {{120, 90}, clBlack}, {{120, 120}, Face},  {{90, 90}, Face}};
    QTest::newRow("stroke drawn leftward and upward has no holes")
        << 2 << Actions{Move({180, 180}), Press({180, 180}), Move({60, 180}), Move({60, 60})}
        << TPoint{} << TPoint{} << 0
        << Pixels{
               {{180, 180}, clBlack}, {{60, 180}, clBlack}, {{60, 90}, clBlack}, {{60, 60}, Face}};
    QTest::newRow("diagonal segment blocks the grid points it passes through")
        << 2 << Actions{Move({30, 30}), Press({30, 30}), Move({120, 120}), Release({120, 120})}
        << TPoint{} << TPoint{} << 3
        << Pixels{{{30, 30}, clBlack}, {{60, 60}, clBlack}, {{90, 90}, clBlack}, {{60, 30}, Face}};
    QTest::newRow("press and release without moving paints nothing")
        << 2 << Actions{Move({60, 60}), Press({60, 60}), Release({60, 60})} << TPoint{} << TPoint{}
        << 3 << Pixels{{{60, 60}, Face}};
    QTest::newRow("right press in Line mode starts nothing")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}, Qt::RightButton), Move({120, 60}),
                   Release({120, 60}, Qt::RightButton)}
        << TPoint{} << TPoint{} << 3 << Pixels{{{60, 60}, Face}, {{90, 60}, Face}};
    QTest::newRow("right release does not end a stroke")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}), Press({60, 60}, Qt::RightButton),
                   Release({60, 60}, Qt::RightButton), Move({120, 60})}
        << TPoint{} << TPoint{} << 0 << Pixels{{{90, 60}, clBlack}};
    QTest::newRow("left release ends a stroke in another mode")
        << 0 << Actions{Release({60, 60})} << TPoint{} << TPoint{} << 3 << Pixels{};
    QTest::newRow("release outside the window ends the stroke")
        << 2
        << Actions{Move({60, 60}), Press({60, 60}), Move({-40, 60}), Release({-40, 60}),
                   Move({150, 60})}
        << TPoint{} << TPoint{} << 3
        << Pixels{{{60, 60}, clBlack}, {{30, 60}, clBlack}, {{0, 60}, clBlack}, {{90, 60}, Face}};
    QTest::newRow("held stroke goes on outside the window and comes back")
        << 2 << Actions{Move({30, 60}),   Press({30, 60}), Move({-30, 60}),
                        Move({-30, 120}), Move({60, 120}), Release({60, 120})}
        << TPoint{} << TPoint{} << 3
        << Pixels{
               {{30, 60}, clBlack}, {{0, 60}, clBlack}, {{0, 120}, clBlack}, {{30, 120}, clBlack}};
    QTest::newRow("stroke across the combo box paints nothing under it")
        << 2 << Actions{Move({510, 300}), Press({510, 300}), Move({660, 300}), Release({660, 300})}
        << TPoint{} << TPoint{} << 3
        << Pixels{{{510, 300}, clBlack}, {{530, 300}, clBlack}, {{570, 300}, clInvalid}};
    QTest::newRow("press on the label does not reach the form")
        << 0 << Actions{Press({500, 412}), Release({500, 412})} << TPoint{} << TPoint{} << 3
        << Pixels{{{510, 420}, Face}};
    QTest::newRow("press on the label's last glyph does not reach the form")
        << 0 << Actions{Press({656, 412}), Release({656, 412})} << TPoint{} << TPoint{} << 3
        << Pixels{{{660, 420}, Face}};
    QTest::newRow("right press on the button does not reach the form")
        << 0 << Actions{Press({580, 340}, Qt::RightButton), Release({580, 340}, Qt::RightButton)}
        << TPoint{} << TPoint{} << 3 << Pixels{};
}

void FormTest::pointer() {
    QFETCH(int, mode);
    QFETCH(Actions, actions);
    Driver->SetMode(mode);
    for (const Action& A : actions) {
        Perform(*Driver, A);
    }
    QTEST(Form->ptStart, "start");
    QTEST(Form->ptEnd, "end");
    QTEST(Form->iLineState, "lineState");
    QFETCH(Pixels, pixels);
    for (const auto& [At, Colour] : pixels) {
        QVERIFY2(Form->Picture().GetPixel(At.x(), At.y()) == Colour,
                 qPrintable(QStringLiteral("pixel at %1, %2 reads %3")
                                .arg(At.x())
                                .arg(At.y())
                                .arg(Form->Picture().GetPixel(At.x(), At.y()), 0, 16)));
    }
}

void FormTest::onlyLeftButtonHoldsPointer_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<TPoint>("afterOutside");
    QTest::addColumn<TPoint>("afterControl");
    QTest::newRow("left press holds: moves outside and over controls arrive")
        << Qt::LeftButton << TPoint{-30, 60} << TPoint{570, 300};
    QTest::newRow("right press holds nothing")
        << Qt::RightButton << TPoint{60, 60} << TPoint{60, 60};
    QTest::newRow("middle press holds nothing")
        << Qt::MiddleButton << TPoint{60, 60} << TPoint{60, 60};
}

void FormTest::onlyLeftButtonHoldsPointer() {
    QFETCH(Qt::MouseButton, button);
    Driver->SetMode(1);
    Driver->Move({60, 60});
    Driver->Press({60, 60}, button);
    Driver->Move({-40, 62});
    QTEST(Form->ptLast, "afterOutside");
    Driver->Move({575, 303}); // over the combo box
    QTEST(Form->ptLast, "afterControl");
    Driver->Release({575, 303}, button);
}

void FormTest::itemIndexFollowsTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first letter completes the first match") << "s" << 0 << "Start Pointer";
    QTest::newRow("case is ignored") << "eND" << 1 << "eND Pointer";
    QTest::newRow("Line by its first letter") << "l" << 2 << "line";
    QTest::newRow("whole item text") << "Line" << 2 << "Line";
    QTest::newRow("text beginning no item selects none") << "x" << -1 << "x";
    QTest::newRow("text longer than an item selects none") << "Lines" << -1 << "Lines";
}

void FormTest::itemIndexFollowsTypedText() {
    QFETCH(QString, typed);
    QLineEdit* Edit = Form->ComboBox1.lineEdit();
    Edit->selectAll();
    QTest::keyClicks(Edit, typed);
    QTEST(Form->ComboBox1ItemIndex(), "index");
    QFETCH(QString, shown);
    QCOMPARE(Edit->text().compare(shown, Qt::CaseInsensitive), 0);
    QTest::keyClick(Edit, Qt::Key_Return);
    QCOMPARE(Form->ComboBox1.count(), 3); // Return adds no item

    // With no item selected, presses do nothing, but moves still update ptLast.
    if (Form->ComboBox1ItemIndex() < 0) {
        Driver->Move({152, 148});
        QCOMPARE(Form->ptLast, (TPoint{150, 150}));
        Driver->Press({152, 148});
        QCOMPARE(Form->ptStart, TPoint{});
        QCOMPARE(Form->iLineState, 3);
        QCOMPARE(Form->Picture().GetPixel(150, 150), Face);
    }
}

void FormTest::doubleClickSecondPressIsOrdinaryPress() {
    Driver->SetMode(2);
    QWidget* Client = Form->viewport();
    QMouseEvent Second(QEvent::MouseButtonDblClick, QPointF(60, 60),
                       Client->mapToGlobal(QPointF(60, 60)), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(Client, &Second);
    QCOMPARE(Form->iLineState, 0);
}

// A move without the left button after the hold was taken away ends the stroke, drawing nothing.
void FormTest::lostReleaseEndsStroke() {
    Driver->SetMode(2);
    QWidget* Client = Form->viewport();
    Driver->Move({60, 60});
    Driver->Press({60, 60});
    QCOMPARE(Form->iLineState, 0);
    QMouseEvent Unheld(QEvent::MouseMove, QPointF(120, 60), Client->mapToGlobal(QPointF(120, 60)),
                       Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(Client, &Unheld);
    QCOMPARE(Form->iLineState, 3);
    QCOMPARE(Form->Picture().GetPixel(90, 60), Face);
    QCOMPARE(Form->ptLast, (TPoint{120, 60}));
    Driver->Release({120, 60}); // the driver's own button state
}

void FormTest::searchBeforeAnythingPlaced() {
    Driver->Search();
    QCOMPARE(Form->ClosedList.size(), std::size_t{1});
    QCOMPARE(Form->ClosedList[0].Parent, -1);
    QCOMPARE(Form->Picture().GetPixel(0, 0), Face); // filled with the window colour
    QCOMPARE(Form->Picture().GetPixel(9, 0), clBlack);
    QCOMPARE(Form->Picture().GetPixel(10, 0), Face);
}

void FormTest::searchRoutesAroundDrawnWall() {
    PlaceMarkersAndStroke(*Form, {150, 210}, {450, 210}, {{300, 60}, {300, 390}});
    Driver->Search();

    const auto& Closed = Form->ClosedList;
    QCOMPARE(Closed.back().X, 450);
    QCOMPARE(Closed.back().Y, 210);
    for (int y = 60; y < 390; y += 30) {
        QCOMPARE(TPathSearch::iIndexOfPoint(Closed, TPoint{300, y}), -1);
    }
    QCOMPARE(Form->Picture().GetPixel(450, 210), clRed);
}

void FormTest::pictureSurvivesHideShowAndResize() {
    QWidget* Client = Form->viewport();
    Driver->Click({600, 420}); // a start disc near the corner
    Form->hide();
    Form->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    Form->resize(200, 150);
    QCOMPARE(Form->Picture().GetPixel(600, 420), clInvalid); // out of sight
    Form->resize(680, 441);
    QCOMPARE(Form->Picture().GetPixel(600, 420), clBlack);
    Form->resize(900, 600);
    QCOMPARE(Form->ComboBox1.geometry(), QRect(536, 296, 145, 19));
    QCOMPARE(Form->Picture().GetPixel(600, 420), clBlack);
    QCOMPARE(Form->Picture().GetPixel(800, 500), Face);
    // What is shown is the picture.
    const QImage Shown = Client->grab().toImage();
    QCOMPARE(Shown.pixel(600, 420), qRgb(0, 0, 0));
    QCOMPARE(Shown.pixel(800, 500), ShownColor(clBtnFace));
    QCOMPARE(Shown.pixel(614, 420), qRgb(0, 0, 0));
    QCOMPARE(Shown.pixel(616, 420), ShownColor(clBtnFace));
}

void FormTest::scrolledClientKeepsCoordinatesRelativeToVisibleArea() {
    Form->resize(400, 300);
    QTRY_VERIFY(Form->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(Form->verticalScrollBar()->isVisible());
    Form->horizontalScrollBar()->setValue(60);
    Form->verticalScrollBar()->setValue(30);
    QCOMPARE(Form->ComboBox1.pos(), QPoint(476, 266));
    Driver->Click({92, 88});
    QCOMPARE(Form->ptStart, (TPoint{90, 90}));
    QCOMPARE(Form->Picture().GetPixel(90, 90), clBlack);
    Form->horizontalScrollBar()->setValue(0);
    Form->verticalScrollBar()->setValue(0);
    QCOMPARE(Form->Picture().GetPixel(150, 120), clBlack); // the disc moved with the picture
    QCOMPARE(Form->Picture().GetPixel(90, 90), Face);
}

// The scroll offset falls back to 0 as the window grows past the controls; the picture must not
// grow to cover the old offset plus the new size, an area that is never shown.
void FormTest::enlargingScrolledWindowGrowsPictureOnlyToWhatShows() {
    Form->resize(400, 300);
    QTRY_VERIFY(Form->horizontalScrollBar()->isVisible());
    Form->horizontalScrollBar()->setValue(Form->horizontalScrollBar()->maximum());
    Form->verticalScrollBar()->setValue(Form->verticalScrollBar()->maximum());
    QVERIFY(Form->Picture().ScrollOffset().x() > 0);
    QVERIFY(Form->Picture().ScrollOffset().y() > 0);
    Form->resize(900, 600);
    QTRY_COMPARE(Form->viewport()->size(), QSize(900, 600)); // the scroll bars leave later
    QCOMPARE(Form->Picture().ScrollOffset(), QPoint(0, 0));
    QCOMPARE(Form->Picture().Picture().size(), QSize(900, 600));
}

// On a high-density screen every picture pixel shows as a uniform block of device pixels.
void FormTest::shownPictureIsScaledWithoutSmoothing() {
    const qreal Ratio = Form->devicePixelRatioF();
    if (Ratio < 2) {
        QSKIP("needs a device pixel ratio of 2 or more (QT_SCALE_FACTOR=2)");
    }
    Driver->Click({91, 89});
    QCOMPARE(Form->ptStart, (TPoint{90, 90}));
    const QImage Shown = Form->viewport()->grab().toImage();
    const int Scale = static_cast<int>(Ratio);
    for (int y = 70; y < 110; ++y) {
        for (int x = 70; x < 110; ++x) {
            const QRgb Expected = Form->Picture().Picture().pixel(x, y);
            for (int dY = 0; dY < Scale; ++dY) {
                for (int dX = 0; dX < Scale; ++dX) {
                    QCOMPARE(Shown.pixel(x * Scale + dX, y * Scale + dY), Expected);
                }
            }
        }
    }
}

// Every glyph pixel of the caption, drawn whole in the window font, lies inside the label's
// rectangle, and the picture shows all of it there.
void FormTest::labelShowsWholeCaption() {
    const QRect Label = Form->Label1.geometry();
    QCOMPARE(Label.topLeft(), QPoint(488, 408));
    QImage Whole(Form->Picture().Picture().size(), QImage::Format_RGB32);
    Whole.fill(ShownColor(clBtnFace));
    {
        QPainter Painter(&Whole);
        Painter.setFont(WindowFont());
        Painter.setPen(QColor(ShownColor(clWindowText)));
        Painter.drawText(Label.topLeft() + QPoint(0, Painter.fontMetrics().ascent()),
                         Form->Label1.text());
    }
    int Ink = 0;
    for (int y = 0; y < Whole.height(); ++y) {
        for (int x = 0; x < Whole.width(); ++x) {
            if (Whole.pixel(x, y) == ShownColor(clBtnFace)) {
                continue;
            }
            ++Ink;
            QVERIFY2(Label.contains(x, y), qPrintable(QStringLiteral("glyph pixel at %1, %2 lies "
                                                                     "outside the label")
                                                          .arg(x)
                                                          .arg(y)));
            QCOMPARE(Form->Picture().Picture().pixel(x, y), Whole.pixel(x, y));
        }
    }
    QVERIFY(Ink > 100);
}

void FormTest::drawingCoversLabel_data() {
    QTest::addColumn<LabelChange>("change");
    QTest::newRow("as it opens") << LabelChange([](QLabel&) {});
    QTest::newRow("opaque colours in every palette role") << LabelChange([](QLabel& Label) {
        QPalette Loud;
        for (int Role = 0; Role < QPalette::NColorRoles; ++Role) {
            Loud.setColor(static_cast<QPalette::ColorRole>(Role), QColor(0, 0, 255));
        }
        Label.setPalette(Loud);
    });
    QTest::newRow("style sheet with background, colour and border")
        << LabelChange([](QLabel& Label) {
               Label.setStyleSheet(QStringLiteral(
                   "QLabel { background: rgb(0, 0, 255); color: red; border: 2px solid green }"));
           });
    QTest::newRow("another style") << LabelChange([](QLabel& Label) {
        QStyle* Other = QStyleFactory::create(QStringLiteral("Windows"));
        Other->setParent(&Label);
        Label.setStyle(Other);
    });
    QTest::newRow("larger bold font") << LabelChange([](QLabel& Label) {
        QFont Large = Label.font();
        Large.setPixelSize(20);
        Large.setBold(true);
        Label.setFont(Large);
    });
}

// Discs of both colours and a stroke over the label show on screen as the picture has them,
// whatever the label's widget is given to paint with.
void FormTest::drawingCoversLabel() {
    QFETCH(LabelChange, change);
    change(Form->Label1);
    PlaceMarkersAndStroke(*Form, {510, 425}, {600, 425}, {{480, 390}, {570, 420}, {660, 390}});
    const QImage& Picture = Form->Picture().Picture();
    QCOMPARE(Picture.pixel(510, 412), qRgb(0, 0, 0));
    QCOMPARE(Picture.pixel(600, 412), qRgb(255, 255, 0));
    QCOMPARE(Form->Picture().GetPixel(540, 410), clBlack); // the stroke crosses the label

    const QImage Shown = Form->viewport()->grab().toImage();
    const QRect Label = Form->Label1.geometry();
    for (int y = Label.top(); y <= Label.bottom(); ++y) {
        for (int x = Label.left(); x <= Label.right(); ++x) {
            QVERIFY2(Shown.pixel(x, y) == Picture.pixel(x, y),
                     qPrintable(QStringLiteral("at %1, %2 the screen shows %3, the picture %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(Shown.pixel(x, y), 0, 16)
                                    .arg(Picture.pixel(x, y), 0, 16)));
        }
    }
}

QTEST_MAIN(FormTest)
#include "form_test.moc"
