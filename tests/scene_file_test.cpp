// The scene file: the bad-input table, round trips of pictures and fields, the state chunk's
// text form, saving that fails, and images from elsewhere.
#include "ForeignImages.h"
#include "PathLock.h"
#include "Pictures.h"
#include "PngCases.h"
#include "RasterCanvas.h"
#include "SceneCases.h"
#include "SceneFile.h"
#include "SceneFuzzCheck.h"
#include "SceneState.h"
#include "SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <unistd.h>

// Lets TSceneState travel through QTest's data columns, which store their values as variants. It
// has to stand at global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(TSceneState)

namespace {

// The files in Folder, by name.
QStringList FilesIn(const QString& Folder) {
    // Hidden entries are listed too, so that a temporary file with a leading dot would be noticed
    // by the tests that expect nothing left over.
    return QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A file that cannot be opened gives an empty array, so a comparison with the old file's bytes
// fails instead of passing unnoticed.
QByteArray Contents(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The picture of Picture after its search, at its own client size, and the fields with it.
std::pair<QImage, TSceneState> Searched(const TBenchPicture& Picture) {
    TRasterCanvas Canvas(FormLayout::ClientSize);
    TPathSearch Search(Canvas);
    DrawPicture(Picture, Canvas, Search);
    // The handler is called directly, with no sender, to run the search. The fields are read after
    // it, so the state matches the picture as the search left it.
    Search.Button1Click(nullptr);
    TSceneState State;
    State.ptStart = Search.ptStart;
    State.ptEnd = Search.ptEnd;
    State.Brush = Canvas.Brush.Color;
    State.ModeIndex = FormLayout::EndPointer;
    State.ClientSize = Picture.ClientSize;
    return {Canvas.Picture(), State};
}

} // namespace

// Each test that needs files makes a QTemporaryDir of its own, so there is no init() and no shared
// state. Opening and saving report through return values, a variant of scene or error and an
// optional error, and the tests check which of them came back before they look inside.
class SceneFileTest : public QObject {
    Q_OBJECT

private slots:
    void opensAsTheTableSays_data();
    void opensAsTheTableSays();
    void pngOpensPixelForPixel_data();
    void pngOpensPixelForPixel();
    void roundTrip_data();
    void roundTrip();
    void largestPictureRoundTrips();
    void stateTextRoundTrips_data();
    void stateTextRoundTrips();
    void stateTextIsTheFormat_data();
    void stateTextIsTheFormat();
    void stateTextRefused_data();
    void stateTextRefused();
    void saveRefusesWhatWouldNotOpen_data();
    void saveRefusesWhatWouldNotOpen();
    void failedSaveLeavesOldFile_data();
    void failedSaveLeavesOldFile();
    void saveReplacesWholeFile();
    void saveOnFullDiskSaysSo();
    void foreignFilesAreQtsToRead_data();
    void foreignFilesAreQtsToRead();
    void plainScene_data();
    void plainScene();
    void withPngSuffix_data();
    void withPngSuffix();
    void openingRulesHoldOnCorpus_data();
    void openingRulesHoldOnCorpus();
};

void SceneFileTest::opensAsTheTableSays_data() {
    // The row holds just the place in the table; the test looks the case up again in the same
    // table, so the order must not change between the two calls.
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < SceneFileCases().size(); ++i) {
        QTest::newRow(qPrintable(SceneFileCases()[i].Name)) << static_cast<int>(i);
    }
}

void SceneFileTest::opensAsTheTableSays() {
    QFETCH(int, index);
    const TSceneCase& Case = SceneFileCases()[static_cast<std::size_t>(index)];
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    // PlaceSceneCase sets the case up in the folder and gives the path to open, which the messages
    // are then expected to name.
    const QString Path = PlaceSceneCase(Case, Folder.path());
    const auto Opened = OpenSceneFile(Path);
    // A refused case must name both the file and its own reason, so a refusal for some other cause
    // does not pass. It returns early because there is no scene to compare.
    if (!Case.bOpens) {
        const auto* Error = std::get_if<TSceneError>(&Opened);
        QVERIFY2(Error, "the file opened");
        QVERIFY2(Error->Message.contains(QDir::toNativeSeparators(Path)),
                 qPrintable(Error->Message));
        QVERIFY2(Error->Message.contains(Case.Reason), qPrintable(Error->Message));
        return;
    }
    const auto* Scene = std::get_if<TOpenedScene>(&Opened);
    // The message is taken from the error only when Scene is null: std::get<TSceneError> throws
    // when the variant holds a scene.
    QVERIFY2(Scene, Scene ? "" : qPrintable(std::get<TSceneError>(Opened).Message));
    // The tolerance comes from the case, for pictures that need not come back exactly equal.
    const QString Difference = PictureDifference(Scene->Picture, Case.Picture, Case.Tolerance);
    QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
    // Presence is compared first, so that the dereference of Scene->State below is reached only
    // when both states are there.
    QCOMPARE(Scene->State.has_value(), Case.State.has_value());
    if (Case.State) {
        QCOMPARE(*Scene->State, *Case.State);
    }
    // A note is required where the table asks for one and forbidden everywhere else.
    QCOMPARE(!Scene->Note.isEmpty(), Case.bNote);
    if (Case.bNote) {
        QVERIFY2(Scene->Note.contains(QDir::toNativeSeparators(Path)), qPrintable(Scene->Note));
    }
}

// Every colour type and bit depth, plain and interlaced, with and without colour keys: each file
// opens as its own colours laid over the window colour.
void SceneFileTest::pngOpensPixelForPixel_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("tolerance");
    for (const TPngCase& Case : PngCases()) {
        QTest::newRow(qPrintable(Case.Name)) << Case.Bytes << Case.Picture << Case.Tolerance;
    }
}

void SceneFileTest::pngOpensPixelForPixel() {
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, picture);
    QFETCH(int, tolerance);
    // The bytes are opened straight from memory; the name is merely what the opening function is
    // told to call them.
    const auto Opened = OpenSceneBytes(bytes, "case.png");
    const auto* Scene = std::get_if<TOpenedScene>(&Opened);
    QVERIFY2(Scene, Scene ? "" : qPrintable(std::get<TSceneError>(Opened).Message));
    const QString Difference = PictureDifference(Scene->Picture, picture, tolerance);
    QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
    // These files carry no state of their own and are in order, so neither fields nor a note may
    // come out.
    QVERIFY(!Scene->State);
    QVERIFY2(Scene->Note.isEmpty(), qPrintable(Scene->Note));
}

void SceneFileTest::roundTrip_data() {
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<TSceneState>("state");
    for (const TBenchPicture& Picture : BenchPictures()) {
        // One row for each bench picture, with a finished search in both the image and the fields.
        const auto [Image, State] = Searched(Picture);
        QTest::newRow(("searched " + Picture.Name).c_str()) << Image << State;
    }
    const auto [Maze, MazeState] = Searched(ScaledMazes().back());
    QTest::newRow("searched 3840 x 2160 maze") << Maze << MazeState;
    TSceneState Scrolled = MazeState;
    // The view still fits the maze: 1000 + 120 is within 3840 and 700 + 45 within 2160.
    Scrolled.ClientSize = {1000, 700};
    Scrolled.ScrollOffset = {120, 45};
    QTest::newRow("a window scrolled to an offset") << Maze << Scrolled;
    TSceneState Odd;
    // The points lie far outside the 1 x 1 picture and are still kept. It is the client area that
    // has to fit the picture, and at 1 x 1 it does.
    Odd.ptStart = {std::numeric_limits<int>::min(), -1};
    Odd.ptEnd = {std::numeric_limits<int>::max(), 0};
    Odd.Brush = clInvalid;
    Odd.ModeIndex = FormLayout::NoMode;
    Odd.ClientSize = {1, 1};
    QTest::newRow("a 1 x 1 picture with fields at their extremes") << PatternPicture({1, 1}) << Odd;
    QImage Scaled = PatternPicture({90, 60});
    // The ratio changes no pixels: the image stays 90 x 60, though it stands for 45 x 30 in window
    // units. The client size below is counted in the image's own pixels.
    Scaled.setDevicePixelRatio(2.0);
    TSceneState Small;
    Small.ClientSize = {90, 60};
    QTest::newRow("a picture of a window at x2 keeps its own pixels") << Scaled << Small;
}

void SceneFileTest::roundTrip() {
    QFETCH(QImage, picture);
    QFETCH(TSceneState, state);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Path = Folder.filePath("scene.png");
    const std::optional<TSceneError> Error = SaveSceneFile(Path, picture, state);
    QVERIFY2(!Error, Error ? qPrintable(Error->Message) : "");
    // The folder holds nothing but the scene, so the save left no temporary file beside it.
    QCOMPARE(FilesIn(Folder.path()), QStringList{"scene.png"});
    const auto Opened = OpenSceneFile(Path);
    const auto* Scene = std::get_if<TOpenedScene>(&Opened);
    QVERIFY2(Scene, Scene ? "" : qPrintable(std::get<TSceneError>(Opened).Message));
    QImage Expected = picture;
    // The opened picture is expected at ratio 1 with the same pixels, so the ratio is taken off
    // the copy and not off the row's image.
    Expected.setDevicePixelRatio(1.0);
    const QString Difference = PictureDifference(Scene->Picture, Expected);
    QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
    QVERIFY(Scene->State);
    QCOMPARE(*Scene->State, state);
    QVERIFY(Scene->Note.isEmpty());
    // Any viewer reads it as a plain picture.
    QImage Plain(Path);
    // Loaded by Qt alone, without the scene code. If that failed, the null image would have size 0
    // x 0 and the comparison would fail.
    QCOMPARE(Plain.convertToFormat(QImage::Format_RGB32).size(), picture.size());
}

void SceneFileTest::largestPictureRoundTrips() {
    // 7680 x 4320 pixels of 4 bytes each take about 133 million bytes, so this one test holds
    // several large buffers at once.
    QImage Picture(MaxSceneWidth, MaxSceneHeight, QImage::Format_RGB32);
    Picture.fill(qRgb(240, 240, 240));
    for (int y = 0; y < Picture.height(); y += 97) {
        // An RGB32 row is a run of QRgb values, so it can be filled directly. The black rows stand
        // at 0, 97, 194 and so on, and a picture with shifted rows would not match them.
        std::fill_n(reinterpret_cast<QRgb*>(Picture.scanLine(y)), Picture.width(), qRgb(0, 0, 0));
    }
    // The very last pixel gets a colour of its own, so a picture cut short at the end is noticed.
    Picture.setPixel(MaxSceneWidth - 1, MaxSceneHeight - 1, qRgb(255, 0, 0));
    TSceneState State;
    State.ClientSize = Picture.size();
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Path = Folder.filePath("largest.png");
    const std::optional<TSceneError> Error = SaveSceneFile(Path, Picture, State);
    QVERIFY2(!Error, Error ? qPrintable(Error->Message) : "");
    const auto Opened = OpenSceneFile(Path);
    const auto* Scene = std::get_if<TOpenedScene>(&Opened);
    QVERIFY2(Scene, Scene ? "" : qPrintable(std::get<TSceneError>(Opened).Message));
    // QImage's own comparison asks for the same format as well as the same pixels, so the opened
    // picture must be RGB32 too.
    QVERIFY(Scene->Picture == Picture);
    QCOMPARE(*Scene->State, State);
}

void SceneFileTest::stateTextRoundTrips_data() {
    QTest::addColumn<TSceneState>("state");
    QTest::newRow("a fresh start's fields") << TSceneState{{{}, {}, clBtnFace}, 0, {680, 441}, {}};
    // -2147483647 - 1 writes the smallest int without the literal 2147483648, which does not fit
    // an int.
    QTest::newRow("negative points and a system colour") << TSceneState{
        {{-30, -60}, {-2147483647 - 1, 2147483647}, clWindowText}, 2, {1, 2}, {0, 7}};
    // -1 is the index for no mode. The client area is as large as a picture may be; whether it
    // fits a picture together with the offset is not a question for the text form.
    QTest::newRow("no mode and the largest values") << TSceneState{
        {{0, 0}, {0, 0}, 0x7FFFFFFF}, -1, {MaxSceneWidth, MaxSceneHeight}, {2147483647, 0}};
}

void SceneFileTest::stateTextRoundTrips() {
    QFETCH(TSceneState, state);
    // The state goes to text and straight back, without a file, so a failure here lies in the
    // writer or the parser and not in the PNG.
    const auto Parsed = ParseSceneState(SceneStateText(state));
    const auto* Fault = std::get_if<TStateFault>(&Parsed);
    QVERIFY2(!Fault, Fault ? qPrintable(Fault->Reason) : "");
    QCOMPARE(std::get<TSceneState>(Parsed), state);
}

// The text written, character for character: the files saved so far hold it, and every reader
// of version 1 expects it.
void SceneFileTest::stateTextIsTheFormat_data() {
    QTest::addColumn<TSceneState>("state");
    QTest::addColumn<QString>("text");
    // The brush is written as a decimal number: clYellow is 0x00FFFF, which is 65535. Points use a
    // comma and the size an x.
    QTest::newRow("a searched scene")
        << TSceneState{{{30, 60}, {480, 390}, clYellow}, 2, {680, 441}, {90, 30}}
        << "version=1 ptStart=30,60 ptEnd=480,390 Brush=65535 ModeIndex=2 ClientSize=680x441 "
           "ScrollOffset=90,30";
    // System colours have the top bit set and come out negative: 0x8000000F read as a signed
    // 32-bit number is -2147483648 + 15 = -2147483633.
    QTest::newRow("negative numbers and a system colour")
        << TSceneState{{{-30, -60}, {-2147483647 - 1, 2147483647}, clBtnFace}, -1, {1, 2}, {0, 7}}
        << "version=1 ptStart=-30,-60 ptEnd=-2147483648,2147483647 Brush=-2147483633 "
           "ModeIndex=-1 ClientSize=1x2 ScrollOffset=0,7";
}

void SceneFileTest::stateTextIsTheFormat() {
    QFETCH(TSceneState, state);
    QFETCH(QString, text);
    QCOMPARE(SceneStateText(state), text);
}

void SceneFileTest::stateTextRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    const QString Good =
        SceneStateText(TSceneState{{{30, 60}, {90, 90}, 0}, 0, {680, 441}, {0, 0}});
    // The unchanged text has to parse, so each refusal below is due to the one thing its row
    // alters.
    QVERIFY(std::holds_alternative<TSceneState>(ParseSceneState(Good)));
    const auto Replaced = [&](const char* From, const char* To) {
        // Works on a copy, so Good stays whole for the next row. If From did not occur, the text
        // would stay valid and its row would fail as taken.
        QString Text = Good;
        return Text.replace(QLatin1String(From), QLatin1String(To));
    };
    // The reasons come in steps. "not in a form" means that no version could be read, "version 2"
    // that one was read but is not known, and after that the reason names the first field that
    // does not fit.
    QTest::newRow("empty") << QString() << "not in a form";
    QTest::newRow("the version alone") << "version=1"
                                       << "field ptStart";
    QTest::newRow("a version that is no number")
        << Replaced("version=1", "version=one") << "not in a form";
    QTest::newRow("a version with a sign")
        << Replaced("version=1", "version=+1") << "not in a form";
    QTest::newRow("a version other than 1") << Replaced("version=1", "version=2") << "version 2";
    QTest::newRow("a leading blank") << " " + Good << "not in a form";
    // Exactly one blank separates two fields, and the fault is laid on the field after the extra
    // one.
    QTest::newRow("two blanks between fields") << Replaced(" ptEnd", "  ptEnd") << "field ptEnd";
    QTest::newRow("a point of three numbers")
        << Replaced("ptStart=30,60", "ptStart=30,60,90") << "field ptStart";
    // 2147483648 is one more than the largest 32-bit int and must be refused rather than wrapped
    // to a negative number.
    QTest::newRow("a number beyond 32 bits")
        << Replaced("ptEnd=90,90", "ptEnd=90,2147483648") << "field ptEnd";
    QTest::newRow("a brush that is no number") << Replaced("Brush=0", "Brush=red") << "field Brush";
    // Fields are read in a fixed order: the reader looks for ptStart where ptEnd now stands, so
    // ptStart is the one named.
    QTest::newRow("fields out of order")
        << Replaced("ptStart=30,60 ptEnd=90,90", "ptEnd=90,90 ptStart=30,60") << "field ptStart";
    QTest::newRow("a size written as a point")
        << Replaced("ClientSize=680x441", "ClientSize=680,441") << "field ClientSize";
    // The text must stop after the last field; an unknown field or even a single blank there is
    // refused.
    QTest::newRow("a field after the last") << Good + " Zoom=1"
                                            << "end in something";
    QTest::newRow("a blank after the last") << Good + " "
                                            << "end in something";
}

void SceneFileTest::stateTextRefused() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    const auto Parsed = ParseSceneState(text);
    // Checked before std::get in the next line, which would throw if the text had been accepted.
    QVERIFY2(std::holds_alternative<TStateFault>(Parsed), "the text was taken");
    QVERIFY2(std::get<TStateFault>(Parsed).Reason.contains(reason),
             qPrintable(std::get<TStateFault>(Parsed).Reason));
}

void SceneFileTest::saveRefusesWhatWouldNotOpen_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TSceneState>("state");
    QTest::addColumn<QString>("reason"); // empty: saved
    // The view ends exactly at 25 x 14, since 20 + 5 = 25 and 10 + 4 = 14. The rows below set the
    // picture to this size or to one pixel less.
    const TSceneState Fits{{{30, 30}, {60, 60}, 0}, 2, {20, 10}, {5, 4}};
    // Each row changes its own copy of Fits, so just one field is wrong at a time.
    const auto With = [&](auto Change) {
        TSceneState State = Fits;
        Change(State);
        return State;
    };
    QTest::newRow("fields that reach the picture's edges") << QSize(25, 14) << Fits << "";
    // No mode is a valid choice and is saved; the next two rows try the first index on either side
    // of the accepted range, -2 and 3.
    QTest::newRow("no mode") << QSize(25, 14)
                             << With([](TSceneState& S) { S.ModeIndex = FormLayout::NoMode; })
                             << "";
    QTest::newRow("a mode below none")
        << QSize(25, 14) << With([](TSceneState& S) { S.ModeIndex = -2; }) << "mode index -2";
    QTest::newRow("a mode beyond the box's items")
        << QSize(25, 14) << With([](TSceneState& S) { S.ModeIndex = 3; }) << "mode index 3";
    QTest::newRow("an empty client area") << QSize(25, 14) << With([](TSceneState& S) {
        S.ClientSize = {0, 10};
    }) << "is empty";
    QTest::newRow("a client area of no height") << QSize(25, 14) << With([](TSceneState& S) {
        S.ClientSize = {20, -1};
    }) << "is empty";
    QTest::newRow("a negative scroll offset") << QSize(25, 14) << With([](TSceneState& S) {
        S.ScrollOffset = {0, -1};
    }) << "is negative";
    // 24 is one less than the 25 that the view needs, and the next row does the same for the
    // height with 13 against 14.
    QTest::newRow("a client area one pixel beyond the picture's right")
        << QSize(24, 14) << Fits << "reaches beyond";
    QTest::newRow("a client area one pixel beyond the picture's bottom")
        << QSize(25, 13) << Fits << "reaches beyond";
    // 2147483647 + 20 does not fit in 32 bits. A sum that wrapped would be negative and seem to
    // lie inside the picture, so the row expects the same refusal as for a view that is too wide.
    QTest::newRow("an offset that overflows 32 bits") << QSize(25, 14) << With([](TSceneState& S) {
        S.ScrollOffset = {2147483647, 0};
    }) << "reaches beyond";
    QTest::newRow("a picture one pixel wider than the limit")
        << QSize(MaxSceneWidth + 1, 14) << Fits
        << QStringLiteral("%1 x 14 pixels").arg(MaxSceneWidth + 1);
    // A default QSize is -1 x -1 and not valid, so the test leaves its picture null.
    QTest::newRow("no picture") << QSize() << Fits << "there is no picture";
}

void SceneFileTest::saveRefusesWhatWouldNotOpen() {
    QFETCH(QSize, size);
    QFETCH(TSceneState, state);
    QFETCH(QString, reason);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Path = Folder.filePath("scene.png");
    QImage Picture;
    if (size.isValid()) {
        Picture = PatternPicture(size);
    }
    const std::optional<TSceneError> Error = SaveSceneFile(Path, Picture, state);
    // Rows without a reason must be saved, and then also open again with the same fields, which
    // ties the limits of saving to those of opening.
    if (reason.isEmpty()) {
        QVERIFY2(!Error, Error ? qPrintable(Error->Message) : "");
        const auto Opened = OpenSceneFile(Path);
        QVERIFY(std::holds_alternative<TOpenedScene>(Opened));
        QCOMPARE(*std::get<TOpenedScene>(Opened).State, state);
        return;
    }
    QVERIFY2(Error, "the save succeeded");
    QVERIFY2(Error->Message.contains(Path) && Error->Message.contains(reason),
             qPrintable(Error->Message));
    // A refused save must leave nothing behind, neither the target nor a temporary file.
    QVERIFY(FilesIn(Folder.path()).isEmpty());
}

void SceneFileTest::failedSaveLeavesOldFile_data() {
    QTest::addColumn<QString>("target");   // under the test's folder, which holds old.png
    QTest::addColumn<QString>("occupant"); // what stands at the target before: "", "file", "folder"
    // How the target's folder, made for the row, is locked: "", "read-only", "unchangeable".
    QTest::addColumn<QString>("lock");
    // What the reason must say, "%1" standing for the test's folder; empty for the system's own.
    QTest::addColumn<QString>("reason");
    QTest::newRow("into a missing folder") << "missing/scene.png"
                                           << ""
                                           << ""
                                           << "the folder \"%1/missing\" does not exist";
    // old.png is a plain file, so it cannot serve as a folder. The wording is the system's own,
    // and the row only asks that there is some reason.
    QTest::newRow("into a path through a file") << "old.png/scene.png"
                                                << ""
                                                << ""
                                                << "";
    QTest::newRow("over a folder") << "scene.png"
                                   << "folder"
                                   << ""
                                   << "";
    // The folder's lock, not the file in it, is what has to stop the save; the old file must then
    // still be there with its old bytes.
    QTest::newRow("over a file in a read-only folder") << "locked/scene.png"
                                                       << "file"
                                                       << "read-only"
                                                       << "";
    QTest::newRow("over a file in an unchangeable folder") << "locked/scene.png"
                                                           << "file"
                                                           << "unchangeable"
                                                           << "";
}

void SceneFileTest::failedSaveLeavesOldFile() {
    QFETCH(QString, target);
    QFETCH(QString, occupant);
    QFETCH(QString, lock);
    QFETCH(QString, reason);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QByteArray Old = "the old file's bytes";
    QFile OldFile(Folder.filePath("old.png"));
    QVERIFY(OldFile.open(QIODevice::WriteOnly) && OldFile.write(Old) == Old.size());
    // Closed before it is copied below, so that its bytes are on disk and not still in the buffer.
    OldFile.close();
    const QString Path = Folder.filePath(target);
    const QString Parent = QFileInfo(Path).path();
    // The folder and what stands in it are made before the lock is set, since a locked folder
    // would refuse them as well.
    if (!lock.isEmpty()) {
        QVERIFY(QDir().mkpath(Parent));
    }
    if (occupant == "file") {
        QVERIFY(QFile::copy(OldFile.fileName(), Path));
    } else if (occupant == "folder") {
        QVERIFY(QDir().mkpath(Path));
    }
    std::optional<TPathLock> Lock;
    if (!lock.isEmpty()) {
        Lock.emplace(Parent, lock == "unchangeable");
        // A lock need not bind everyone; root, for one, passes over plain permission bits. The
        // save would then succeed, so the row is skipped rather than failed.
        if (!Lock->Held()) {
            QSKIP(qPrintable("a " + lock + " folder does not hold for this user or file system"));
        }
    }
    // Taken once everything is set up, so the comparison at the end shows only what the save
    // itself changed.
    const QStringList Before = FilesIn(Folder.path());
    const std::optional<TSceneError> Error =
        SaveSceneFile(Path, PatternPicture({20, 10}), TSceneState{{{}, {}, 0}, 0, {20, 10}, {}});
    const QStringList AfterInParent = FilesIn(Parent);
    // The lock is let go as soon as the folder has been listed, before any of the checks below can
    // end the test.
    Lock.reset();
    QVERIFY2(Error, "the save succeeded");
    // "Could not save "NAME": REASON."
    const QString Named = '"' + QDir::toNativeSeparators(Path) + "\": ";
    QVERIFY2(Error->Message.contains(Named), qPrintable(Error->Message));
    // What follows the name must be longer than two characters, so an empty reason with just a
    // full stop does not pass.
    QVERIFY2(Error->Message.section(Named, 1).size() > 2, qPrintable(Error->Message));
    if (!reason.isEmpty()) {
        // Where the wording is the program's own, the rest of the message must equal it exactly,
        // including the full stop added here.
        QCOMPARE(Error->Message.section(Named, 1),
                 reason.arg(QDir::toNativeSeparators(Folder.path())) + '.');
    }
    QCOMPARE(Contents(OldFile.fileName()), Old);
    if (occupant == "file") {
        QCOMPARE(Contents(Path), Old);
        // Looks into the locked folder itself, where a temporary file for the save might have been
        // left.
        QCOMPARE(AfterInParent, QStringList{"scene.png"});
    }
    if (occupant == "folder") {
        QVERIFY(QFileInfo(Path).isDir());
    }
    // Whatever the row, the test's folder must list the same names as before; for a missing folder
    // this also shows that the save did not create it.
    QCOMPARE(FilesIn(Folder.path()), Before);
}

void SceneFileTest::saveReplacesWholeFile() {
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Path = Folder.filePath("scene.png");
    // The large picture is saved first and the small one over it, so bytes left over from the
    // longer file would be noticed.
    const QImage Large = PatternPicture({300, 200});
    const QImage Small = PatternPicture({3, 2});
    const TSceneState State{{{}, {}, 0}, 0, {3, 2}, {}};
    QVERIFY(!SaveSceneFile(Path, Large, TSceneState{{{}, {}, 0}, 0, {300, 200}, {}}));
    // The replacement keeps the old file's permissions.
    const QFileDevice::Permissions Shared = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    QVERIFY(QFile::setPermissions(Path, Shared));
    QVERIFY(!SaveSceneFile(Path, Small, State));
    // Qt also reports what the current user may do, in the ReadUser and WriteUser bits. They were
    // not part of what was set, so they are masked out before the comparison.
    QCOMPARE(QFile::permissions(Path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), Shared);
    QCOMPARE(FilesIn(Folder.path()), QStringList{"scene.png"});
    const auto Opened = OpenSceneFile(Path);
    QVERIFY(std::holds_alternative<TOpenedScene>(Opened));
    QCOMPARE(std::get<TOpenedScene>(Opened).Picture, Small);
    QCOMPARE(*std::get<TOpenedScene>(Opened).State, State);
}

// A save that fills the disk names the reason in words, leaves the old file whole and leaves no
// temporary file: on a tmpfs of 64 KiB in namespaces of its own, where the kernel allows them.
void SceneFileTest::saveOnFullDiskSaysSo() {
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Path = Folder.filePath("scene.png");
    const QByteArray Old = "the old file's bytes";
    // The work is done inside the lambda, the old file included, so that it all happens on the
    // small disk. QVERIFY cannot be used there, as its bare return does not suit a lambda that
    // returns a string; the outcome comes back as text and is checked afterwards.
    const TSmallDiskRun Run = RunOnSmallDisk(Folder.path(), 64 * 1024, [&] {
        QFile OldFile(Path);
        if (!OldFile.open(QIODevice::WriteOnly) || OldFile.write(Old) != Old.size()) {
            return QStringLiteral("the old file could not be written");
        }
        OldFile.close();
        // Larger than the disk in any compression: every pixel another from its neighbours.
        QImage Noise(400, 300, QImage::Format_RGB32);
        // A fixed seed gives the same noise in every run.
        quint32 Seed = 12345;
        for (int y = 0; y < Noise.height(); ++y) {
            for (int x = 0; x < Noise.width(); ++x) {
                // The unsigned product wraps at 32 bits, which is well defined. The shift by 8
                // then takes the upper 24 bits as the colour. 400 x 300 pixels of 3 bytes make
                // 360000 bytes, against a disk of 65536.
                Seed = Seed * 1664525u + 1013904223u;
                Noise.setPixel(x, y, Seed >> 8);
            }
        }
        const std::optional<TSceneError> Error =
            SaveSceneFile(Path, Noise, TSceneState{{{}, {}, 0}, 0, {400, 300}, {}});
        // Three lines go back: the error, the old file's contents and the names in the folder.
        // None of them may hold a line break, as the text is split at line breaks below.
        return QStringList{Error ? Error->Message : QStringLiteral("the save succeeded"),
                           QString::fromLatin1(Contents(Path)),
                           FilesIn(Folder.path()).join(QLatin1Char(','))}
            .join(QLatin1Char('\n'));
    });
    // Where the small disk cannot be set up, the test is skipped with the reason given for it.
    if (!Run.bRan) {
        QSKIP(qPrintable(Run.Text));
    }
    const QStringList Said = Run.Text.split(QLatin1Char('\n'));
    // The count is checked first, so that the three lines can be indexed.
    QCOMPARE(Said.size(), 3);
    QCOMPARE(Said[0], QStringLiteral("Could not save \"%1\": there is no space left on the device.")
                          .arg(QDir::toNativeSeparators(Path)));
    QCOMPARE(Said[1], QString::fromLatin1(Old));
    // The old file is the only name left, so the partly written new one was removed.
    QCOMPARE(Said[2], QStringLiteral("scene.png"));
}

void SceneFileTest::foreignFilesAreQtsToRead_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < ForeignImages().size(); ++i) {
        QTest::newRow(ForeignImages()[i].Name) << static_cast<int>(i);
    }
}

// The files of other formats that the table holds refused are ones Qt itself reads, so that they
// are refused for their format and not as unreadable.
void SceneFileTest::foreignFilesAreQtsToRead() {
    QFETCH(int, index);
    const TForeignImage& Image = ForeignImages()[static_cast<std::size_t>(index)];
    // These formats depend on plug-ins that may not be installed, and without one the row can show
    // nothing about the file.
    if (!QImageReader::supportedImageFormats().contains(Image.QtFormat)) {
        QSKIP(qPrintable(QStringLiteral("Qt has no %1 plug-in here (for TIFF and WebP: Debian's "
                                        "qt6-image-formats-plugins; for SVG: libqt6svg6)")
                             .arg(Image.Name)));
    }
    QBuffer Buffer;
    Buffer.setData(Image.Bytes);
    QVERIFY(Buffer.open(QIODevice::ReadOnly));
    QImageReader Reader(&Buffer);
    // The reader gets a buffer without a file name, so the format has to be recognised from the
    // bytes themselves.
    QCOMPARE(Reader.format(), QByteArray(Image.QtFormat));
    const QImage Read = Reader.read();
    QVERIFY2(!Read.isNull(), qPrintable(Reader.errorString()));
    // Checks that a real picture was decoded and not just the header recognised.
    QCOMPARE(Read.size(), QSize(2, 2));
}

void SceneFileTest::plainScene_data() {
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QImage>("picture"); // null: refused
    const QImage Pattern = PatternPicture({12, 8});
    QTest::newRow("an RGB32 image as it is") << Pattern << Pattern;
    QImage Scaled = Pattern;
    Scaled.setDevicePixelRatio(2.0);
    QTest::newRow("an image at x2 keeps its pixels") << Scaled << Pattern;
    QImage Clear(12, 8, QImage::Format_ARGB32_Premultiplied);
    Clear.fill(Qt::transparent);
    QImage Face(12, 8, QImage::Format_RGB32);
    // This grey, 240 in each channel, is the window colour that a fully transparent image must
    // turn into.
    Face.fill(qRgb(240, 240, 240));
    QTest::newRow("a transparent image shows the window colour") << Clear << Face;
    QImage ClearScaled = Clear;
    // The one opaque pixel sits in the last corner of the 12 x 8 image. At ratio 2, painting by
    // window units would shrink the image to 6 x 4 and the dot would not stay at (11, 7).
    ClearScaled.setPixel(11, 7, qRgba(0, 0, 0, 255));
    ClearScaled.setDevicePixelRatio(2.0);
    QImage FaceDot = Face;
    FaceDot.setPixel(11, 7, qRgb(0, 0, 0));
    QTest::newRow("a transparent image at x2 keeps its pixels") << ClearScaled << FaceDot;
    QTest::newRow("a 16-bit image") << Pattern.convertToFormat(QImage::Format_RGBX64) << Pattern;
    // These two images are made without contents; the test fills them before it uses them.
    QTest::newRow("the largest image")
        << QImage(MaxSceneWidth, MaxSceneHeight, QImage::Format_RGB32)
        << QImage(MaxSceneWidth, MaxSceneHeight, QImage::Format_RGB32);
    // One side over the limit is enough, even when the other is a single pixel. The null image in
    // the second column says that the row must be refused.
    QTest::newRow("one pixel wider than the limit")
        << QImage(MaxSceneWidth + 1, 1, QImage::Format_RGB32) << QImage();
    QTest::newRow("one pixel higher than the limit")
        << QImage(1, MaxSceneHeight + 1, QImage::Format_RGB32) << QImage();
    QTest::newRow("no image") << QImage() << QImage();
}

void SceneFileTest::plainScene() {
    QFETCH(QImage, image);
    QFETCH(QImage, picture);
    // A new QImage has undefined pixels, so both sides of the largest row get the same colour
    // before anything is compared.
    if (picture.size() == QSize(MaxSceneWidth, MaxSceneHeight)) {
        image.fill(qRgb(1, 2, 3));
        picture.fill(qRgb(1, 2, 3));
    }
    const auto Opened = PlainScene(image);
    if (picture.isNull()) {
        QVERIFY(std::holds_alternative<TSceneError>(Opened));
        // Said of the pasted image as it is, not of a name in quotes.
        QVERIFY2(
            std::get<TSceneError>(Opened).Message.startsWith("Could not open the pasted image: "),
            qPrintable(std::get<TSceneError>(Opened).Message));
        return;
    }
    const auto* Scene = std::get_if<TOpenedScene>(&Opened);
    QVERIFY2(Scene, Scene ? "" : qPrintable(std::get<TSceneError>(Opened).Message));
    const QString Difference = PictureDifference(Scene->Picture, picture);
    QVERIFY2(Difference.isEmpty(), qPrintable(Difference));
    // A pasted image has no saved fields, so the scene must say so and not hold default ones.
    QVERIFY(!Scene->State);
}

void SceneFileTest::withPngSuffix_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::newRow("a name without a suffix gets one") << "/tmp/maze"
                                                      << "/tmp/maze.png";
    QTest::newRow("a name with .png keeps it") << "/tmp/maze.png"
                                               << "/tmp/maze.png";
    // The check ignores case, and the name is kept as typed rather than rewritten in lower case.
    QTest::newRow("upper case counts") << "/tmp/maze.PNG"
                                       << "/tmp/maze.PNG";
    QTest::newRow("another suffix is kept before it") << "/tmp/maze.jpg"
                                                      << "/tmp/maze.jpg.png";
    // Only the part after the last slash is looked at, so the .png of the folder does not stand in
    // for one on the file.
    QTest::newRow("a folder named .png is no suffix") << "/tmp/a.png/maze"
                                                      << "/tmp/a.png/maze.png";
}

void SceneFileTest::withPngSuffix() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    // This works on the name alone; none of the paths in the table has to exist.
    QCOMPARE(WithPngSuffix(name), written);
}

void SceneFileTest::openingRulesHoldOnCorpus_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QDir Corpus(GRIDPATH_SCENE_CORPUS);
    const QStringList Names = Corpus.entryList(QDir::Files);
    // A folder that is missing gives an empty list, so a wrong path would otherwise leave the test
    // with fewer rows and no complaint.
    QVERIFY(Names.size() >= 5);
    for (const QString& Name : Names) {
        QTest::newRow(qPrintable("corpus " + Name)) << Contents(Corpus.filePath(Name));
    }
    for (const TSceneCase& Case : SceneFileCases()) {
        // Only cases that are files have bytes to open; the other kinds are left out here.
        if (Case.Kind == TSceneCase::TKind::File) {
            QTest::newRow(qPrintable("table: " + Case.Name)) << Case.Bytes;
        }
    }
}

void SceneFileTest::openingRulesHoldOnCorpus() {
    QFETCH(QByteArray, bytes);
    // Each entry returned tells of one rule that these bytes broke, and an empty list means that
    // all the checked rules held. The corpus rows need no expected picture or message for this.
    const std::vector<std::string> Broken = BrokenOpeningRules(bytes);
    // front() may not be called on an empty vector, so the message is chosen by the same
    // condition.
    QVERIFY2(Broken.empty(), Broken.empty() ? "" : Broken.front().c_str());
}

// QTEST_MAIN supplies main() with an application object and runs the slots. The moc output follows
// because the class is declared in this .cpp file.
QTEST_MAIN(SceneFileTest)
#include "scene_file_test.moc"
