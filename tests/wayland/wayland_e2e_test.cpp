// The real program with Qt's Wayland platform on a headless sway, driven by a virtual pointer
// (virtual_pointer) and a virtual keyboard (wtype), its screen read back with grim pixel by pixel
// and compared with the same input replayed in-process. sway refuses to run as root, so as root the
// compositor and the program run as the user "nobody". Exits with 77, which ctest counts as a
// skip, when the compositor cannot start.
#include "EndToEnd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <pwd.h>
#include <unistd.h>

namespace {

const QSize Output(1024, 768);

// A headless sway in a folder of its own, with the environment its clients need.
class TCompositor {
public:
    ~TCompositor();
    // Starts sway and waits for its sockets; false, with Reason set, if it cannot start.
    bool Start();
    // The environment a client of the compositor runs in, as the compositor's user.
    QProcessEnvironment Environment() const { return ClientEnvironment; }
    // Program and Arguments made to run as the compositor's user.
    QStringList AsUser(const QString& Program, const QStringList& Arguments = {}) const;
    // A copy of Path in the compositor's folder, which its user can read and run.
    QString Copied(const QString& Path) const;

    QString Reason;

private:
    QTemporaryDir Folder;
    QProcess Sway;
    QProcessEnvironment ClientEnvironment;
    // As root, sway and the program run as another user, nobody.
    bool OtherUser = false;
    uid_t UserId = 0;
    gid_t GroupId = 0;
};

TCompositor::~TCompositor() {
    Sway.terminate();
    if (!Sway.waitForFinished(5000)) {
        Sway.kill();
        Sway.waitForFinished(5000);
    }
}

bool TCompositor::Start() {
    if (!Folder.isValid()) {
        Reason = QStringLiteral("no temporary folder");
        return false;
    }
    const QString Runtime = Folder.filePath(QStringLiteral("runtime"));
    const QString Home = Folder.filePath(QStringLiteral("home"));
    QDir().mkdir(Runtime);
    QDir().mkdir(Home);
    QFile::setPermissions(Runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile Config(Folder.filePath(QStringLiteral("sway.config")));
    if (!Config.open(QIODevice::WriteOnly)) {
        Reason = QStringLiteral("cannot write the compositor's configuration");
        return false;
    }
    // The window floats at its own size, without borders, so that its client area is on screen
    // as the program draws it.
    Config.write("output HEADLESS-1 resolution " + QByteArray::number(Output.width()) + 'x' +
                 QByteArray::number(Output.height()) +
                 " position 0 0\n"
                 "xwayland disable\n"
                 "default_border none\n"
                 "default_floating_border none\n"
                 "for_window [title=\"^Form1$\"] floating enable\n"
                 "for_window [title=\"^(Save scene|Open scene or image)$\"] floating enable\n");
    Config.close();
    if (geteuid() == 0) {
        const passwd* Nobody = getpwnam("nobody");
        if (!Nobody) {
            Reason = QStringLiteral("sway does not run as root, and there is no user nobody");
            return false;
        }
        OtherUser = true;
        UserId = Nobody->pw_uid;
        GroupId = Nobody->pw_gid;
        for (const QString& Path : {Folder.path(), Runtime, Home, Config.fileName()}) {
            if (chown(QFile::encodeName(Path).constData(), UserId, GroupId) != 0) {
                Reason = QStringLiteral("cannot give %1 to nobody").arg(Path);
                return false;
            }
        }
    }

    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "QT_QPA_PLATFORM"}) {
        Environment.remove(QString::fromLatin1(Name));
    }
    Environment.insert(QStringLiteral("HOME"), Home);
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime);
    QProcessEnvironment SwayEnvironment = Environment;
    SwayEnvironment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    SwayEnvironment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    SwayEnvironment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    Sway.setProcessEnvironment(SwayEnvironment);
    Sway.setProcessChannelMode(QProcess::MergedChannels);
    Sway.setStandardOutputFile(Folder.filePath(QStringLiteral("sway.log")));
    const QStringList Command =
        AsUser(QStringLiteral("sway"), {QStringLiteral("-c"), Config.fileName()});
    Sway.start(Command.first(), Command.mid(1));
    if (!Sway.waitForStarted()) {
        Reason = QStringLiteral("sway did not start (is it installed?)");
        return false;
    }

    // The compositor is up once both its display socket and its control socket are there.
    QString Display;
    QString Control;
    for (int Try = 0; Try < 100 && (Display.isEmpty() || Control.isEmpty()); ++Try) {
        if (Sway.state() != QProcess::Running) {
            break;
        }
        QTest::qWait(100);
        const QDir Sockets(Runtime);
        Display = Sockets.entryList({QStringLiteral("wayland-?")}, QDir::System).value(0);
        Control = Sockets.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System).value(0);
    }
    if (Display.isEmpty() || Control.isEmpty()) {
        QFile Log(Folder.filePath(QStringLiteral("sway.log")));
        Log.open(QIODevice::ReadOnly);
        Reason = QStringLiteral("the compositor did not start:\n") +
                 QString::fromLocal8Bit(Log.readAll().right(2000));
        return false;
    }
    Environment.insert(QStringLiteral("WAYLAND_DISPLAY"), Display);
    Environment.insert(QStringLiteral("SWAYSOCK"), Runtime + u'/' + Control);
    ClientEnvironment = Environment;
    // swaymsg, grim, wtype and the virtual pointer run from this process and find it from here.
    for (const QString& Name : {QStringLiteral("XDG_RUNTIME_DIR"),
                                QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("SWAYSOCK")}) {
        qputenv(Name.toLatin1().constData(), Environment.value(Name).toLocal8Bit());
    }
    return true;
}

QStringList TCompositor::AsUser(const QString& Program, const QStringList& Arguments) const {
    if (!OtherUser) {
        return QStringList{Program} + Arguments;
    }
    return QStringList{QStringLiteral("setpriv"),
                       QStringLiteral("--reuid=%1").arg(UserId),
                       QStringLiteral("--regid=%1").arg(GroupId),
                       QStringLiteral("--clear-groups"),
                       QStringLiteral("--"),
                       Program} +
           Arguments;
}

QString TCompositor::Copied(const QString& Path) const {
    const QString Copy = Folder.filePath(QFileInfo(Path).fileName());
    QFile::remove(Copy);
    QFile::copy(Path, Copy);
    return Copy;
}

TCompositor* Compositor = nullptr;

// The JSON object of the window titled Title (by default Form1) in sway's tree, or an empty one.
QJsonObject FindForm(const QJsonObject& Node, const QString& Title = QStringLiteral("Form1")) {
    if (Node.value(QStringLiteral("name")).toString() == Title &&
        Node.contains(QStringLiteral("app_id"))) {
        return Node;
    }
    for (const char* Children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue Child : Node.value(QString::fromLatin1(Children)).toArray()) {
            const QJsonObject Found = FindForm(Child.toObject(), Title);
            if (!Found.isEmpty()) {
                return Found;
            }
        }
    }
    return {};
}

QRect RectOf(const QJsonValue& Value) {
    const QJsonObject Rect = Value.toObject();
    return {Rect.value(QStringLiteral("x")).toInt(), Rect.value(QStringLiteral("y")).toInt(),
            Rect.value(QStringLiteral("width")).toInt(),
            Rect.value(QStringLiteral("height")).toInt()};
}

} // namespace

class WaylandEndToEndTest : public QObject, public TProgramDriver {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchRoutesAroundWallReleasedOutside();
    void startOverAfterBusySession();
    void saveThenOpenShowsScene();
    void closingTheWindowEndsTheProgram();

private:
    // Sends one command to the virtual pointer and waits until the compositor has handled it.
    bool Pointer(const QByteArray& Command);
    void MoveTo(QPoint P) override;
    bool Press() override;
    bool Release() override;
    void ReplaceText(const QString& Typed) override;
    void Keys(const QStringList& Names) override;
    QImage Screenshot() override;
    bool DialogShown(const QString& Title) override { return WaitForWindow(Title); }
    bool DialogClosed(const QString& Title) override { return WaitForWindow(Title, false); }
    // Waits until the window titled Title shows and holds the keyboard focus (true), or until it
    // is gone (Present false); false if it never did.
    bool WaitForWindow(const QString& Title, bool Present = true);
    // Places both markers, the start in the mode typed as StartMode (none when empty), and draws
    // a wall down the window let go below its bottom edge; the pointer then comes back over the
    // picture with the button up, which draws nothing. False if a press or a release was lost.
    bool MarkersAndWallReleasedOutside(TEndToEndScenario& Scenario, const QString& StartMode);

    QProcess Program;
    QProcess VirtualPointer;
    QPoint Origin; // the client area's top-left corner on the output
    // The screen after the fresh program's search.
    QImage FreshSession;
};

void WaylandEndToEndTest::initTestCase() {
    QProcessEnvironment Environment = Compositor->Environment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    Program.setProcessEnvironment(Environment);
    Program.setProcessChannelMode(QProcess::ForwardedChannels);
    const QStringList Command =
        Compositor->AsUser(Compositor->Copied(QStringLiteral(GRIDPATH_BIN)));
    Program.start(Command.first(), Command.mid(1));
    QVERIFY2(Program.waitForStarted(), "gridpath did not start");

    QJsonObject Form;
    for (int Try = 0; Try < 100 && Form.isEmpty(); ++Try) {
        QTest::qWait(100);
        const QByteArray Tree = RunCommand(QStringLiteral("swaymsg"),
                                           {QStringLiteral("-t"), QStringLiteral("get_tree")});
        Form = FindForm(QJsonDocument::fromJson(Tree).object());
    }
    QVERIFY2(!Form.isEmpty(), "no window titled Form1 appeared");
    QCOMPARE(Form.value(QStringLiteral("type")).toString(), QStringLiteral("floating_con"));
    // The compositor places the window; it keeps the size it asks for.
    const QRect Window = RectOf(Form.value(QStringLiteral("window_rect")));
    QCOMPARE(Window.size(), FormLayout::ClientSize);
    Origin = RectOf(Form.value(QStringLiteral("rect"))).topLeft() + Window.topLeft();
    // The stroke below leaves the window by its bottom edge and must stay on the output.
    QVERIFY(QRect(QPoint(0, 0), Output)
                .contains(QRect(Origin - QPoint(0, 10), FormLayout::ClientSize + QSize(0, 60))));

    VirtualPointer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    VirtualPointer.start(QStringLiteral(VIRTUAL_POINTER_BIN),
                         {QString::number(Output.width()), QString::number(Output.height())});
    QVERIFY2(VirtualPointer.waitForReadyRead(5000) && VirtualPointer.readLine() == "ok\n",
             "the virtual pointer did not start");
}

void WaylandEndToEndTest::cleanupTestCase() {
    VirtualPointer.closeWriteChannel();
    if (!VirtualPointer.waitForFinished(5000)) {
        VirtualPointer.kill();
    }
    if (Program.state() != QProcess::NotRunning) {
        Program.kill();
        Program.waitForFinished(5000);
    }
}

bool WaylandEndToEndTest::Pointer(const QByteArray& Command) {
    VirtualPointer.write(Command + '\n');
    while (!VirtualPointer.canReadLine()) {
        if (!VirtualPointer.waitForReadyRead(5000)) {
            qWarning() << "the virtual pointer did not answer" << Command;
            return false;
        }
    }
    const bool Done = VirtualPointer.readLine() == "ok\n";
    QTest::qWait(50); // time for the program to take the event, as a user's pace gives it
    return Done;
}

void WaylandEndToEndTest::MoveTo(QPoint P) {
    const QPoint On = Origin + P;
    Pointer("move " + QByteArray::number(On.x()) + ' ' + QByteArray::number(On.y()));
}

bool WaylandEndToEndTest::Press() {
    return Pointer("press");
}

bool WaylandEndToEndTest::Release() {
    return Pointer("release");
}

void WaylandEndToEndTest::ReplaceText(const QString& Typed) {
    // One wtype for all the keys: each run is a new keyboard, and a key sent at once after it
    // appears is lost, so it first waits a moment.
    RunCommand(QStringLiteral("wtype"),
               {QStringLiteral("-s"), QStringLiteral("200"), QStringLiteral("-M"),
                QStringLiteral("ctrl"), QStringLiteral("a"), QStringLiteral("-m"),
                QStringLiteral("ctrl"), QStringLiteral("-d"), QStringLiteral("30"), Typed});
    QTest::qWait(50);
}

void WaylandEndToEndTest::Keys(const QStringList& Names) {
    // As in ReplaceText, the new keyboard first waits a moment.
    QStringList Arguments{QStringLiteral("-s"), QStringLiteral("200")};
    for (const QString& Name : Names) {
        const QString Control = QStringLiteral("ctrl+");
        if (Name.startsWith(Control)) {
            Arguments << QStringLiteral("-M") << QStringLiteral("ctrl") << QStringLiteral("-k")
                      << Name.mid(Control.size()) << QStringLiteral("-m") << QStringLiteral("ctrl");
        } else {
            Arguments << QStringLiteral("-k") << Name;
        }
        Arguments << QStringLiteral("-s") << QStringLiteral("30");
    }
    RunCommand(QStringLiteral("wtype"), Arguments);
    QTest::qWait(50);
}

QImage WaylandEndToEndTest::Screenshot() {
    // The compositor draws the pointer into the picture grim reads: it waits outside the window.
    Pointer("move 0 0");
    const QByteArray Shot = RunCommand(
        QStringLiteral("grim"), {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-g"),
                                 QStringLiteral("%1,%2 %3x%4")
                                     .arg(Origin.x())
                                     .arg(Origin.y())
                                     .arg(FormLayout::ClientSize.width())
                                     .arg(FormLayout::ClientSize.height()),
                                 QStringLiteral("-")});
    return QImage::fromData(Shot, "PPM").convertToFormat(QImage::Format_RGB32);
}

void WaylandEndToEndTest::searchRoutesAroundWallReleasedOutside() {
    TEndToEndScenario Scenario(*this);
    const TReferenceWindow& Expected = Scenario.Expected;
    QVERIFY(!QRect(Origin, FormLayout::ClientSize).contains(0, 0));
    QImage Shown = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);

    QVERIFY(MarkersAndWallReleasedOutside(Scenario, {}));
    Shown = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);
    QCOMPARE(Shown.pixel(300, 420), qRgb(0, 0, 0));

    Scenario.Search();
    Shown = Scenario.WaitForExpected();
    Shown.save(QStringLiteral("wayland-e2e-search.png"));
    QCOMPARE(ScreenDifferences(Shown, Expected.Canvas.Picture()), 0);
    FreshSession = Shown;

    // What was compared is a search that reached the end by crossing the wall's line only where
    // it is open: above it, or at and past the point where the stroke was let go.
    const auto& Closed = Expected.Search.ClosedList;
    QCOMPARE(Closed.back().X, 510);
    QCOMPARE(Closed.back().Y, 210);
    int Crossings = 0;
    for (const QPoint& P : Scenario.Route()) {
        QCOMPARE(Shown.pixel(P), qRgb(255, 0, 0));
        if (P.x() == 300) {
            QVERIFY2(P.y() < 60 || P.y() >= 480, qPrintable(QString::number(P.y())));
            ++Crossings;
        }
    }
    QVERIFY(Crossings > 0);
}

bool WaylandEndToEndTest::MarkersAndWallReleasedOutside(TEndToEndScenario& Scenario,
                                                        const QString& StartMode) {
    Scenario.PlaceStartAndEnd(StartMode);
    QList<QPoint> Wall = TEndToEndScenario::WallPath();
    Wall.append({302, 478});
    const bool Drawn = Scenario.DrawLine(Wall, {{300, 60}, {300, 480}});
    MoveTo({150, 120});
    MoveTo({450, 120});
    return Drawn;
}

// Ctrl+N after the session above, one more search and a stroke held across the key: the screen
// is a fresh window's, and the session the fresh program took draws what it drew there.
void WaylandEndToEndTest::startOverAfterBusySession() {
    QVERIFY2(!FreshSession.isNull(), "runs after searchRoutesAroundWallReleasedOutside");
    TEndToEndScenario Scenario(*this);
    Scenario.Search();
    QVERIFY(Scenario.StartOverDuringStroke({120, 90}, {240, 150}));
    QImage Shown = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Shown, Scenario.Expected.Canvas.Picture()), 0);

    QVERIFY(MarkersAndWallReleasedOutside(Scenario, QStringLiteral("st")));
    Scenario.Search();
    Shown = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Shown, Scenario.Expected.Canvas.Picture()), 0);
    QCOMPARE(ScreenDifferences(Shown, FreshSession), 0);
}

bool WaylandEndToEndTest::WaitForWindow(const QString& Title, bool Present) {
    for (int Try = 0; Try < 100; ++Try) {
        const QByteArray Tree = RunCommand(QStringLiteral("swaymsg"),
                                           {QStringLiteral("-t"), QStringLiteral("get_tree")});
        const QJsonObject Found = FindForm(QJsonDocument::fromJson(Tree).object(), Title);
        if (Present ? Found.value(QStringLiteral("focused")).toBool() : Found.isEmpty()) {
            QTest::qWait(200); // the dialog's own focus may follow the compositor's a moment later
            return true;
        }
        QTest::qWait(100);
    }
    return false;
}

// Ctrl+Z after a search shows the picture from before it, and Ctrl+Y the search again. Ctrl+S
// with a file name typed into the dialog writes the scene; after Ctrl+N, Ctrl+O of that file
// shows the saved picture again.
void WaylandEndToEndTest::saveThenOpenShowsScene() {
    TEndToEndScenario Scenario(*this);
    Keys({QStringLiteral("ctrl+n")}); // a fresh picture, as the reference has
    QVERIFY(MarkersAndWallReleasedOutside(Scenario, QStringLiteral("st")));
    const QImage BeforeSearch = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(BeforeSearch, Scenario.Expected.Canvas.Picture()), 0);
    Scenario.Search();
    const QImage Searched = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Searched, Scenario.Expected.Canvas.Picture()), 0);
    QVERIFY(ScreenDifferences(Searched, BeforeSearch) > 0);
    Keys({QStringLiteral("ctrl+z")});
    QCOMPARE(ScreenDifferences(WaitForPicture([this] { return Screenshot(); }, BeforeSearch),
                               BeforeSearch),
             0);
    Keys({QStringLiteral("ctrl+y")});
    const QImage Saved = Scenario.WaitForExpected();
    QCOMPARE(ScreenDifferences(Saved, Scenario.Expected.Canvas.Picture()), 0);
    // The program's user writes in its own home folder.
    const QString Home = Compositor->Environment().value(QStringLiteral("HOME"));
    const QString File = Home + QStringLiteral("/maze.png");

    const QString Fault = Scenario.SaveStartOverOpen(Home + QStringLiteral("/maze"), File, Saved);
    QVERIFY2(Fault.isEmpty(), qPrintable(Fault));
}

void WaylandEndToEndTest::closingTheWindowEndsTheProgram() {
    // As a close button does: the compositor asks the window to close.
    const QByteArray Answer = RunCommand(
        QStringLiteral("swaymsg"),
        {QStringLiteral("-r"), QStringLiteral("[title=\"^Form1$\"]"), QStringLiteral("kill")});
    QVERIFY2(Answer.contains("\"success\": true"), Answer.constData());
    QVERIFY2(Program.waitForFinished(10000),
             "gridpath still runs 10 s after its window was closed");
    QCOMPARE(Program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(Program.exitCode(), 0);
}

int main(int argc, char* argv[]) {
    QGuiApplication Application(argc, argv); // the reference draws text in the window font
    TCompositor Sway;
    if (!Sway.Start()) {
        std::printf("SKIPPED: %s\n", qPrintable(Sway.Reason));
        return 77;
    }
    Compositor = &Sway;
    WaylandEndToEndTest Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "wayland_e2e_test.moc"
