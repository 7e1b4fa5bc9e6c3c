// The real program in an Xvfb server, driven by xdotool, its screen read back pixel by pixel.
#include "EndToEnd.h"

#include <QProcess>
#include <QTest>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>

namespace {

using namespace FormLayout;

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchRoutesAroundDrawnWall();

private:
    // Moves the pointer to client position P.
    void MoveTo(QPoint P);
    void Click(QPoint P, int Button = 1);
    // Selects a mode by typing into the combo box, as a user would.
    void ChooseMode(const QString& Typed);
    QImage Screenshot();
    // Waits until the client area shows Expected, or the time is up; gives the last screenshot.
    QImage WaitForPicture(const QImage& Expected);

    QProcess Server;
    QProcess Program;
    QString DisplayName;
    Display* X = nullptr;
    QPoint Origin; // the client area's top-left corner on the screen
};

void EndToEndTest::initTestCase() {
    Server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    QVERIFY2(Server.waitForStarted(), "Xvfb did not start");
    QTRY_VERIFY_WITH_TIMEOUT(Server.canReadLine(), 10000);
    DisplayName = QStringLiteral(":") + QString::fromLatin1(Server.readLine().trimmed());
    X = XOpenDisplay(DisplayName.toLatin1().constData());
    QVERIFY2(X, "cannot open the Xvfb display");

    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("DISPLAY"), DisplayName);
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    qputenv("DISPLAY", DisplayName.toLatin1());
    Program.setProcessEnvironment(Environment);
    Program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Program.start(QStringLiteral(GRIDPATH_BIN), {});
    QVERIFY2(Program.waitForStarted(), "gridpath did not start");

    const QByteArray Id =
        RunCommand(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                               QStringLiteral("--onlyvisible"),
                                               QStringLiteral("--name"), QStringLiteral("^Form1$")})
            .split('\n')
            .value(0);
    QVERIFY2(!Id.isEmpty(), "no window named Form1 appeared");
    const Window Form = Id.toULong();
    int OriginX = 0, OriginY = 0;
    Window Child = 0;
    XTranslateCoordinates(X, Form, DefaultRootWindow(X), 0, 0, &OriginX, &OriginY, &Child);
    Origin = {OriginX, OriginY};
    XWindowAttributes Attributes;
    XGetWindowAttributes(X, Form, &Attributes);
    QCOMPARE(QSize(Attributes.width, Attributes.height), ClientSize);
}

void EndToEndTest::cleanupTestCase() {
    Program.terminate();
    if (!Program.waitForFinished(5000)) {
        Program.kill();
    }
    if (X) {
        XCloseDisplay(X);
    }
    Server.terminate();
    Server.waitForFinished(5000);
}

void EndToEndTest::MoveTo(QPoint P) {
    const QPoint On = Origin + P;
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(On.x()), QString::number(On.y()),
                QStringLiteral("sleep"), QStringLiteral("0.05")});
}

void EndToEndTest::Click(QPoint P, int Button) {
    MoveTo(P);
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("click"), QString::number(Button),
                                           QStringLiteral("sleep"), QStringLiteral("0.05")});
}

void EndToEndTest::ChooseMode(const QString& Typed) {
    Click(ComboBox1Rect.center() - QPoint(20, 0)); // the text field, not the arrow
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
                QStringLiteral("--delay"), QStringLiteral("30"), Typed});
}

QImage EndToEndTest::Screenshot() {
    XImage* Shot = XGetImage(X, DefaultRootWindow(X), Origin.x(), Origin.y(),
                             static_cast<unsigned>(ClientSize.width()),
                             static_cast<unsigned>(ClientSize.height()), AllPlanes, ZPixmap);
    if (!Shot) {
        return {};
    }
    QImage Image(ClientSize, QImage::Format_RGB32);
    for (int y = 0; y < ClientSize.height(); ++y) {
        for (int x = 0; x < ClientSize.width(); ++x) {
            Image.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(XGetPixel(Shot, x, y)));
        }
    }
    XDestroyImage(Shot);
    return Image;
}

QImage EndToEndTest::WaitForPicture(const QImage& Expected) {
    return ::WaitForPicture([this] { return Screenshot(); }, Expected);
}

void EndToEndTest::searchRoutesAroundDrawnWall() {
    TReferenceWindow Expected;

    // Positions off the grid: the program snaps them.
    Click({93, 214}); // "Start Pointer" is the mode at start
    Expected.Search.ptStart = {90, 210};
    Expected.Disc({90, 210}, clBlack);

    ChooseMode(QStringLiteral("end"));
    Click({506, 207});
    Expected.Search.ptEnd = {510, 210};
    Expected.Disc({510, 210}, clYellow);

    ChooseMode(QStringLiteral("Li"));
    MoveTo({302, 58});
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int y = 90; y <= 390; y += 30) {
        MoveTo({298, y + 3});
    }
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    Expected.Canvas.MoveTo(300, 60);
    Expected.Canvas.LineTo(300, 390);

    Click(Button1Rect.center());
    Expected.Search.Button1Click(nullptr);
    QImage Shown = WaitForPicture(Expected.Canvas.Picture());
    Shown.save(QStringLiteral("e2e-search.png"));

    // The route: red discs from the end back to the start's neighbour, around the wall.
    const auto& Closed = Expected.Search.ClosedList;
    QCOMPARE(Closed.back().X, 510);
    int Route = 0;
    bool AroundWall = false;
    for (int i = static_cast<int>(Closed.size()) - 1; i > 0; i = Closed[i].Parent, ++Route) {
        QCOMPARE(Shown.pixel(Closed[i].X, Closed[i].Y), qRgb(255, 0, 0));
        AroundWall |= Closed[i].X == 300 && (Closed[i].Y < 60 || Closed[i].Y >= 390);
    }
    QVERIFY(Route > 10);
    QVERIFY(AroundWall);
    // Expanded squares: the first pass drew in the brush the end marker left, yellow.
    QCOMPARE(Shown.pixel(90, 210), qRgb(255, 255, 0));
    QCOMPARE(Shown.pixel(80, 210), qRgb(0, 0, 0));
    // Each later pass drew one step less red, where the route did not paint over it.
    int Faded = 0;
    for (std::size_t i = 1; i < 20 && i < Closed.size(); ++i) {
        const QRgb Centre = Shown.pixel(Closed[i].X, Closed[i].Y);
        if (Centre != qRgb(255, 0, 0)) {
            QCOMPARE(Centre, qRgb(255 - static_cast<int>(i), 255, 0));
            ++Faded;
        }
    }
    QVERIFY(Faded > 5);
    // The stroke between its grid points.
    QCOMPARE(Shown.pixel(300, 200), qRgb(0, 0, 0));
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);

    // Covered and shown again, the window still has its wall; a second search sees it.
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Form1$"),
                QStringLiteral("windowunmap"), QStringLiteral("--sync"),
                QStringLiteral("windowmap"), QStringLiteral("--sync")});
    Click(Button1Rect.center());
    Expected.Search.Button1Click(nullptr);
    Shown = WaitForPicture(Expected.Canvas.Picture());
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);
    QCOMPARE(Shown.pixel(300, 200), qRgb(0, 0, 0));

    // Drawing covers the label: discs of both colours and a stroke over it show as drawn.
    ChooseMode(QStringLiteral("st"));
    Click({510, 425});
    Expected.Search.ptStart = {510, 420};
    Expected.Disc({510, 420}, clBlack);
    ChooseMode(QStringLiteral("end"));
    Click({600, 425});
    Expected.Search.ptEnd = {600, 420};
    Expected.Disc({600, 420}, clYellow);
    ChooseMode(QStringLiteral("Li"));
    MoveTo({480, 390});
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
    MoveTo({570, 420});
    MoveTo({660, 390});
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    Expected.Canvas.MoveTo(480, 390);
    Expected.Canvas.LineTo(570, 420);
    Expected.Canvas.LineTo(660, 390);
    Shown = WaitForPicture(Expected.Canvas.Picture());
    QCOMPARE(Shown.pixel(510, 412), qRgb(0, 0, 0));
    QCOMPARE(Shown.pixel(600, 412), qRgb(255, 255, 0));
    QCOMPARE(Shown.pixel(540, 410), qRgb(0, 0, 0));
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);
}

QTEST_MAIN(EndToEndTest)
#include "e2e_test.moc"
