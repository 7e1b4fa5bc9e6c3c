// `gridpath --search` run as a user runs it, with no display at all (neither DISPLAY nor
// WAYLAND_DISPLAY, no platform chosen): what it writes, against the search without a window done
// in this process, what it says of bad files and bad options, and its exit status.
#include "LessonScene.h"
#include "PathLock.h"
#include "Pictures.h"
#include "SceneCases.h"
#include "SceneFile.h"
#include "SearchJob.h"
#include "SearchRecord.h"
#include "UnsearchedScene.h"
#include "WithoutDisplay.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace {

// Runs the program with Arguments in Folder, with no display and no platform.
TProgramRun RunProgram(const QStringList& Arguments, const QString& Folder) {
    // QStringLiteral pastes a prefix onto its argument, so GRIDPATH_BIN has to expand to a string
    // literal. Relative names in Arguments resolve against Folder, which is why the tests can pass
    // plain names such as in.png.
    return RunWithoutDisplay(QStringLiteral(GRIDPATH_BIN), Arguments, Folder);
}

// A file that cannot be opened reads as no bytes. A missing record then parses to a null document,
// so comparing it with the expected record fails without a check of its own.
QByteArray Contents(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Picture saved as a scene before its search at Path.
bool WritePicture(const TBenchPicture& Picture, const QString& Path) {
    // The save's result converts to true when something went wrong, hence the negation: true here
    // means the scene was written, which is what the callers' QVERIFY needs.
    return !SaveUnsearchedScene(Picture, Path);
}

} // namespace

// Qt Test calls the private slots in order of declaration. A slot with a partner of the same name
// plus _data runs once per row of that table and reads the columns by name with QFETCH. Each run
// makes its own temporary folder, so no row sees another's files.
class SearchCommandTest : public QObject {
    Q_OBJECT

private slots:
    void writesWhatTheSearchGives_data();
    void writesWhatTheSearchGives();
    void manyFilesSideBySide();
    void badFileIsToldOthersWritten_data();
    void badFileIsToldOthersWritten();
    void stepBeyondLastPass();
    void outputNotWritten_data();
    void outputNotWritten();
    void usageError_data();
    void usageError();
    void documentedRecordIsWritten();
    void helpGivesEveryOptionOneLine_data();
    void helpGivesEveryOptionOneLine();
};

void SearchCommandTest::writesWhatTheSearchGives_data() {
    QTest::addColumn<QStringList>("options"); // after --search FILE -o OUT
    QTest::addColumn<QString>("output");      // the -o name
    QTest::addColumn<QStringList>("written"); // every file the run leaves beside the input
    QTest::addColumn<std::optional<QPoint>>("start");
    QTest::addColumn<std::optional<QPoint>>("end");
    // Qt Test wants the streamed value to have exactly the column's type. A bare std::nullopt has
    // a type of its own, so the rows stream this typed empty optional.
    const std::optional<QPoint> None;
    QTest::newRow("the picture after the search")
        << QStringList{} << "out.png" << QStringList{"in.png", "out.png"} << None << None;
    QTest::newRow("a name without .png gets it")
        << QStringList{} << "out" << QStringList{"in.png", "out.png"} << None << None;
    QTest::newRow("--json writes the record beside the picture")
        << QStringList{"--json"} << "out.png" << QStringList{"in.png", "out.json", "out.png"}
        << None << None;
    QTest::newRow("--json-only writes the record alone")
        << QStringList{"--json-only"} << "out.json" << QStringList{"in.png", "out.json"} << None
        << None;
    // The word in the list becomes the word in the file name: 5 gives out-step-5.png and end gives
    // out-step-end.png. The test turns the names back into steps the same way.
    QTest::newRow("--steps writes the replay's pictures")
        << QStringList{"--steps", "0,1,5,end"} << "out.png"
        << QStringList{"in.png",         "out-step-0.png",   "out-step-1.png",
                       "out-step-5.png", "out-step-end.png", "out.png"}
        << None << None;
    QTest::newRow("--start and --end place the markers")
        << QStringList{"--start", "100,410", "--end", "470,50", "--json"} << "out.png"
        << QStringList{"in.png", "out.json", "out.png"} << std::optional<QPoint>({100, 410})
        << std::optional<QPoint>({470, 50});
    // The child has no display, so an xcb platform could not start. Status 0 with a matching
    // picture shows that the option did not decide the platform.
    QTest::newRow("a platform named among the options gives way to the offscreen one")
        << QStringList{"-platform", "xcb", "--json"} << "out.png"
        << QStringList{"in.png", "out.json", "out.png"} << None << None;
    // The value begins with a dash, and the = form keeps it joined to its option. Both points are
    // handed to the search in this process as well, so a lost sign would show in the compared
    // markers.
    QTest::newRow("negative client pixels are clicks too")
        << QStringList{"--start=-20,-20", "--end", "300,200"} << "out.png"
        << QStringList{"in.png", "out.png"} << std::optional<QPoint>({-20, -20})
        << std::optional<QPoint>({300, 200});
}

// Each output against the same search done here: the scene file's picture and fields, the record,
// the replay's pictures at the steps asked for, and nothing else written.
void SearchCommandTest::writesWhatTheSearchGives() {
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QFETCH(QStringList, written);
    QFETCH(std::optional<QPoint>, start);
    QFETCH(std::optional<QPoint>, end);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QVERIFY(WritePicture(BenchPictures()[1], Folder.filePath("in.png")));
    // The row's options follow the fixed ones, and the run takes place inside the folder, so every
    // name is relative to it.
    const TProgramRun Run =
        RunProgram(QStringList{"--search", "in.png", "-o", output} + options, Folder.path());
    // QCOMPARE leaves the slot at the first mismatch. With standard error compared ahead of the
    // status, a failing run shows its message and not just a number.
    QCOMPARE(Run.Err, QString());
    QCOMPARE(Run.Status, 0);
    // QStringList equality counts the order, so the rows list their names as FilesIn returns them:
    // out-step-0.png stands ahead of out.png because '-' sorts before '.'.
    QCOMPARE(FilesIn(Folder.path()), written);

    // The reference search opens the same saved in.png, not the bench picture in memory, so
    // whatever saving does to a scene affects both sides alike. An empty optional stands for an
    // option that was not given.
    auto Searched = SearchSceneFile(Folder.filePath("in.png"), {start, end});
    QVERIFY(std::holds_alternative<std::unique_ptr<TLessonScene>>(Searched));
    // Searched owns the scene through its unique_ptr and Here only refers to it, so Searched must
    // live to the end of the test. The check above keeps std::get from throwing when the file was
    // refused.
    TLessonScene& Here = *std::get<std::unique_ptr<TLessonScene>>(Searched);
    // Two searches that did nothing would agree as well. More than one closed record shows that
    // there is something to compare.
    QVERIFY(Here.Search().ClosedList.size() > 1);
    // The --json-only row leaves no picture, so the picture and state are compared only where the
    // row expects out.png.
    if (written.contains("out.png")) {
        const auto Opened = OpenSceneFile(Folder.filePath("out.png"));
        // get_if gives a null pointer when the variant holds anything but an opened scene, so a
        // refused output fails at the check below and is not dereferenced.
        const auto* Scene = std::get_if<TOpenedScene>(&Opened);
        QVERIFY(Scene);
        const QString Differs = PictureDifference(Scene->Picture, Here.Surface().Picture());
        QVERIFY2(Differs.isEmpty(), qPrintable(Differs));
        // State is optional in an opened scene. It must be present before it is dereferenced, and
        // its presence also shows that the output carries the scene's fields and not only pixels.
        QVERIFY(Scene->State);
        QCOMPARE(*Scene->State, Here.SceneState());
    }
    TSearchReplay& Replay = Here.Replay();
    if (written.contains("out.json")) {
        // Parsed documents are compared, not bytes, so spacing and the order of keys in the file
        // do not matter while each value does.
        QCOMPARE(QJsonDocument::fromJson(Contents(Folder.filePath("out.json"))),
                 SearchRecordJson(Replay));
    }
    // Rows without --steps have no such names and skip the loop.
    for (const QString& Name : written.filter("-step-")) {
        // The step is cut out of the name: out-step-5.png gives 5.png after the separator, and
        // dropping four characters leaves 5. In the same way out-step-end.png leaves end, which
        // stands for the replay's LastStep.
        const QString Step = Name.section("-step-", 1).chopped(4);
        Replay.Seek(Step == "end" ? Replay.LastStep() : Step.toLongLong());
        // A picture that fails to load is a null QImage and then differs from the replay's. The
        // conversion brings the loaded PNG to one pixel format before comparing, and the replay's
        // picture is cropped to WindowPart, since the step files hold that part alone.
        const QImage Shown(Folder.filePath(Name));
        const QString Differs = PictureDifference(Shown.convertToFormat(QImage::Format_RGB32),
                                                  Replay.Picture().copy(Replay.WindowPart()));
        QVERIFY2(Differs.isEmpty(), qPrintable(Name + ": " + Differs));
    }
}

// Files searched side by side give what each gives alone, each named after its input.
void SearchCommandTest::manyFilesSideBySide() {
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QVERIFY(QDir(Folder.path()).mkdir("out"));
    QStringList Inputs;
    std::vector<TBenchPicture> Pictures = BenchPictures();
    // Adds the first three scaled mazes, so that table must hold at least three. The two begin()
    // calls form one range only if ScaledMazes gives the same container at each call.
    Pictures.insert(Pictures.end(), ScaledMazes().begin(), ScaledMazes().begin() + 3);
    for (std::size_t i = 0; i < Pictures.size(); ++i) {
        Inputs << QStringLiteral("in-%1.png").arg(i);
        QVERIFY(WritePicture(Pictures[i], Folder.filePath(Inputs.back())));
    }
    // A step past a picture's last pass is told on standard error and makes the status 1, so
    // --steps 3 needs each picture here to take at least three passes.
    const TProgramRun Run =
        RunProgram(QStringList{"--search"} + Inputs +
                       QStringList{"--output-dir", "out", "--json", "--steps", "3"},
                   Folder.path());
    QCOMPARE(Run.Err, QString());
    QCOMPARE(Run.Status, 0);
    for (const QString& Input : Inputs) {
        // Each input is searched again alone and in turn, so results mixed up between files in the
        // shared run would show as a difference.
        auto Searched = SearchSceneFile(Folder.filePath(Input), {});
        TLessonScene& Here = *std::get<std::unique_ptr<TLessonScene>>(Searched);
        // Drops the four characters of .png: in-0.png becomes the stem out/in-0, from which the
        // picture, record and step names are built.
        const QString Stem = Folder.filePath("out/" + Input.chopped(4));
        const auto Opened = OpenSceneFile(Stem + ".png");
        const auto* Scene = std::get_if<TOpenedScene>(&Opened);
        QVERIFY2(Scene, qPrintable(Input));
        const QString Differs = PictureDifference(Scene->Picture, Here.Surface().Picture());
        QVERIFY2(Differs.isEmpty(), qPrintable(Input + ": " + Differs));
        QCOMPARE(QJsonDocument::fromJson(Contents(Stem + ".json")),
                 SearchRecordJson(Here.Replay()));
        // Only the presence of the step picture is checked here; writesWhatTheSearchGives compares
        // the pixels of such files.
        QVERIFY(QFile::exists(Stem + "-step-3.png"));
    }
}

void SearchCommandTest::badFileIsToldOthersWritten_data() {
    QTest::addColumn<int>("index");
    // The row carries just the index, and the test looks the case up again, so SceneFileCases must
    // give the same order at each call. newRow copies its tag, so the temporary made by qPrintable
    // may go.
    for (std::size_t i = 0; i < SceneFileCases().size(); ++i) {
        QTest::newRow(qPrintable(SceneFileCases()[i].Name)) << static_cast<int>(i);
    }
}

// Each file of the shared table between two good ones: a refused one is named on standard error
// with its reason and the status is 1, and the good ones are written all the same; one that opens
// is searched and written.
void SearchCommandTest::badFileIsToldOthersWritten() {
    QFETCH(int, index);
    const TSceneCase& Case = SceneFileCases()[static_cast<std::size_t>(index)];
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    // The case gets a folder of its own, so its name cannot collide with the two good files, and
    // the outputs go to a third place where an output is never mistaken for an input.
    QVERIFY(QDir(Folder.path()).mkdir("cases") && QDir(Folder.path()).mkdir("out"));
    const QString Path = PlaceSceneCase(Case, Folder.filePath("cases"));
    QVERIFY(WritePicture(BenchPictures()[0], Folder.filePath("first-good.png")));
    QVERIFY(WritePicture(BenchPictures()[2], Folder.filePath("last-good.png")));
    // With the case in the middle, a run that stopped at it would lack last-good.png, and one that
    // dropped everything on failure would lack first-good.png too.
    const TProgramRun Run =
        RunProgram({"--search", "first-good.png", Path, "last-good.png", "--output-dir", "out"},
                   Folder.path());
    QVERIFY(QFile::exists(Folder.filePath("out/first-good.png")));
    QVERIFY(QFile::exists(Folder.filePath("out/last-good.png")));
    // completeBaseName cuts at the last dot only, so an input called a.b.png is expected as
    // out/a.b.png.
    const QString Written = Folder.filePath("out/" + QFileInfo(Path).completeBaseName() + ".png");
    if (!Case.bOpens) {
        QCOMPARE(Run.Status, 1);
        // The message shows the path with the platform's separators, so the path is converted
        // before it is looked for.
        QVERIFY2(Run.Err.contains(QDir::toNativeSeparators(Path)), qPrintable(Run.Err));
        QVERIFY2(Run.Err.contains(Case.Reason), qPrintable(Run.Err));
        // A single line break means a single message: the refused file is told once and the good
        // files add nothing.
        QCOMPARE(Run.Err.count('\n'), 1);
        QVERIFY(!QFile::exists(Written));
        return;
    }
    QCOMPARE(Run.Status, 0);
    // A file can open and still have something said about it. bNote marks those cases, for which
    // standard error must not be empty although the status stays 0.
    QCOMPARE(Run.Err.isEmpty(), !Case.bNote);
    QVERIFY(QFile::exists(Written));
}

// A step beyond the last pass is told with the last pass's number; the other steps are written.
void SearchCommandTest::stepBeyondLastPass() {
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QVERIFY(WritePicture(BenchPictures()[0], Folder.filePath("in.png")));
    // The number of passes depends on the picture, so it is taken from a search done here and not
    // written down as a constant.
    auto Searched = SearchSceneFile(Folder.filePath("in.png"), {});
    const long long Passes = std::get<std::unique_ptr<TLessonScene>>(Searched)->Replay().Passes();
    const QString Beyond = QString::number(Passes + 1);
    // The refused step stands second, so the steps after it must still be written. With 12 passes
    // the list would be 12,13,end,0 and only 13 is refused.
    const TProgramRun Run = RunProgram({"--search", "in.png", "-o", "out.png", "--steps",
                                        QString::number(Passes) + "," + Beyond + ",end,0"},
                                       Folder.path());
    QCOMPARE(Run.Status, 1);
    QCOMPARE(Run.Err,
             QStringLiteral("gridpath: \"in.png\" has no step %1: its last pass is %2 (\"end\" is "
                            "the route after it).\n")
                 .arg(Beyond)
                 .arg(Passes));
    // The refused step leaves no file. The names stay in sorted order because digits come before
    // letters, and they are all different only if the picture takes at least one pass.
    QCOMPARE(FilesIn(Folder.path()), (QStringList{"in.png", "out-step-0.png",
                                                  "out-step-" + QString::number(Passes) + ".png",
                                                  "out-step-end.png", "out.png"}));
}

void SearchCommandTest::outputNotWritten_data() {
    QTest::addColumn<QStringList>("output"); // the output options
    // A name ending in a slash is made as a folder, another name as a file with known bytes, and
    // an empty one means that nothing is placed.
    QTest::addColumn<QString>("target");     // what stands there already, under the folder
    // How the target's folder is locked: "", or "locked" (unchangeable as root, else read-only).
    QTest::addColumn<QString>("lock");
    QTest::addColumn<QString>("said"); // what standard error holds, "%1" for the test's folder
    QTest::newRow("-o into a missing folder") << QStringList{"-o", "missing/out.png"} << ""
                                              << ""
                                              << "the folder \"missing\" does not exist";
    QTest::newRow("--output-dir a missing folder")
        << QStringList{"--output-dir", "missing"} << ""
        << ""
        << "Could not save \"missing\": the folder \"missing\" does not exist.";
    QTest::newRow("--output-dir a file") << QStringList{"--output-dir", "in.png"} << ""
                                         << ""
                                         << "Could not save \"in.png\": it is not a folder.";
    // The expected text stops after the colon, so the reason that follows may differ between
    // systems. The two folder rows above pin theirs to the end.
    QTest::newRow("over a file in a locked folder")
        << QStringList{"-o", "locked/out.png"} << "locked/out.png"
        << "locked"
        << "Could not save \"locked/out.png\": ";
    // A folder already has the output's name, so a file cannot take its place.
    QTest::newRow("over a folder") << QStringList{"-o", "out.png"} << "out.png/"
                                   << ""
                                   << "Could not save \"out.png\": ";
    // With --json-only the name given to -o still decides the record's name: locked/out.png
    // becomes locked/out.json, which is the file that must survive.
    QTest::newRow("the record over a file in a locked folder")
        << QStringList{"-o", "locked/out.png", "--json-only"} << "locked/out.json"
        << "locked"
        << "Could not save \"locked/out.json\": ";
}

// An output that cannot be written is told naming it, status 1, and what stood there stays whole.
void SearchCommandTest::outputNotWritten() {
    QFETCH(QStringList, output);
    QFETCH(QString, target);
    QFETCH(QString, lock);
    QFETCH(QString, said);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QVERIFY(WritePicture(BenchPictures()[0], Folder.filePath("in.png")));
    const QByteArray Old = "the old file's bytes";
    if (target.endsWith('/')) {
        QVERIFY(QDir().mkpath(Folder.filePath(target)));
    } else if (!target.isEmpty()) {
        // Opening a file for writing does not create its folders, so the parent is made first.
        QVERIFY(QDir().mkpath(QFileInfo(Folder.filePath(target)).path()));
        QFile File(Folder.filePath(target));
        // The byte count is compared because a short write would make the later check of the old
        // bytes meaningless. File closes at the end of this block, so the bytes are on disk before
        // the lock and the run.
        QVERIFY(File.open(QIODevice::WriteOnly) && File.write(Old) == Old.size());
    }
    std::optional<TPathLock> Lock;
    if (!lock.isEmpty()) {
        // Permission bits do not stop root, so TPathLock is told whether the test runs as root.
        // Lock is declared after Folder and therefore goes first, even when the test is skipped.
        Lock.emplace(Folder.filePath(lock), getuid() == 0);
        if (!Lock->Held()) {
            QSKIP("a locked folder does not hold for this user or file system");
        }
    }
    const TProgramRun Run = RunProgram(QStringList{"--search", "in.png"} + output, Folder.path());
    // The folder is listed while still locked, so the list shows what the run left. The lock is
    // then released before any check can leave the slot, and before Folder removes its tree.
    const QStringList Left = lock.isEmpty() ? QStringList() : FilesIn(Folder.filePath(lock));
    Lock.reset();
    QCOMPARE(Run.Status, 1);
    QVERIFY2(Run.Err.startsWith("gridpath: ") && Run.Err.contains(said), qPrintable(Run.Err));
    // Both rows with a file target also lock its folder, which fills Left; a new row without a
    // lock would find it empty here. One name in the list means no half-written or temporary file
    // stayed beside the old one.
    if (!target.isEmpty() && !target.endsWith('/')) {
        QCOMPARE(Contents(Folder.filePath(target)), Old);
        QCOMPARE(Left, QStringList{QFileInfo(target).fileName()});
    }
}

// None of the files named in these rows exist, as the run starts in an empty folder. The expected
// messages therefore come only if the options are judged before any input is opened.
void SearchCommandTest::usageError_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said"); // the first line of standard error, after "gridpath: "
    QTest::newRow("no file") << QStringList{"--search", "-o", "out.png"}
                             << "--search needs at least one FILE";
    QTest::newRow("neither -o nor --output-dir")
        << QStringList{"--search", "a.png"} << "--search needs -o OUT or --output-dir DIR";
    QTest::newRow("both -o and --output-dir")
        << QStringList{"--search", "a.png", "-o", "b.png", "--output-dir", "."}
        << "-o and --output-dir cannot both be given";
    QTest::newRow("-o with two files")
        << QStringList{"--search", "a.png", "b.png", "-o", "c.png"}
        << "-o names the outputs of one FILE, not of 2: use --output-dir";
    QTest::newRow("an empty -o") << QStringList{"--search", "a.png", "-o", ""}
                                 << "-o needs a file name";
    // Both inputs have the base name a and so the same output. The folder out does not exist
    // either, so the clash has to be found before the output folder is looked at.
    QTest::newRow("two inputs of one name")
        << QStringList{"--search", "x/a.png", "y/a.jpg", "--output-dir", "out"}
        << "\"x/a.png\" and \"y/a.jpg\" would both be written as \"out/a.png\"";
    // Covers a missing, extra, empty or non-integer part, a space after the comma, and a number
    // too large: 99999999999 is beyond 2147483647, the largest 32-bit int, and must be refused,
    // not wrapped.
    for (const char* Value :
         {"10", "10,20,30", "a,b", "1.5,2", "10, 20", "", ",", "10,", "99999999999,1"}) {
        QTest::addRow("--start %s", Value)
            << QStringList{"--search", "a.png", "-o", "b.png", "--start", Value}
            << QStringLiteral("--start takes X,Y, two integers, not \"%1\"").arg(Value);
    }
    QTest::newRow("--end not two integers")
        << QStringList{"--search", "a.png", "-o", "b.png", "--end", "x,1"}
        << "--end takes X,Y, two integers, not \"x,1\"";
    QTest::newRow("--json with --json-only")
        << QStringList{"--search", "a.png", "-o", "b.png", "--json", "--json-only"}
        << "--json and --json-only cannot both be given";
    // The entries +1, 1 after a space, and 1.0 each hold a number, yet only bare digits or the
    // word end are accepted. The value -1 must be read as the value of --steps and not as another
    // option.
    for (const char* Value : {"", "1,,2", "-1", "+1", "one", "1,last", " 1", "1.0"}) {
        QTest::addRow("--steps %s", Value)
            << QStringList{"--search", "a.png", "-o", "b.png", "--steps", Value}
            << QStringLiteral("--steps takes step numbers from 0 and \"end\", separated by "
                              "commas, not \"%1\"")
                   .arg(Value);
    }
    QTest::newRow("--json without --search")
        << QStringList{"a.png", "--json"} << "--json needs --search";
    QTest::newRow("-o without --search")
        << QStringList{"-o", "b.png"} << "-o goes with --search or --maze";
}

// Exit status 2, the reason naming the bad value and the search's usage line, nothing written.
void SearchCommandTest::usageError() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const TProgramRun Run = RunProgram(arguments, Folder.path());
    // Status 2 sets a wrong command line apart from status 1, which the other tests expect when a
    // file, step or output fails.
    QCOMPARE(Run.Status, 2);
    QCOMPARE(Run.Out, QString());
    // The first line must match in full; the rest, from the second line on, has to begin with the
    // usage of --search.
    QCOMPARE(Run.Err.section('\n', 0, 0), "gridpath: " + said);
    QVERIFY2(Run.Err.section('\n', 1).startsWith("Usage: gridpath --search FILE..."),
             qPrintable(Run.Err));
    QCOMPARE(FilesIn(Folder.path()), QStringList());
}

// The example of docs/search-record.md is what the program writes for the input it names.
void SearchCommandTest::documentedRecordIsWritten() {
    QFile Document(QStringLiteral(GRIDPATH_SOURCE "/docs/search-record.md"));
    // Text mode turns CRLF into a plain line feed, which the marker searched for below contains.
    QVERIFY(Document.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString Text = QString::fromUtf8(Document.readAll());
    // Takes what follows the first json fence up to the next fence, so the record must be the
    // first json block of the document. Without such a block the text is empty and the parse check
    // below fails.
    const QString Example = Text.section(QStringLiteral("```json\n"), 1).section("```", 0, 0);
    QJsonParseError Error;
    const QJsonDocument Documented = QJsonDocument::fromJson(Example.toUtf8(), &Error);
    QCOMPARE(Error.error, QJsonParseError::NoError);
    // Ties the arguments used below to the ones the document states. The match is exact, so the
    // sentence has to stand on a single line there, without a line break inside it.
    QVERIFY(Text.contains("A plain white image of 300 x 200 pixels, searched with `--start "
                          "90,90 --end 120,90 --json-only`"));
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    QImage White(300, 200, QImage::Format_RGB32);
    White.fill(Qt::white);
    QVERIFY(White.save(Folder.filePath("white.png")));
    // The name record has no ending, and the run adds .json to it.
    const TProgramRun Run = RunProgram({"--search", "white.png", "-o", "record", "--start", "90,90",
                                        "--end", "120,90", "--json-only"},
                                       Folder.path());
    QCOMPARE(Run.Err, QString());
    QCOMPARE(Run.Status, 0);
    QCOMPARE(QJsonDocument::fromJson(Contents(Folder.filePath("record.json"))), Documented);
}

// Each entry is the option as the help prints it, value name included. An option added to the
// program is checked only once it is added here as well.
void SearchCommandTest::helpGivesEveryOptionOneLine_data() {
    QTest::addColumn<QString>("option");
    for (const char* Option :
         {"--search", "-o, --output <OUT>", "--output-dir <DIR>", "--start <X,Y>", "--end <X,Y>",
          "--json", "--json-only", "--steps <LIST>", "--maze <WIDTHxHEIGHT>", "--seed <N>",
          "--worksheet <OUT.pdf>", "--answers <KEY.pdf>", "--passes <N>"}) {
        QTest::newRow(Option) << QString::fromLatin1(Option);
    }
}

// --help, without a display, lists the option once, its words on that line alone.
void SearchCommandTest::helpGivesEveryOptionOneLine() {
    QFETCH(QString, option);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const TProgramRun Run = RunProgram({"--help"}, Folder.path());
    QCOMPARE(Run.Status, 0);
    const QStringList Lines = Run.Out.split('\n');
    // After the option there must be at least two spaces and then a word. That keeps --json from
    // matching the line of --json-only, and the escaping makes the dot in OUT.pdf match only a
    // dot.
    const QRegularExpression Named(
        QStringLiteral("^  %1  +\\S").arg(QRegularExpression::escape(option)));
    qsizetype At = -1;
    for (qsizetype i = 0; i < Lines.size(); ++i) {
        if (Named.match(Lines[i]).hasMatch()) {
            // At is still -1 at the first match, so a second line that lists the same option fails
            // here.
            QCOMPARE(At, -1);
            At = i;
        }
    }
    QVERIFY2(At >= 0, qPrintable(Run.Out));
    // A description that goes on does so on a line of spaces before its words.
    QVERIFY2(At + 1 < Lines.size() && !Lines[At + 1].startsWith(QStringLiteral("      ")),
             qPrintable(Lines.mid(At, 2).join('\n')));
}

// Supplies main and the application object. The moc file included after it defines the meta-object
// of the class above, without which Qt Test has no slots to call and the test does not link.
QTEST_MAIN(SearchCommandTest)
#include "search_command_test.moc"
