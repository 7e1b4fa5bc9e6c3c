// Saving, opening, pasting and dropping scenes in the main window, on the offscreen platform with
// a screen large enough for the largest picture (the test's environment gives it): round trips,
// the bad-input table shared with the scene file's own test, failed saves, and how a plain
// picture sizes the window.
#define QTEST_QPA_MOUSE_HANDLING
#include "AnsweredForm.h"
#include "CompareWindow.h"
#include "DrawnScene.h"
#include "FormDriver.h"
#include "MainWindowState.h"
#include "PathLock.h"
#include "Pictures.h"
#include "ReplayWindow.h"
#include "SceneCases.h"
#include "ShownForm.h"
#include "StepText.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <optional>

namespace {

constexpr TColor Face = 0xF0F0F0;

// The picture, the fields and the lists of two windows, which must be the same.
void CompareScenes(TForm1& Got, TForm1& Expected) {
    QCOMPARE(Got.ptStart, Expected.ptStart);
    QCOMPARE(Got.ptEnd, Expected.ptEnd);
    QCOMPARE(Got.Picture().Brush.Color, Expected.Picture().Brush.Color);
    QCOMPARE(Got.ComboBox1ItemIndex(), Expected.ComboBox1ItemIndex());
    QCOMPARE(Got.Picture().ClientSize(), Expected.Picture().ClientSize());
    QCOMPARE(Got.Picture().ScrollOffset(), Expected.Picture().ScrollOffset());
    QCOMPARE(Got.size(), Expected.size());
    QVERIFY(Got.OpenList == Expected.OpenList);
    const TMainWindowState GotState = StateOf(Got);
    const TMainWindowState ExpectedState = StateOf(Expected);
    QVERIFY(GotState.ClosedList == ExpectedState.ClosedList);
    const QString Differs =
        PictureDifference(Got.Picture().Picture(), Expected.Picture().Picture());
    QVERIFY2(Differs.isEmpty(), qPrintable(Differs));
    QVERIFY(GotState.Shown == ExpectedState.Shown);
}

// What of the undo history a refused open, paste or save must leave as it was.
struct THistoryCounts {
    std::size_t Undo = 0;
    std::size_t Redo = 0;
    std::size_t Bytes = 0;

    friend bool operator==(const THistoryCounts&, const THistoryCounts&) = default;
};

THistoryCounts CountsOf(const TForm1& Form) {
    return {Form.History().UndoCount(), Form.History().RedoCount(), Form.History().Bytes()};
}

// Everything of the window an open or a paste that is refused must leave as it was, the undo
// history too (Counts, read with Before), and what must be said: one message naming Name.
void CheckRefused(TAnsweredForm& Form, const TMainWindowState& Before, const THistoryCounts& Counts,
                  const QString& Name, const QString& Reason) {
    QCOMPARE(Form.Messages.size(), 1);
    QVERIFY2(Form.Messages.front().contains(Name), qPrintable(Form.Messages.front()));
    QVERIFY2(Form.Messages.front().contains(Reason), qPrintable(Form.Messages.front()));
    const TMainWindowState After = StateOf(Form);
    QVERIFY(After.Picture == Before.Picture);
    QVERIFY(After.Shown == Before.Shown);
    QCOMPARE(After.ptStart, Before.ptStart);
    QCOMPARE(After.ptEnd, Before.ptEnd);
    QVERIFY(After.OpenList == Before.OpenList);
    QVERIFY(After.ClosedList == Before.ClosedList);
    QCOMPARE(After.Brush, Before.Brush);
    QCOMPARE(After.iLineState, Before.iLineState);
    QCOMPARE(After.ptLast, Before.ptLast);
    QCOMPARE(After.Size, Before.Size);
    QCOMPARE(After.Mode, Before.Mode);
    QVERIFY(CountsOf(Form) == Counts);
}

// A session that leaves marks, fields and lists of its own behind.
void BusySession(TForm1& Form) {
    DrawWithPointer(Form, BenchPictures()[2]);
    Form.Button1.click();
}

// The client area a plain picture of Size gives a window whose client area is Client: grown to
// the picture as far as the screen's desktop allows, never shrunk.
QSize GrownClientArea(const TForm1& Form, QSize Client, QSize Size) {
    const QSize Frame = Form.frameGeometry().size() - Form.geometry().size();
    const QSize Available = Form.screen()->availableGeometry().size() - Frame;
    return Client.expandedTo(Size.boundedTo(Available));
}

// Writes Image as a plain PNG (no fields) to Path.
bool WritePlain(const QImage& Image, const QString& Path) {
    return Image.save(Path, "png");
}

} // namespace

namespace QTest {
template <> char* toString(const TPoint& P) {
    return qstrdup(QByteArray::number(P.X) + ", " + QByteArray::number(P.Y));
}
} // namespace QTest

Q_DECLARE_METATYPE(TBenchPicture)

class SceneWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void badInput_data();
    void badInput();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void plainPictureSizesWindow_data();
    void plainPictureSizesWindow();
    void sceneLargerThanScreenOpensWithNote();
    void openedWindowLiesWithinScreen_data();
    void openedWindowLiesWithinScreen();
    void pasteOpensClipboardImage_data();
    void pasteOpensClipboardImage();
    void droppedFileOpens();
    void stepWindowsSayWhereOpenedMarksComeFrom_data();
    void stepWindowsSayWhereOpenedMarksComeFrom();
    void dialogsOfferLastFolder();
    void cancelledDialogsChangeNothing();

private:
    // A folder of the test's own, empty when it begins.
    std::unique_ptr<QTemporaryDir> Files;
    QTemporaryDir& Folder() { return *Files; }
};

void SceneWindowTest::init() {
    Files = std::make_unique<QTemporaryDir>();
    QVERIFY(Files->isValid());
}

void SceneWindowTest::cleanup() {
    QGuiApplication::clipboard()->clear();
    Files.reset();
}

void SceneWindowTest::roundTrip_data() {
    QTest::addColumn<TBenchPicture>("picture");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<bool>("bSearched"); // a search ran before the save
    QTest::addColumn<int>("mode");       // the mode the scene is saved in
    for (const TBenchPicture& Picture : BenchPictures()) {
        QTest::addRow("searched %s", Picture.Name.c_str()) << Picture << QPoint() << true << 1;
    }
    QTest::newRow("a scene drawn with a black brush, not searched")
        << BenchPictures()[1] << QPoint() << false << 0;
    TBenchPicture Larger = BenchPictures()[0];
    Larger.ClientSize = {900, 600};
    Larger.End = {840, 540};
    QTest::newRow("a window resized larger than it opens") << Larger << QPoint() << true << 2;
    const TBenchPicture Scrolled{
        "Scrolled", {60, 60}, {300, 210}, {{{180, 30}, {180, 240}}}, {400, 300}};
    QTest::newRow("a window scrolled to an offset") << Scrolled << QPoint(60, 30) << true << 1;
    QTest::newRow("the mode box with no mode") << BenchPictures()[0] << QPoint() << true << -1;
    QTest::newRow("a 3840 x 2160 picture") << ScaledMazes().back() << QPoint() << true << 0;
}

// Save, start over, open: the picture pixel for pixel, every field, the size and the offset come
// back, and one more search draws what it draws on the scene never saved.
void SceneWindowTest::roundTrip() {
    QFETCH(TBenchPicture, picture);
    QFETCH(QPoint, scroll);
    QFETCH(bool, bSearched);
    QFETCH(int, mode);
    auto Original = ShownForm<TAnsweredForm>();
    QVERIFY(Original);
    DrawScene(*Original, picture, bSearched, scroll, mode);
    QCOMPARE(Original->ComboBox1ItemIndex(), mode);
    Original->SaveAnswer = Folder().filePath(QStringLiteral("scene"));
    Original->SaveScene();
    QCOMPARE(Original->Messages, QStringList());
    const QString Saved = Folder().filePath(QStringLiteral("scene.png"));
    QVERIFY(QFile::exists(Saved));

    // Another session, in another size and mode, started over before the open.
    auto Reopened = ShownForm<TAnsweredForm>();
    QVERIFY(Reopened);
    BusySession(*Reopened);
    FitClientArea(*Reopened, {500, 350}, {30, 0});
    Reopened->ComboBox1.setCurrentIndex(mode == 1 ? 2 : 1);
    Reopened->StartOver();
    Reopened->OpenAnswer = Saved;
    Reopened->OpenScene();
    QVERIFY2(Reopened->Messages.isEmpty(), qPrintable(Reopened->Messages.join('\n')));
    QVERIFY(Reopened->OpenList.empty());
    QVERIFY(Reopened->ClosedList.empty());
    QCOMPARE(Reopened->iLineState, 3);
    // The lists are the search's own and a search starts by emptying them: they are not kept.
    Original->OpenList.clear();
    Original->ClosedList.clear();
    CompareScenes(*Reopened, *Original);
    if (QTest::currentTestFailed()) {
        return;
    }

    if (mode < 0) {
        Original->ComboBox1.setCurrentIndex(FormLayout::StartPointer);
        Reopened->ComboBox1.setCurrentIndex(FormLayout::StartPointer);
    }
    Original->Button1.click();
    Reopened->Button1.click();
    QVERIFY(Original->ClosedList.size() > 1);
    CompareScenes(*Reopened, *Original);
}

void SceneWindowTest::badInput_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < SceneFileCases().size(); ++i) {
        QTest::newRow(qPrintable(SceneFileCases()[i].Name)) << static_cast<int>(i);
    }
}

// Each file of the shared table opens as stated, or leaves the picture, the fields and the window
// as they were and names the file in a message.
void SceneWindowTest::badInput() {
    QFETCH(int, index);
    const TSceneCase& Case = SceneFileCases()[static_cast<std::size_t>(index)];
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    BusySession(*Form);
    Form->ComboBox1.setCurrentIndex(FormLayout::Line);
    Form->Undo(); // something to redo, too
    const TMainWindowState Before = StateOf(*Form);
    const THistoryCounts Counts = CountsOf(*Form);
    const QSize ClientBefore = Form->viewport()->size();
    const QString Path = PlaceSceneCase(Case, Folder().path());

    Form->OpenFile(Path);
    if (!Case.bOpens) {
        CheckRefused(*Form, Before, Counts, QDir::toNativeSeparators(Path), Case.Reason);
        return;
    }
    QCOMPARE(Form->Messages.size(), Case.bNote ? 1 : 0);
    const QImage& Picture = Form->Picture().Picture();
    const QString Differs = PictureDifference(Picture.copy({{0, 0}, Case.Picture.size()}),
                                              Case.Picture, Case.Tolerance);
    QVERIFY2(Differs.isEmpty(), qPrintable(Differs));
    // Beyond the image, the window colour.
    for (int y = 0; y < Picture.height(); ++y) {
        for (int x = y < Case.Picture.height() ? Case.Picture.width() : 0; x < Picture.width();
             ++x) {
            QCOMPARE(Picture.pixel(x, y), ShownColor(clBtnFace));
        }
    }
    QCOMPARE(Form->iLineState, 3);
    QVERIFY(Form->OpenList.empty());
    QVERIFY(Form->ClosedList.empty());
    if (Case.State) {
        QCOMPARE(Form->SceneState(), *Case.State);
    } else {
        QCOMPARE(Form->SceneState(),
                 (TSceneState{{{}, {}, clBtnFace},
                              2,
                              GrownClientArea(*Form, ClientBefore, Case.Picture.size()),
                              {}}));
    }
}

void SceneWindowTest::failedSaveChangesNothing_data() {
    QTest::addColumn<QString>("target");   // under the test's folder
    QTest::addColumn<QString>("occupant"); // what stands there before: "", "folder" or "file"
    QTest::addColumn<bool>("bLocked");     // the file there is made unchangeable
    QTest::newRow("into a missing folder") << "missing/scene.png"
                                           << "" << false;
    QTest::newRow("over a folder") << "folder.png"
                                   << "folder" << false;
    QTest::newRow("over a file that cannot be replaced") << "old.png"
                                                         << "file" << true;
}

// A message names the file and why, and nothing changes: not the window, not what stood there.
void SceneWindowTest::failedSaveChangesNothing() {
    QFETCH(QString, target);
    QFETCH(QString, occupant);
    QFETCH(bool, bLocked);
    const QString Path = Folder().filePath(target);
    const QByteArray Old = "the old file's bytes";
    if (occupant == "folder") {
        QVERIFY(QDir().mkpath(Path));
    } else if (occupant == "file") {
        QFile File(Path);
        QVERIFY(File.open(QIODevice::WriteOnly) && File.write(Old) == Old.size());
    }
    std::optional<TPathLock> Lock;
    if (bLocked) {
        Lock.emplace(Path, true);
        if (!Lock->Held()) {
            QSKIP("the file system's immutable attribute needs root and a file system with it");
        }
    }
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    BusySession(*Form);
    const TMainWindowState Before = StateOf(*Form);
    const THistoryCounts Counts = CountsOf(*Form);
    Form->SaveAnswer = Path;
    Form->SaveScene();
    Lock.reset();
    CheckRefused(*Form, Before, Counts, QDir::toNativeSeparators(Path),
                 QStringLiteral("Could not save"));
    QCOMPARE(QFileInfo(Path).isDir(), occupant == "folder");
    QCOMPARE(QFileInfo::exists(Path), !occupant.isEmpty());
    if (occupant == "file") {
        QFile File(Path);
        QVERIFY(File.open(QIODevice::ReadOnly));
        QCOMPARE(File.readAll(), Old);
    }
}

void SceneWindowTest::plainPictureSizesWindow_data() {
    QTest::addColumn<QSize>("client"); // the client area before
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QSize>("image");
    QTest::newRow("a small image leaves the size") << QSize(680, 441) << QPoint() << QSize(90, 60);
    QTest::newRow("a larger image grows the client area to it")
        << QSize(680, 441) << QPoint() << QSize(1000, 700);
    QTest::newRow("a wider image grows only the width")
        << QSize(680, 441) << QPoint() << QSize(1200, 100);
    QTest::newRow("an image never shrinks a larger window")
        << QSize(1000, 800) << QPoint() << QSize(700, 500);
    QTest::newRow("a scrolled window goes back to offset 0")
        << QSize(400, 300) << QPoint(60, 30) << QSize(300, 200);
    QTest::newRow("the largest image grows it as far as the screen allows")
        << QSize(680, 441) << QPoint() << QSize(MaxSceneWidth, MaxSceneHeight);
}

// A plain picture opens with a fresh start's fields and the mode kept, at offset 0, the client
// area grown to it where the screen allows; the label's caption is not drawn again.
void SceneWindowTest::plainPictureSizesWindow() {
    QFETCH(QSize, client);
    QFETCH(QPoint, scroll);
    QFETCH(QSize, image);
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    BusySession(*Form);
    FitClientArea(*Form, client, scroll);
    Form->ComboBox1.setCurrentIndex(FormLayout::EndPointer);
    const QImage Image = PatternPicture(image);
    const QString Path = Folder().filePath(QStringLiteral("plain.png"));
    QVERIFY(WritePlain(Image, Path));

    Form->OpenFile(Path);
    QCOMPARE(Form->Messages, QStringList());
    QCOMPARE(Form->SceneState(),
             (TSceneState{{{}, {}, clBtnFace}, 1, GrownClientArea(*Form, client, image), {}}));
    QCOMPARE(Form->ptLast, TPoint{});
    QVERIFY(Form->OpenList.empty() && Form->ClosedList.empty());
    const QString Differs =
        PictureDifference(Form->Picture().Picture().copy({{0, 0}, image}), Image);
    QVERIFY2(Differs.isEmpty(), qPrintable(Differs));
    // Where the label stood, the picture shows the image or the window colour, and nothing else.
    const QRect Label = TForm1::Label1Bounds() & Form->Picture().Picture().rect();
    for (int y = Label.top(); y <= Label.bottom(); ++y) {
        for (int x = Label.left(); x <= Label.right(); ++x) {
            const QRgb Expected =
                QRect({0, 0}, image).contains(x, y) ? Image.pixel(x, y) : ShownColor(clBtnFace);
            QCOMPARE(Form->Picture().Picture().pixel(x, y), Expected);
        }
    }
    // The controls' rectangles stay closed to reads.
    QCOMPARE(Form->Picture().GetPixel(FormLayout::ComboBox1Rect.x() + 2,
                                      FormLayout::ComboBox1Rect.y() + 2),
             clInvalid);
    QCOMPARE(
        Form->Picture().GetPixel(FormLayout::Button1Rect.x() + 2, FormLayout::Button1Rect.y() + 2),
        clInvalid);
}

// A scene whose client area the screen cannot take opens all the same, says that searches may
// differ, and keeps its picture and fields. Run on a screen smaller than the scene.
void SceneWindowTest::sceneLargerThanScreenOpensWithNote() {
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    const QSize Screen = Form->screen()->availableGeometry().size();
    const QSize Client = Screen + QSize(100, 100);
    if (Client.width() > MaxSceneWidth || Client.height() > MaxSceneHeight) {
        QSKIP("the screen takes every scene");
    }
    const QImage Image = PatternPicture(Client);
    const TSceneState State{{{60, 90}, {300, 30}, clYellow}, 2, Client, {}};
    const QString Path = Folder().filePath(QStringLiteral("large.png"));
    QVERIFY(!SaveSceneFile(Path, Image, State));

    Form->OpenFile(Path);
    QCOMPARE(Form->Messages.size(), 1);
    QVERIFY2(Form->Messages.front().contains(QDir::toNativeSeparators(Path)),
             qPrintable(Form->Messages.front()));
    QVERIFY2(Form->Messages.front().contains(QStringLiteral("searches may differ")),
             qPrintable(Form->Messages.front()));
    QVERIFY(Form->viewport()->width() < Client.width());
    QCOMPARE(Form->ptStart, State.ptStart);
    QCOMPARE(Form->ptEnd, State.ptEnd);
    QCOMPARE(Form->Picture().Brush.Color, State.Brush);
    QCOMPARE(Form->ComboBox1ItemIndex(), State.ModeIndex);
    QVERIFY(PictureDifference(Form->Picture().Picture(), Image).isEmpty());
}

void SceneWindowTest::openedWindowLiesWithinScreen_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("saved"); // the saved window size; empty: a plain picture
    QTest::newRow("a 7680 x 4320 picture") << QSize(MaxSceneWidth, MaxSceneHeight) << QSize();
    QTest::newRow("a 7680 x 4320 scene at its own size")
        << QSize(MaxSceneWidth, MaxSceneHeight) << QSize(MaxSceneWidth, MaxSceneHeight);
    QTest::newRow("a scene saved at 1 x 1") << QSize(40, 30) << QSize(1, 1);
}

// The window of an opened picture or scene lies within the screen's desktop, frame and all, and
// a scene whose saved size the window could not take says so, giving the size that shows. Run on
// a 1920 x 1200 screen too.
void SceneWindowTest::openedWindowLiesWithinScreen() {
    QFETCH(QSize, picture);
    QFETCH(QSize, saved);
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    // Away from the desktop's top-left corner, so that a large picture has room to overhang.
    Form->move(Form->screen()->availableGeometry().topLeft() + QPoint(192, 107));
    const QString Path = Folder().filePath(QStringLiteral("large.png"));
    if (saved.isEmpty()) {
        QVERIFY(WritePlain(PatternPicture(picture), Path));
    } else {
        QVERIFY(!SaveSceneFile(Path, PatternPicture(picture),
                               TSceneState{{{0, 0}, {20, 20}, clBlack}, 2, saved, {}}));
    }

    Form->OpenFile(Path);
    const QRect Desktop = Form->screen()->availableGeometry();
    QTRY_VERIFY2(Desktop.contains(Form->frameGeometry()),
                 qPrintable(QStringLiteral("the window at %1, %2, %3 x %4 overhangs the desktop")
                                .arg(Form->frameGeometry().x())
                                .arg(Form->frameGeometry().y())
                                .arg(Form->frameGeometry().width())
                                .arg(Form->frameGeometry().height())));
    const QSize Shows = Form->viewport()->size();
    QCOMPARE(Form->Picture().ClientSize(), Shows);
    if (saved.isEmpty() || saved == Shows) {
        QCOMPARE(Form->Messages, QStringList());
        return;
    }
    QCOMPARE(Form->Messages.size(), 1);
    const QString Said = Form->Messages.front();
    QVERIFY2(Said.contains(QStringLiteral("saved window size of %1 x %2 pixels")
                               .arg(saved.width())
                               .arg(saved.height())),
             qPrintable(Said));
    QVERIFY2(Said.contains(QStringLiteral("shows %1 x %2").arg(Shows.width()).arg(Shows.height())),
             qPrintable(Said));
    QVERIFY2(Said.contains(QStringLiteral("searches may differ")), qPrintable(Said));
}

void SceneWindowTest::pasteOpensClipboardImage_data() {
    QTest::addColumn<QImage>("image"); // on the clipboard beside some text; null: text alone
    QTest::addColumn<bool>("bOpens");
    QTest::newRow("an image opens as a plain picture") << PatternPicture({120, 80}) << true;
    QTest::newRow("no image changes nothing") << QImage() << false;
    QTest::newRow("an image over the size limit is refused")
        << PatternPicture({MaxSceneWidth + 1, 2}) << false;
}

void SceneWindowTest::pasteOpensClipboardImage() {
    QFETCH(QImage, image);
    QFETCH(bool, bOpens);
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    BusySession(*Form);
    Form->ComboBox1.setCurrentIndex(FormLayout::Line);
    const TMainWindowState Before = StateOf(*Form);
    const THistoryCounts Counts = CountsOf(*Form);
    const QSize ClientBefore = Form->viewport()->size();
    auto* Data = new QMimeData; // the clipboard takes it
    Data->setText(QStringLiteral("Line"));
    if (!image.isNull()) {
        Data->setImageData(image);
    }
    QGuiApplication::clipboard()->setMimeData(Data);

    Form->PastePicture();
    if (!bOpens) {
        if (image.isNull()) {
            QCOMPARE(Form->Messages, QStringList());
            QVERIFY(StateOf(*Form) == Before);
            QVERIFY(CountsOf(*Form) == Counts);
        } else {
            CheckRefused(*Form, Before, Counts, QStringLiteral("the pasted image"),
                         QStringLiteral("Could not open"));
        }
        return;
    }
    QCOMPARE(Form->Messages, QStringList());
    QCOMPARE(Form->SceneState(),
             (TSceneState{
                 {{}, {}, clBtnFace}, 2, GrownClientArea(*Form, ClientBefore, image.size()), {}}));
    QCOMPARE(Form->History().UndoText(), QStringLiteral("Undo paste"));
    const QString Differs =
        PictureDifference(Form->Picture().Picture().copy({{0, 0}, image.size()}), image);
    QVERIFY2(Differs.isEmpty(), qPrintable(Differs));
}

// A file dropped on the drawing field opens as Ctrl+O opens it; a drag of two files is refused.
void SceneWindowTest::droppedFileOpens() {
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    const QImage Image = PatternPicture({64, 48});
    const QString Path = Folder().filePath(QStringLiteral("dropped.png"));
    QVERIFY(WritePlain(Image, Path));
    QMimeData Two;
    Two.setUrls({QUrl::fromLocalFile(Path), QUrl::fromLocalFile(Path)});
    QDragEnterEvent RefusedEnter({100, 100}, Qt::CopyAction, &Two, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->viewport(), &RefusedEnter);
    QVERIFY(!RefusedEnter.isAccepted());

    QMimeData One;
    One.setUrls({QUrl::fromLocalFile(Path)});
    QDragEnterEvent Enter({100, 100}, Qt::CopyAction, &One, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->viewport(), &Enter);
    QVERIFY(Enter.isAccepted());
    QDropEvent Drop({100, 100}, Qt::CopyAction, &One, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->viewport(), &Drop);
    QVERIFY(Drop.isAccepted());
    QTRY_VERIFY(
        PictureDifference(Form->Picture().Picture().copy({{0, 0}, Image.size()}), Image).isEmpty());
    QCOMPARE(Form->Messages, QStringList());
    QCOMPARE(Form->History().UndoText(), QStringLiteral("Undo open"));
}

// How a scene reaches the window in stepWindowsSayWhereOpenedMarksComeFrom.
enum class TSceneWay { SavedAndOpened, CopiedAndPasted };
// What is done before the scene is kept.
enum class TBeforeKept { Drawn, Searched, SearchedThenStartPlaced };

void SceneWindowTest::stepWindowsSayWhereOpenedMarksComeFrom_data() {
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("bMarks"); // the replay and the comparison name the search's marks
    const auto Row = [](const char* Name, TSceneWay Way, TBeforeKept Before, bool bMarks) {
        QTest::newRow(Name) << static_cast<int>(Way) << static_cast<int>(Before) << bMarks;
    };
    Row("a scene saved before any search", TSceneWay::SavedAndOpened, TBeforeKept::Drawn, false);
    Row("a scene saved after a search", TSceneWay::SavedAndOpened, TBeforeKept::Searched, true);
    Row("a scene saved after a search and a start placed since", TSceneWay::SavedAndOpened,
        TBeforeKept::SearchedThenStartPlaced, true);
    Row("a picture copied before any search", TSceneWay::CopiedAndPasted, TBeforeKept::Drawn,
        false);
    Row("a picture copied after a search", TSceneWay::CopiedAndPasted, TBeforeKept::Searched, true);
}

// After a scene is opened or pasted with no search run since, the replay (open already) and the
// comparison say that its marks come from a search they cannot replay, exactly when it holds
// such marks; a fresh start takes that back.
void SceneWindowTest::stepWindowsSayWhereOpenedMarksComeFrom() {
    QFETCH(int, way);
    QFETCH(int, before);
    QFETCH(bool, bMarks);
    auto Original = ShownForm<TAnsweredForm>();
    QVERIFY(Original);
    const TBenchPicture& Picture = BenchPictures()[2];
    DrawWithPointer(*Original, Picture);
    if (static_cast<TBeforeKept>(before) != TBeforeKept::Drawn) {
        Original->Button1.click();
    }
    if (static_cast<TBeforeKept>(before) == TBeforeKept::SearchedThenStartPlaced) {
        TFormDriver Driver{*Original};
        Driver.SetMode(FormLayout::StartPointer);
        Driver.Click({Picture.Start.X + 60, Picture.Start.Y});
        QCOMPARE(Original->Picture().Brush.Color, clBlack);
    }

    auto Reopened = ShownForm<TAnsweredForm>();
    QVERIFY(Reopened);
    Reopened->OpenReplay();
    QVERIFY(Reopened->Replay());
    QCOMPARE(Reopened->Replay()->Explanation(),
             NothingReplayedText(false, QStringLiteral("Ctrl+R")));
    if (static_cast<TSceneWay>(way) == TSceneWay::SavedAndOpened) {
        Original->SaveAnswer = Folder().filePath(QStringLiteral("scene"));
        Original->SaveScene();
        Reopened->OpenAnswer = Folder().filePath(QStringLiteral("scene.png"));
        Reopened->OpenScene();
    } else {
        auto* Data = new QMimeData; // the clipboard takes it
        Data->setImageData(Original->Picture().Picture().copy());
        QGuiApplication::clipboard()->setMimeData(Data);
        Reopened->PastePicture();
    }
    QVERIFY2(Reopened->Messages.isEmpty(), qPrintable(Reopened->Messages.join('\n')));
    QCOMPARE(Reopened->Replay()->Explanation(),
             NothingReplayedText(bMarks, QStringLiteral("Ctrl+R")));
    Reopened->OpenCompare();
    QVERIFY(Reopened->Compare());
    QCOMPARE(Reopened->Compare()->Rules(), NothingReplayedText(bMarks, QStringLiteral("Ctrl+K")));
    Reopened->StartOver();
    QCOMPARE(Reopened->Replay()->Explanation(),
             NothingReplayedText(false, QStringLiteral("Ctrl+R")));
    QCOMPARE(Reopened->Compare()->Rules(), NothingReplayedText(false, QStringLiteral("Ctrl+K")));
}

// Each dialog offers the folder a dialog last worked in during this run.
void SceneWindowTest::dialogsOfferLastFolder() {
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    QVERIFY(QDir().mkpath(Folder().filePath(QStringLiteral("one"))));
    QVERIFY(QDir().mkpath(Folder().filePath(QStringLiteral("two"))));
    Form->SaveAnswer = Folder().filePath(QStringLiteral("one/first"));
    Form->SaveScene();
    QVERIFY(QFile::exists(Folder().filePath(QStringLiteral("one/first.png"))));
    Form->OpenAnswer.clear();
    Form->OpenScene();
    Form->OpenAnswer = Folder().filePath(QStringLiteral("one/first.png"));
    QVERIFY(QFile::copy(Form->OpenAnswer, Folder().filePath(QStringLiteral("two/second.png"))));
    Form->OpenAnswer = Folder().filePath(QStringLiteral("two/second.png"));
    Form->OpenScene();
    Form->SaveAnswer.clear();
    Form->SaveScene();
    QCOMPARE(Form->Messages, QStringList());
    const QString One = QFileInfo(Folder().filePath(QStringLiteral("one"))).absoluteFilePath();
    const QString Two = QFileInfo(Folder().filePath(QStringLiteral("two"))).absoluteFilePath();
    QCOMPARE(Form->SaveFolders, (QStringList{QString(), Two}));
    QCOMPARE(Form->OpenFolders, (QStringList{One, One}));
}

// A cancelled dialog writes nothing and changes nothing.
void SceneWindowTest::cancelledDialogsChangeNothing() {
    auto Form = ShownForm<TAnsweredForm>();
    QVERIFY(Form);
    BusySession(*Form);
    const TMainWindowState Before = StateOf(*Form);
    Form->SaveScene();
    Form->OpenScene();
    QCOMPARE(Form->SaveFolders.size(), 1);
    QCOMPARE(Form->OpenFolders.size(), 1);
    QVERIFY(StateOf(*Form) == Before);
    QCOMPARE(Form->Messages, QStringList());
    QCOMPARE(QDir(Folder().path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

QTEST_MAIN(SceneWindowTest)
#include "scene_window_test.moc"
