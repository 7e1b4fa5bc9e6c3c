// The real program in an Xvfb server, driven by xdotool, its screen read back pixel by pixel.
#include "ClickRecorder.h"
#include "EndToEnd.h"
#include "ReplayView.h"
#include "ReplayWindow.h"
#include "SearchReplay.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <memory>
#include <optional>

namespace {

using namespace FormLayout;

} // namespace

class EndToEndTest : public QObject, public TProgramDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedModeAtStartUp();
    void searchRoutesAroundDrawnWall();
    void startOverAfterBusySession();
    void keysBetweenClicks();
    void undoTakesBackASearchOnScreen();
    void saveThenOpenShowsScene();
    void fileOnCommandLine();
    void closeDuringStartUpMessage();
    void replayStepsMatchInProcessFrames();
    void ctrlKOpensCompareSearches();
    void ctrlShiftRAsksForTheLink();
    void f1OpensTheKeysWindow();

private:
    void MoveTo(QPoint P) override;
    bool Press() override;
    bool Release() override;
    // One xdotool click, with a pause after it as a user's pace gives.
    void Click(QPoint P) override;
    void ReplaceText(const QString& Typed) override;
    void Keys(const QStringList& Names) override;
    QImage Screenshot() override;
    // Gives the dialog the keyboard focus, as a window manager would.
    bool DialogShown(const QString& Title) override;
    // Gives the main window the keyboard focus back, as a window manager would.
    bool DialogClosed(const QString& Title) override;
    // Waits for a window named Title to show and gives it the keyboard focus, as a window
    // manager would; false if none showed.
    bool FocusWindow(const QString& Title);
    // The first window named Title that shows, once one does; empty if none showed.
    QByteArray ShownWindow(const QString& Title);
    // Where the X window Id lies on the screen, in root window coordinates.
    QRect ScreenArea(Window Id);
    // Whether the X window Id is mapped; false once it is gone, as Qt destroys a closed window's.
    bool bMapped(Window Id);
    // The screen's pixels in Rect, in root window coordinates; a null image if unreadable.
    QImage ScreenPart(QRect Rect);
    // Where Frame shows, cut to Size, within the window at Window on the screen, waiting for it;
    // its offset in the window goes to Found, if given.
    bool WaitForReplayFrame(QPoint Window, const QImage& Frame, QSize Size,
                            QPoint* Found = nullptr);
    // Ctrl+N, the scripted session and "Search", each checked on the screen, then the search
    // replayed in-process as the window records it; null where the screen differs.
    std::unique_ptr<TSearchReplay> SearchedSession(TEndToEndScenario& Scenario);
    // Types Keys, then focuses the window they open, named Title: its origin on the screen, or
    // none if no such window comes.
    std::optional<QPoint> OpenedWindow(const QString& Keys, const QString& Title);

    QProcess Server;
    QProcess Program;
    QString DisplayName;
    Display* X = nullptr;
    QPoint Origin; // the client area's top-left corner on the screen
    // The screen after the first search of the fresh program's session.
    QImage FreshSession;
    // Where the scene is saved, and what the screen showed when it was.
    QTemporaryDir Files;
    QString SavedFile;
    QImage SavedScreen;
};

void EndToEndTest::initTestCase() {
    Server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"),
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

bool EndToEndTest::Press() {
    return CommandSucceeds(QStringLiteral("xdotool"),
                           {QStringLiteral("mousedown"), QStringLiteral("1")});
}

bool EndToEndTest::Release() {
    return CommandSucceeds(QStringLiteral("xdotool"),
                           {QStringLiteral("mouseup"), QStringLiteral("1")});
}

void EndToEndTest::Click(QPoint P) {
    MoveTo(P);
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1"),
                                           QStringLiteral("sleep"), QStringLiteral("0.05")});
}

void EndToEndTest::ReplaceText(const QString& Typed) {
    RunCommand(QStringLiteral("xdotool"),
               {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("type"),
                QStringLiteral("--delay"), QStringLiteral("30"), Typed});
}

void EndToEndTest::Keys(const QStringList& Names) {
    RunCommand(QStringLiteral("xdotool"),
               QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} +
                   Names + QStringList{QStringLiteral("sleep"), QStringLiteral("0.05")});
}

QImage EndToEndTest::Screenshot() {
    return ScreenPart({Origin, ClientSize});
}

QImage EndToEndTest::ScreenPart(QRect Rect) {
    XImage* Shot =
        XGetImage(X, DefaultRootWindow(X), Rect.x(), Rect.y(), static_cast<unsigned>(Rect.width()),
                  static_cast<unsigned>(Rect.height()), AllPlanes, ZPixmap);
    if (!Shot) {
        return {};
    }
    QImage Image(Rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < Rect.height(); ++y) {
        for (int x = 0; x < Rect.width(); ++x) {
            Image.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(XGetPixel(Shot, x, y)));
        }
    }
    XDestroyImage(Shot);
    return Image;
}

bool EndToEndTest::WaitForReplayFrame(QPoint Window, const QImage& Frame, QSize Size,
                                      QPoint* Found) {
    const QImage Wanted = Frame.copy({{0, 0}, Size}).convertToFormat(QImage::Format_RGB32);
    constexpr int Search = 80; // how far into the window the view may begin
    for (int Try = 0; Try < 100; ++Try) {
        const QImage Shot = ScreenPart({Window, Size + QSize(Search, Search)});
        for (int dY = 0; !Shot.isNull() && dY < Search; ++dY) {
            for (int dX = 0; dX < Search; ++dX) {
                if (Shot.copy({{dX, dY}, Size}) == Wanted) {
                    if (Found) {
                        *Found = {dX, dY};
                    }
                    return true;
                }
            }
        }
        QTest::qWait(200);
    }
    return false;
}

// "e" typed at start-up, without selecting the box's text first, chooses "End Pointer": the
// click after it places the end. First, since only a fresh program starts up; it leaves the
// program as it found it, with "Start Pointer" chosen and a fresh picture.
void EndToEndTest::typedModeAtStartUp() {
    TEndToEndScenario Scenario(*this);
    // The window takes the keyboard focus as a window manager gives it to a new window.
    QVERIFY(CommandSucceeds(QStringLiteral("xdotool"),
                            {QStringLiteral("search"), QStringLiteral("--name"),
                             QStringLiteral("^Form1$"), QStringLiteral("windowfocus"),
                             QStringLiteral("--sync")}));
    Keys({QStringLiteral("e")});
    Scenario.PlaceEnd({302, 93}, {300, 90}, {});
    const QImage Shown = Scenario.WaitForExpected();
    QCOMPARE(Shown.pixel(300, 90), qRgb(255, 255, 0));
    QCOMPARE(ScreenDifferences(Shown, Scenario.Expected.Canvas.Picture()), 0);
    Keys({QStringLiteral("ctrl+n"), QStringLiteral("Up")});
    Scenario.Expected.StartOver();
    QCOMPARE(ScreenDifferences(Scenario.WaitForExpected(), Scenario.Expected.Canvas.Picture()), 0);
}

void EndToEndTest::searchRoutesAroundDrawnWall() {
    TEndToEndScenario Scenario(*this);
    const TReferenceWindow& Expected = Scenario.Expected;
    QVERIFY(Scenario.ScriptedSession({})); // "Start Pointer" is the mode at start
    QImage Shown = Scenario.WaitForExpected();
    Shown.save(QStringLiteral("e2e-search.png"));
    FreshSession = Shown;

    // The route: red discs from the end back to the start's neighbour, around the wall.
    const auto& Closed = Expected.Search.ClosedList;
    QCOMPARE(Closed.back().X, 510);
    const QList<QPoint> Route = Scenario.Route();
    bool AroundWall = false;
    for (const QPoint& P : Route) {
        QCOMPARE(Shown.pixel(P), qRgb(255, 0, 0));
        AroundWall |= P.x() == 300 && (P.y() < 60 || P.y() >= 390);
    }
    QVERIFY(Route.size() > 10);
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
    // The window shows its picture again before the click, so that the click meets a window
    // that has taken its map back.
    Shown = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);
    Scenario.Search();
    Shown = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);
    QCOMPARE(Shown.pixel(300, 200), qRgb(0, 0, 0));

    // Drawing covers the label: discs of both colours and a stroke over it show as drawn.
    Scenario.PlaceStart({510, 425}, {510, 420}, QStringLiteral("st"));
    Scenario.PlaceEnd({600, 425}, {600, 420});
    const QList<QPoint> Stroke{{480, 390}, {570, 420}, {660, 390}};
    QVERIFY(Scenario.DrawLine(Stroke, Stroke)); // on grid points already
    Shown = Scenario.WaitForExpected();
    QCOMPARE(Shown.pixel(510, 412), qRgb(0, 0, 0));
    QCOMPARE(Shown.pixel(600, 412), qRgb(255, 255, 0));
    QCOMPARE(Shown.pixel(540, 410), qRgb(0, 0, 0));
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);
}

// Ctrl+N after the session above, one more search and a stroke held across the key: the screen
// is a fresh window's, and the session a fresh program took draws what it drew there.
void EndToEndTest::startOverAfterBusySession() {
    QVERIFY2(!FreshSession.isNull(), "runs after searchRoutesAroundDrawnWall");
    TEndToEndScenario Scenario(*this);
    Scenario.Search();
    QVERIFY(Scenario.StartOverDuringStroke({120, 90}, {240, 150}));
    QImage Shown = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Shown, Scenario.Expected.Canvas.Picture()), 0);

    QVERIFY(Scenario.ScriptedSession(QStringLiteral("st")));
    Shown = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Shown, Scenario.Expected.Canvas.Picture()), 0);
    QCOMPARE(ScreenDifferences(Shown, FreshSession), 0);
}

// Markers placed with the mouse and the mode changed with Down between the clicks, then a
// search started with Tab and Space: a click in the drawing field leaves the focus in the
// combo box.
void EndToEndTest::keysBetweenClicks() {
    TEndToEndScenario Scenario(*this);
    Keys({QStringLiteral("ctrl+n")}); // a fresh picture, as the reference has
    ChooseMode(QStringLiteral("st")); // the focus into the combo box
    Scenario.PlaceStart({153, 94}, {150, 90});
    Keys({QStringLiteral("Down")});
    Scenario.PlaceEnd({452, 328}, {450, 330}, {});
    Keys({QStringLiteral("Down")});
    QVERIFY(Scenario.DrawLine({{240, 30}, {240, 178}, {390, 182}},
                              {{240, 30}, {240, 180}, {390, 180}}, {}));
    Keys({QStringLiteral("Tab"), QStringLiteral("space")});
    Scenario.Expected.Search.Button1Click(nullptr);
    const QImage Shown = Scenario.WaitForExpected();
    Shown.save(QStringLiteral("e2e-keys.png"));
    QCOMPARE(ScreenDifferences(Shown, Scenario.Expected.Canvas.Picture()), 0);
    const auto& Closed = Scenario.Expected.Search.ClosedList;
    QCOMPARE((QPoint{Closed.back().X, Closed.back().Y}), QPoint(450, 330));
    QCOMPARE(Shown.pixel(450, 330), qRgb(255, 0, 0));
}

// Ctrl+Z after a search, typed with the focus in the mode box, shows the picture from before the
// search pixel for pixel; Ctrl+Y shows the search again, and Ctrl+Shift+Z after another Ctrl+Z.
void EndToEndTest::undoTakesBackASearchOnScreen() {
    TEndToEndScenario Scenario(*this);
    Keys({QStringLiteral("ctrl+n")}); // a fresh picture, as the reference has
    Scenario.PlaceStartAndEnd(QStringLiteral("st"));
    QVERIFY(Scenario.DrawLine(TEndToEndScenario::WallPath(), {{300, 60}, {300, 390}}));
    const QImage BeforeSearch = Scenario.Expected.Canvas.Picture().copy();
    Scenario.Search();
    const QImage Searched = Scenario.Expected.Canvas.Picture().copy();
    QCOMPARE(ScreenDifferences(Scenario.WaitForExpected(), Searched), 0);
    ChooseMode(QStringLiteral("st")); // the focus back in the mode box
    const auto Screen = [this] { return Screenshot(); };
    Keys({QStringLiteral("ctrl+z")});
    QCOMPARE(ScreenDifferences(WaitForPicture(Screen, BeforeSearch), BeforeSearch), 0);
    Keys({QStringLiteral("ctrl+y")});
    QCOMPARE(ScreenDifferences(WaitForPicture(Screen, Searched), Searched), 0);
    Keys({QStringLiteral("ctrl+z"), QStringLiteral("ctrl+shift+z")});
    QCOMPARE(ScreenDifferences(WaitForPicture(Screen, Searched), Searched), 0);
}

// Ctrl+S with a file name typed into the dialog writes the scene; after Ctrl+N, Ctrl+O of that
// file shows the saved picture again, and so does Ctrl+V after Ctrl+C and Ctrl+N.
void EndToEndTest::saveThenOpenShowsScene() {
    TEndToEndScenario Scenario(*this);
    Keys({QStringLiteral("ctrl+n")}); // a fresh picture, as the reference has
    QVERIFY(Scenario.ScriptedSession(QStringLiteral("st")));
    const QImage Saved = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Saved, Scenario.Expected.Canvas.Picture()), 0);
    QVERIFY(Files.isValid());

    const QString File = Files.filePath(QStringLiteral("maze.png"));
    const QString Fault =
        Scenario.SaveStartOverOpen(Files.filePath(QStringLiteral("maze")), File, Saved);
    QVERIFY2(Fault.isEmpty(), qPrintable(Fault));
    SavedFile = File;
    SavedScreen = Saved;

    // Ctrl+C, Ctrl+N and Ctrl+V: the picture comes back through the clipboard.
    Keys({QStringLiteral("ctrl+c"), QStringLiteral("ctrl+n")});
    QCOMPARE(ScreenDifferences(Scenario.WaitForExpected(), Scenario.Expected.Canvas.Picture()), 0);
    Keys({QStringLiteral("ctrl+v")});
    QCOMPARE(ScreenDifferences(WaitForPicture([this] { return Screenshot(); }, Saved), Saved), 0);
}

// A second program started with the scene saved above shows it as its window opens, over the
// first; one started with a file that cannot be opened opens fresh, with a message over it.
void EndToEndTest::fileOnCommandLine() {
    QVERIFY2(!SavedFile.isEmpty(), "runs after saveThenOpenShowsScene");
    const TReferenceWindow Fresh;
    for (const auto& [File, Expected] :
         {std::pair{SavedFile, SavedScreen},
          std::pair{Files.filePath(QStringLiteral("missing.png")), Fresh.Canvas.Picture()}}) {
        QProcess Other;
        Other.setProcessEnvironment(Program.processEnvironment());
        Other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Other.start(QStringLiteral(GRIDPATH_BIN), {File});
        QVERIFY2(Other.waitForStarted(), "gridpath did not start");
        const QString Pid = QString::number(Other.processId());
        QRect Covered; // by the message box, in the client area
        QVERIFY(CommandSucceeds(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--sync"),
                                 QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                 QStringLiteral("--pid"), Pid, QStringLiteral("--name"),
                                 QStringLiteral("^Form1$")}));
        if (File != SavedFile) {
            // The message box, captioned with the program's name.
            const QByteArray Box =
                RunCommand(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--sync"),
                            QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--pid"), Pid, QStringLiteral("--name"),
                            QStringLiteral("^gridpath$")})
                    .split('\n')
                    .value(0);
            QVERIFY2(!Box.isEmpty(), "no message about the file showed");
            // Where the box covers the window, the screen shows the box: the rest is compared.
            const Window BoxWindow = Box.toULong();
            int BoxX = 0, BoxY = 0;
            Window Child = 0;
            XTranslateCoordinates(X, BoxWindow, DefaultRootWindow(X), 0, 0, &BoxX, &BoxY, &Child);
            XWindowAttributes Attributes;
            XGetWindowAttributes(X, BoxWindow, &Attributes);
            Covered =
                QRect(QPoint(BoxX, BoxY) - Origin, QSize(Attributes.width, Attributes.height));
            QVERIFY(QRect({}, ClientSize).intersects(Covered));
        }
        QImage Wanted = Expected;
        const auto Uncovered = [&](QImage Image) {
            if (!Image.isNull()) {
                QPainter(&Image).fillRect(Covered, Qt::magenta);
            }
            return Image;
        };
        Wanted = Uncovered(Wanted);
        const QImage Shown = WaitForPicture([&] { return Uncovered(Screenshot()); }, Wanted);
        Other.terminate();
        QVERIFY(Other.waitForFinished(5000));
        QCOMPARE(ScreenDifferences(Shown, Wanted), 0);
    }
    QVERIFY(CommandSucceeds(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
         QStringLiteral("--pid"), QString::number(Program.processId()), QStringLiteral("--name"),
         QStringLiteral("^Form1$"), QStringLiteral("windowfocus"), QStringLiteral("--sync")}));
}

// The window closed as a window manager closes it (WM_DELETE_WINDOW) while the start-up message
// about a missing file shows: the window stays until the box is dismissed, and then the program
// ends as closing its window ends it.
void EndToEndTest::closeDuringStartUpMessage() {
    QProcess Other;
    QProcessEnvironment Environment = Program.processEnvironment();
    if (Environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
        // Under the sanitizers the program's end is checked here: libdbus, under Qt's X11
        // platform, leaves a buffer at exit that the leak check would make status 1. The
        // program's own leaks are checked by the in-process tests.
        Environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           Environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":detect_leaks=0"));
    }
    Other.setProcessEnvironment(Environment);
    Other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Other.start(QStringLiteral(GRIDPATH_BIN), {Files.filePath(QStringLiteral("missing.png"))});
    QVERIFY2(Other.waitForStarted(), "gridpath did not start");
    const auto Find = [Pid = QString::number(Other.processId())](const QString& Title) {
        return RunCommand(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--sync"),
                           QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--pid"), Pid, QStringLiteral("--name"),
                           QLatin1Char('^') + Title + QLatin1Char('$')})
            .split('\n')
            .value(0);
    };
    const QByteArray Form = Find(QStringLiteral("Form1"));
    const QByteArray Box = Find(QStringLiteral("gridpath"));
    QVERIFY2(!Form.isEmpty() && !Box.isEmpty(), "no window with its start-up message showed");

    XEvent Close{};
    Close.xclient.type = ClientMessage;
    Close.xclient.window = Form.toULong();
    Close.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
    Close.xclient.format = 32;
    Close.xclient.data.l[0] = static_cast<long>(XInternAtom(X, "WM_DELETE_WINDOW", False));
    Close.xclient.data.l[1] = CurrentTime;
    QVERIFY(XSendEvent(X, Close.xclient.window, False, NoEventMask, &Close));
    XFlush(X);
    QTest::qWait(500);
    QCOMPARE(Other.state(), QProcess::Running);
    XWindowAttributes Attributes;
    XGetWindowAttributes(X, Close.xclient.window, &Attributes);
    QCOMPARE(Attributes.map_state, IsViewable);

    QVERIFY(CommandSucceeds(QStringLiteral("xdotool"),
                            {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                             QString::fromLatin1(Box), QStringLiteral("key"),
                             QStringLiteral("Return")}));
    const bool bEnded = Other.waitForFinished(10000);
    if (!bEnded) {
        Other.kill();
        Other.waitForFinished(5000);
    }
    QVERIFY2(bEnded, "the program ran on after the box was dismissed");
    QCOMPARE(Other.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Other.exitCode(), 0);
    QVERIFY(CommandSucceeds(
        QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--all"),
         QStringLiteral("--pid"), QString::number(Program.processId()), QStringLiteral("--name"),
         QStringLiteral("^Form1$"), QStringLiteral("windowfocus"), QStringLiteral("--sync")}));
}

bool EndToEndTest::DialogShown(const QString& Title) {
    return FocusWindow(Title);
}

bool EndToEndTest::DialogClosed(const QString& /*Title*/) {
    return CommandSucceeds(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--sync"),
                            QStringLiteral("--name"), QStringLiteral("^Form1$"),
                            QStringLiteral("windowfocus"), QStringLiteral("--sync")});
}

QByteArray EndToEndTest::ShownWindow(const QString& Title) {
    return RunCommand(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--sync"),
                       QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                       QLatin1Char('^') + Title + QLatin1Char('$')})
        .split('\n')
        .value(0);
}

QRect EndToEndTest::ScreenArea(Window Id) {
    int WindowX = 0, WindowY = 0;
    Window Child = 0;
    XTranslateCoordinates(X, Id, DefaultRootWindow(X), 0, 0, &WindowX, &WindowY, &Child);
    XWindowAttributes Attributes;
    XGetWindowAttributes(X, Id, &Attributes);
    return {WindowX, WindowY, Attributes.width, Attributes.height};
}

bool EndToEndTest::bMapped(Window Id) {
    const auto Quiet = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XWindowAttributes Attributes;
    const bool bViewable =
        XGetWindowAttributes(X, Id, &Attributes) != 0 && Attributes.map_state == IsViewable;
    XSetErrorHandler(Quiet);
    return bViewable;
}

bool EndToEndTest::FocusWindow(const QString& Title) {
    const QByteArray Id = ShownWindow(Title);
    return !Id.isEmpty() && CommandSucceeds(QStringLiteral("xdotool"),
                                            {QStringLiteral("windowfocus"),
                                             QStringLiteral("--sync"), QString::fromLatin1(Id)});
}

// Ctrl+R after a search opens "Search replay"; Home, Right and End show the frames that the same
// recorded click gives in-process. Last, since the replay window then stays open.
void EndToEndTest::replayStepsMatchInProcessFrames() {
    TEndToEndScenario Scenario(*this);
    const std::unique_ptr<TSearchReplay> Replayed = SearchedSession(Scenario);
    QVERIFY(Replayed);
    TSearchReplay& Replay = *Replayed;
    const std::optional<QPoint> Origin =
        OpenedWindow(QStringLiteral("ctrl+r"), QStringLiteral("Search replay"));
    QVERIFY2(Origin, "Ctrl+R opened no window named Search replay");
    const QSize Compared = Replay.WindowPart().size(); // the whole picture: the screen has room
    for (const auto& [Key, Step] :
         {std::pair{"Home", 0LL}, std::pair{"Right", 1LL}, std::pair{"End", Replay.LastStep()}}) {
        RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(Key)});
        Replay.Seek(Step);
        TReplayView View;
        View.SetPicture(&Replay.Picture(), Replay.WindowPart());
        if (Step >= 1 && Step <= Replay.Passes()) {
            const TPathNode& Taken = Replay.ClosedList().back();
            View.SetMarks({Replay.PictureOf({Taken.X, Taken.Y})});
        }
        QVERIFY2(WaitForReplayFrame(*Origin, View.grab().toImage(), Compared), Key);
    }
}

std::unique_ptr<TSearchReplay> EndToEndTest::SearchedSession(TEndToEndScenario& Scenario) {
    const TReferenceWindow& Expected = Scenario.Expected;
    Keys({QStringLiteral("ctrl+n")}); // a fresh picture, as the reference has
    if (!Scenario.ScriptedSession(QStringLiteral("st")) ||
        ScreenDifferences(Scenario.WaitForExpected(), Expected.Canvas.Picture()) != 0) {
        return nullptr;
    }
    TRasterCanvas Click = Expected.Canvas;
    Scenario.Search();
    if (ScreenDifferences(Scenario.WaitForExpected(), Expected.Canvas.Picture()) != 0) {
        return nullptr;
    }
    TPathSearch Search(Click);
    Search.ptStart = Expected.Search.ptStart;
    Search.ptEnd = Expected.Search.ptEnd;
    TClickRecorder Recorder;
    Recorder.Click(Click, Search);
    return std::make_unique<TSearchReplay>(*Recorder.Take());
}

std::optional<QPoint> EndToEndTest::OpenedWindow(const QString& Keys, const QString& Title) {
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), Keys});
    const QByteArray Id = ShownWindow(Title);
    // Keys typed before the new window has the focus would go to the main window.
    if (Id.isEmpty() || !CommandSucceeds(QStringLiteral("xdotool"),
                                         {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                          QString::fromLatin1(Id)})) {
        return std::nullopt;
    }
    return ScreenArea(Id.toULong()).topLeft();
}

// Ctrl+K in the main window after a search opens "Compare searches"; End there shows every
// search at its end, with the routes' red lines and the start's green disc on the screen. After
// the replay's test, whose search it compares.
void EndToEndTest::ctrlKOpensCompareSearches() {
    const QByteArray Main = ShownWindow(QStringLiteral("Form1"));
    QVERIFY(CommandSucceeds(
        QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(Main)}));
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+k")});
    const QByteArray Id = ShownWindow(QStringLiteral("Compare searches"));
    QVERIFY2(!Id.isEmpty(), "Ctrl+K opened no window named Compare searches");
    QVERIFY(CommandSucceeds(
        QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(Id)}));
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("End")});
    const QRect Area = ScreenArea(Id.toULong());
    // Counts the pixels of Colour on the screen over the window.
    const auto Count = [](const QImage& Shot, QRgb Colour) {
        int N = 0;
        for (int y = 0; y < Shot.height(); ++y) {
            for (int x = 0; x < Shot.width(); ++x) {
                N += Shot.pixel(x, y) == Colour ? 1 : 0;
            }
        }
        return N;
    };
    QImage Shot;
    QTRY_VERIFY_WITH_TIMEOUT((Shot = ScreenPart(Area), Count(Shot, qRgb(210, 0, 0)) > 100 &&
                                                           Count(Shot, qRgb(0, 150, 0)) > 100),
                             10000);
    Shot.save(QStringLiteral("e2e-compare.png"));
}

// Ctrl+Shift+R in the main window after a search opens the replay practising at step 0: Right
// asks instead of stepping, a click on the pass's point answers it, and at the second pass one
// click on the right point shows its square alone while its link is asked, as the same replay
// draws it in-process. After the comparison's test, with the replay still open.
void EndToEndTest::ctrlShiftRAsksForTheLink() {
    TEndToEndScenario Scenario(*this);
    // The main window over the replay and the comparison, which the tests before left open.
    const QByteArray Main = ShownWindow(QStringLiteral("Form1"));
    QVERIFY(CommandSucceeds(QStringLiteral("xdotool"),
                            {QStringLiteral("windowraise"), QString::fromLatin1(Main)}));
    QVERIFY(CommandSucceeds(
        QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(Main)}));
    const std::unique_ptr<TSearchReplay> Replay = SearchedSession(Scenario);
    QVERIFY(Replay);
    const std::optional<QPoint> Opened =
        OpenedWindow(QStringLiteral("ctrl+shift+r"), QStringLiteral("Search replay"));
    QVERIFY2(Opened, "Ctrl+Shift+R opened no window named Search replay");
    const QPoint Origin = *Opened;
    const QSize Compared = Replay->WindowPart().size();
    // The replay's view at its step, with the point taken outlined, and the coming square if any.
    const auto Frame = [&](std::optional<TPoint> Coming) {
        TReplayView View;
        View.SetPicture(&Replay->Picture(), Replay->WindowPart());
        if (Replay->Step() >= 1) {
            const TPathNode& Taken = Replay->ClosedList().back();
            View.SetMarks({Replay->PictureOf({Taken.X, Taken.Y})});
        }
        if (Coming) {
            View.SetOverlay([&](QPainter& Painter) {
                TReplayWindow::PaintComingSquare(Painter, Replay->PictureOf(*Coming),
                                                 Replay->Pass().Brush);
            });
        }
        return View.grab().toImage();
    };
    QPoint Offset;
    Replay->Seek(0);
    QVERIFY2(WaitForReplayFrame(Origin, Frame(std::nullopt), Compared, &Offset), "step 0");
    const auto ClickOn = [&](TPoint P) {
        const QPoint At = Origin + Offset + Replay->PictureOf(P) - Replay->WindowPart().topLeft();
        RunCommand(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(At.x()), QString::number(At.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
    };

    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Right")});
    ClickOn(Replay->OpenList().back());
    Replay->Seek(1);
    QVERIFY2(WaitForReplayFrame(Origin, Frame(std::nullopt), Compared), "pass 1 shown");

    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Right")});
    const TPoint Coming = Replay->OpenList().back();
    ClickOn(Coming);
    QVERIFY2(WaitForReplayFrame(Origin, Frame(Coming), Compared),
             "the square of pass 2 alone, its link asked");
}

// F1 in "Compare searches", left open by the tests before, shows the Keys window with
// its tables' words on the screen; Escape there closes it, and F1 in the main window shows it
// again. Last, since the Keys window then stays open.
void EndToEndTest::f1OpensTheKeysWindow() {
    QVERIFY(FocusWindow(QStringLiteral("Compare searches")));
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")});
    const QByteArray Id = ShownWindow(QStringLiteral("Keys"));
    QVERIFY2(!Id.isEmpty(), "F1 opened no window named Keys");
    const Window Keys = Id.toULong();
    const QRect Area = ScreenArea(Keys);
    // The tables' words: dark pixels over the window's light face, several lines' worth.
    const auto Dark = [](const QImage& Shot) {
        int N = 0;
        for (int y = 0; y < Shot.height(); ++y) {
            for (int x = 0; x < Shot.width(); ++x) {
                N += qGray(Shot.pixel(x, y)) < 96 ? 1 : 0;
            }
        }
        return N;
    };
    QImage Shot;
    QTRY_VERIFY_WITH_TIMEOUT((Shot = ScreenPart(Area), Dark(Shot) > 2000), 10000);
    Shot.save(QStringLiteral("e2e-keys.png"));

    QVERIFY(CommandSucceeds(
        QStringLiteral("xdotool"),
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(Id)}));
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY_WITH_TIMEOUT(!bMapped(Keys), 10000);

    QVERIFY(FocusWindow(QStringLiteral("Form1")));
    RunCommand(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("F1")});
    QVERIFY2(!ShownWindow(QStringLiteral("Keys")).isEmpty(), "F1 in Form1 showed no Keys window");
}

QTEST_MAIN(EndToEndTest)
#include "e2e_test.moc"
