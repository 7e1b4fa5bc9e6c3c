// The scene document on a fake window, without widgets: the client area an opened scene asks
// for and what the user is told of it, refusals, the dialogs' questions, the suffix a save adds,
// the folder the dialogs offer, drops and the clipboard.
#include "FakeSceneHost.h"
#include "SceneCases.h"
#include "SceneDocument.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

// A saved state of the given client area, with fields of its own.
TSceneState SavedState(QSize Client, QPoint Scroll) {
    // The braces fill the start point, the end point and the brush colour, then mode index 2, then
    // the two arguments. None of the fixed fields is zero, so a field lost between saving and
    // opening shows up as a difference.
    return {{{60, 90}, {300, 30}, clYellow}, 2, Client, Scroll};
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot of the same name ending in
// _data. Around each row it calls init() and cleanup(), so every row starts from a new folder, a
// new fake host and a new document, and no row can lean on what an earlier one left behind.
class SceneDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openedSceneArea_data();
    void openedSceneArea();
    void refusedChangesNothing_data();
    void refusedChangesNothing();
    void cancelledDialog_data();
    void cancelledDialog();
    void saveAddsSuffix_data();
    void saveAddsSuffix();
    void lastFolderFollowed_data();
    void lastFolderFollowed();
    void dropOpensOneLocalFileLater_data();
    void dropOpensOneLocalFileLater();
    void copyPutsPictureOnClipboard();

private:
    // The order matters: Document is built on *Host, so Host must be made first and go last.
    // Members are destroyed in reverse order, which gives the same sequence that cleanup() spells
    // out.
    std::unique_ptr<QTemporaryDir> Files;
    std::unique_ptr<TFakeSceneHost> Host;
    std::unique_ptr<TSceneDocument> Document;
    // Builds a path in the row's folder without creating anything there.
    QString Path(const QString& Name) const { return Files->filePath(Name); }
};

void SceneDocumentTest::init() {
    Files = std::make_unique<QTemporaryDir>();
    // If this fails, init() returns here and Qt Test does not run the test function for the row,
    // so no test meets the unset Host and Document.
    QVERIFY(Files->isValid());
    Host = std::make_unique<TFakeSceneHost>();
    Host->Picture = PatternPicture({680, 441});
    // The state agrees with the picture: a client area of 680 x 441 at offset 0 covers it exactly.
    // A save needs this, because a client area that reaches beyond the picture is refused.
    Host->State = SavedState({680, 441}, {});
    Document = std::make_unique<TSceneDocument>(*Host);
}

void SceneDocumentTest::cleanup() {
    // The clipboard belongs to the whole process and outlives the fixture, so an image put there
    // by one row would otherwise still be there for the next.
    QGuiApplication::clipboard()->clear();
    // The document goes before the host it was built on. The folder goes last, and its files go
    // with it.
    Document.reset();
    Host.reset();
    Files.reset();
}

// Two rules give the size asked for, side by side. A saved size is raised to the window's smallest
// and cut to what the screen leaves. A plain picture can only enlarge the window: the larger of
// the present side and the picture's side, the latter first cut to the screen.
void SceneDocumentTest::openedSceneArea_data() {
    QTest::addColumn<QSize>("client");    // the window's client area before
    QTest::addColumn<QSize>("available"); // the largest the screen leaves
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("bSaved"); // a scene file with the fields below; else a plain PNG
    QTest::addColumn<QSize>("savedClient");
    QTest::addColumn<QPoint>("savedScroll");
    QTest::addColumn<QPoint>("endsAtScroll"); // where the window's offset ends; -1: as asked
    QTest::addColumn<QSize>("askedClient");
    QTest::addColumn<QPoint>("askedScroll");
    QTest::addColumn<QString>("message"); // %1: the file as shown; empty: nothing said
    const QSize Client(680, 441);
    const QSize Screen(1900, 1000);
    const QPoint AsAsked(-1, -1);
    // The picture has room for the saved view: 800 + 30 is within 900 and 500 + 60 within 600.
    QTest::newRow("a saved scene asks for its own size and offset")
        << Client << Screen << QSize(900, 600) << true << QSize(800, 500) << QPoint(30, 60)
        << AsAsked << QSize(800, 500) << QPoint(30, 60) << QString();
    // Unlike a plain picture, a saved scene may make the window smaller, here from 1000 x 800 to
    // 400 x 300.
    QTest::newRow("a saved scene smaller than the window shrinks it")
        << QSize(1000, 800) << Screen << QSize(400, 300) << true << QSize(400, 300) << QPoint()
        << AsAsked << QSize(400, 300) << QPoint() << QString();
    // Both sides are cut, 1200 to 1000 and 800 to 700, while the offset is still asked for as
    // saved. The picture of 1230 x 860 is exactly the saved size plus the offset.
    QTest::newRow("a saved size the screen cannot take is bounded by it and said")
        << Client << QSize(1000, 700) << QSize(1230, 860) << true << QSize(1200, 800)
        << QPoint(30, 60) << AsAsked << QSize(1000, 700) << QPoint(30, 60)
        << QStringLiteral("\"%1\" opened, but the window cannot take the saved window size of "
                          "1200 x 800 pixels scrolled to (30, 60) here; its drawing field shows "
                          "1000 x 700 scrolled to (30, 60), so searches may differ from those on "
                          "the saved scene.");
    // The size is granted in full, so the offset alone brings the message: (60, 30) is asked for
    // and the window ends at (0, 0).
    QTest::newRow("a saved offset the window does not end at is said")
        << Client << Screen << QSize(460, 330) << true << QSize(400, 300) << QPoint(60, 30)
        << QPoint(0, 0) << QSize(400, 300) << QPoint(60, 30)
        << QStringLiteral("\"%1\" opened, but the window cannot take the saved window size of "
                          "400 x 300 pixels scrolled to (60, 30) here; its drawing field shows "
                          "400 x 300 scrolled to (0, 0), so searches may differ from those on the "
                          "saved scene.");
    // The smallest size of 14 x 14 is set on the host by the test itself. The message tells the
    // saved 1 x 1 as well as the size shown.
    QTest::newRow("a saved size below the window's smallest is raised to it and said")
        << Client << Screen << QSize(40, 30) << true << QSize(1, 1) << QPoint() << AsAsked
        << QSize(14, 14) << QPoint()
        << QStringLiteral("\"%1\" opened, but the window cannot take the saved window size of "
                          "1 x 1 pixels scrolled to (0, 0) here; its drawing field shows 14 x 14 "
                          "scrolled to (0, 0), so searches may differ from those on the saved "
                          "scene.");
    QTest::newRow("a plain picture smaller than the window leaves its size, at offset 0")
        << Client << Screen << QSize(90, 60) << false << QSize() << QPoint() << AsAsked << Client
        << QPoint() << QString();
    QTest::newRow("a plain picture within the screen grows the window to it")
        << Client << Screen << QSize(1000, 700) << false << QSize() << QPoint() << AsAsked
        << QSize(1000, 700) << QPoint() << QString();
    // Each side of the picture is cut to the screen, 2400 to 1900 and 1200 to 1000, and no message
    // is expected, since a plain picture has no saved size to miss.
    QTest::newRow("a plain picture larger than the screen grows the window to the screen")
        << Client << Screen << QSize(2400, 1200) << false << QSize() << QPoint() << AsAsked
        << Screen << QPoint() << QString();
    // The sides are settled apart. The width stays 1500 because the picture is only 700 wide; the
    // height grows from 600 to 1000, the picture's 1200 cut to the screen.
    QTest::newRow("a plain picture never shrinks the window, side by side")
        << QSize(1500, 600) << Screen << QSize(700, 1200) << false << QSize() << QPoint() << AsAsked
        << QSize(1500, 1000) << QPoint() << QString();
}

// Opened from a file: the window is asked once, for the client area the scene and the screen
// give, with the scene as opened; the user is told exactly what the window could not take.
void SceneDocumentTest::openedSceneArea() {
    QFETCH(QSize, client);
    QFETCH(QSize, available);
    QFETCH(QSize, picture);
    QFETCH(bool, bSaved);
    QFETCH(QSize, savedClient);
    QFETCH(QPoint, savedScroll);
    QFETCH(QPoint, endsAtScroll);
    QFETCH(QSize, askedClient);
    QFETCH(QPoint, askedScroll);
    QFETCH(QString, message);
    // The limits must be on the host before OpenFile, as the expected size follows from them.
    Host->Client = client;
    Host->Available = available;
    Host->Smallest = {14, 14};
    // (-1, -1) marks rows where the window ends as it was asked to, and EndsAt then stays unset.
    // Otherwise the size is still the asked one, so just the offset differs.
    if (endsAtScroll != QPoint(-1, -1)) {
        Host->EndsAt = TClientArea{askedClient, endsAtScroll};
    }
    const QImage Image = PatternPicture(picture);
    const QString File = Path(QStringLiteral("scene.png"));
    const TSceneState State = SavedState(savedClient, savedScroll);
    if (bSaved) {
        // SaveSceneFile returns an optional error, so an empty result means the file was saved.
        QVERIFY(!SaveSceneFile(File, Image, State));
    } else {
        QVERIFY(Image.save(File, "png"));
    }

    Document->OpenFile(File);
    // On a mismatch QCOMPARE returns from the test, so front() below is not reached with an empty
    // list.
    QCOMPARE(Host->Taken.size(), std::size_t{1});
    const TFakeSceneHost::TTaken& Taken = Host->Taken.front();
    QCOMPARE(Taken.Asked.Size, askedClient);
    QCOMPARE(Taken.Asked.ScrollOffset, askedScroll);
    QVERIFY(PictureDifference(Taken.Scene.Picture, Image).isEmpty());
    QCOMPARE(Taken.Scene.State.has_value(), bSaved);
    if (bSaved) {
        // The opened state stays as saved even where the window was asked for something else: in
        // the row bounded by the screen it still holds 1200 x 800 although 1000 x 700 was asked
        // for.
        QVERIFY(*Taken.Scene.State == State);
    }
    // The whole list is compared, so a second message fails the row as much as a wrong or missing
    // one.
    QCOMPARE(Host->Messages, message.isEmpty()
                                 ? QStringList()
                                 : QStringList{message.arg(QDir::toNativeSeparators(File))});
}

void SceneDocumentTest::refusedChangesNothing_data() {
    QTest::addColumn<QString>("how");     // "file", "dialog" or "paste"
    QTest::addColumn<QString>("name");    // under the test's folder: a file or a folder made
    QTest::addColumn<QString>("message"); // %1: the name as shown
    QTest::newRow("a missing file") << "file"
                                    << "missing.png"
                                    << "Could not open \"%1\": there is no such file.";
    // The folder is named like a picture, so the refusal has to come from what stands at the path
    // and not from the suffix.
    QTest::newRow("a folder chosen in the open dialog") << "dialog"
                                                        << "folder.png"
                                                        << "Could not open \"%1\": it is a folder.";
    // The width is one pixel over the limit and the height far below it, so one side alone is
    // enough to refuse. The text holds the limits as plain numbers and must change if the
    // constants do.
    QTest::newRow("a pasted image over the size limit")
        << "paste" << QString()
        << "Could not open the pasted image: the picture is 7681 x 2 pixels, and gridpath opens "
           "pictures of up to 7680 x 4320.";
}

// One message, exactly worded, and the window is asked for nothing else.
void SceneDocumentTest::refusedChangesNothing() {
    QFETCH(QString, how);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString Target = Path(name);
    if (how == "dialog") {
        // Makes a folder at the very path that the dialog then answers with.
        QVERIFY(QDir().mkpath(Target));
        Host->OpenAnswer = Target;
        Document->OpenScene();
    } else if (how == "file") {
        Document->OpenFile(Target);
    } else {
        QGuiApplication::clipboard()->setImage(PatternPicture({MaxSceneWidth + 1, 2}));
        Document->PastePicture();
    }
    // The message for the paste has no %1, so arg() leaves its text as it is and Target plays no
    // part in it.
    QCOMPARE(Host->Messages, QStringList{message.arg(QDir::toNativeSeparators(Target))});
    QVERIFY(Host->Taken.empty());
    // No row sets Client, so this is the size the fake host starts with, unchanged by the refusal.
    QCOMPARE(Host->Client, QSize(680, 441));
    QVERIFY(Host->SaveQuestions.empty());
    // The refusal is told within the call itself, without the later delivery of an event that a
    // drop goes through.
    QCOMPARE(Host->Deliveries, 0);
}

// Only the save dialog has a default suffix; the open dialog is expected to ask with an empty one.
void SceneDocumentTest::cancelledDialog_data() {
    QTest::addColumn<bool>("bSave");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("the save dialog") << true << "Save scene"
                                     << "PNG images (*.png)"
                                     << "png";
    QTest::newRow("the open dialog")
        << false << "Open scene or image"
        << "Images (*.png *.jpg *.jpeg *.bmp *.gif *.pbm *.pgm *.ppm);;All files (*)" << QString();
}

// Each dialog asks in its own words, offering no folder at first; cancelled, it writes nothing,
// takes nothing, says nothing and moves no folder.
void SceneDocumentTest::cancelledDialog() {
    QFETCH(bool, bSave);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    // No answer is set on the host, and this is what stands for a cancelled dialog.
    if (bSave) {
        Document->SaveScene();
    } else {
        Document->OpenScene();
    }
    const auto& Asked = bSave ? Host->SaveQuestions : Host->OpenQuestions;
    // The list that does not belong to the row's dialog must stay empty, so a save that asked
    // through the open dialog would fail here.
    QCOMPARE((bSave ? Host->OpenQuestions : Host->SaveQuestions).size(), std::size_t{0});
    QCOMPARE(Asked.size(), std::size_t{1});
    QCOMPARE(Asked.front().Title, title);
    QCOMPARE(Asked.front().Filter, filter);
    QCOMPARE(Asked.front().DefaultSuffix, suffix);
    QCOMPARE(Asked.front().Folder, QString());
    QVERIFY(Host->Taken.empty());
    QCOMPARE(Host->Messages, QStringList());
    QCOMPARE(Document->LastFolder(), QString());
    QCOMPARE(QDir(Files->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The suffix is compared without regard to case, and another suffix does not count as one: the
// file written is a PNG whatever the answer was called.
void SceneDocumentTest::saveAddsSuffix_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("a name without the suffix gets it") << "scene"
                                                       << "scene.png";
    QTest::newRow("a name with the suffix in capitals keeps it") << "scene.PNG"
                                                                 << "scene.PNG";
    QTest::newRow("a name with another suffix gets it after that") << "scene.jpg"
                                                                   << "scene.jpg.png";
}

// The save writes the named file alone, holding the window's picture and fields.
void SceneDocumentTest::saveAddsSuffix() {
    QFETCH(QString, answer);
    QFETCH(QString, written);
    Host->SaveAnswer = Path(answer);
    Document->SaveScene();
    QCOMPARE(Host->Messages, QStringList());
    // The folder must hold exactly this one name. For the answer "scene" that is "scene.png", so a
    // second file under the bare name would fail the row.
    QCOMPARE(QDir(Files->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{written});
    // The file is read back with the ordinary opening function, which shows that the save can be
    // opened again and not merely that a file exists.
    const auto Opened = OpenSceneFile(Path(written));
    QVERIFY(std::holds_alternative<TOpenedScene>(Opened));
    const TOpenedScene& Scene = std::get<TOpenedScene>(Opened);
    QVERIFY(PictureDifference(Scene.Picture, Host->Picture).isEmpty());
    // State is optional, so its presence is tested before it is dereferenced.
    QVERIFY(Scene.State && *Scene.State == Host->State);
}

void SceneDocumentTest::lastFolderFollowed_data() {
    // Steps, one a word: S (save) or O (open) with ":path" answered, bare cancelled; F:path opens
    // by name, as the command line and a drop do; P pastes an image.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("offered"); // the folder each dialog offered, in order
    QTest::newRow("a save moves it to the saved file's folder")
        << "S:one/first O" << QStringList{QString(), "one"};
    // Four dialogs are asked. The last one offers "one" after both a save and an open were
    // cancelled, so neither kind of cancelling moves the folder.
    QTest::newRow("a cancelled dialog leaves it")
        << "S:one/first O S O" << QStringList{QString(), "one", "one", "one"};
    // The user chose a file in "two", and that choice counts even though missing.png is not there
    // to open.
    QTest::newRow("an open that is refused moves it all the same")
        << "O:two/missing.png S" << QStringList{QString(), "two"};
    // The list has two entries for three steps because opening by name asks no question.
    QTest::newRow("an open by name leaves it")
        << "S:one/first F:two/plain.png S" << QStringList{QString(), "one"};
    QTest::newRow("a paste leaves it") << "S:one/first P O" << QStringList{QString(), "one"};
}

void SceneDocumentTest::lastFolderFollowed() {
    QFETCH(QString, steps);
    QFETCH(QStringList, offered);
    QVERIFY(QDir().mkpath(Path(QStringLiteral("one"))));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("two"))));
    // This is the file that the F step opens. No missing.png is made, which is what gets the O
    // step refused.
    QVERIFY(PatternPicture({40, 30}).save(Path(QStringLiteral("two/plain.png")), "png"));
    QStringList Offered;
    for (const QString& Step : steps.split(QLatin1Char(' '))) {
        // "S:one/first" yields the path of "one/first"; a bare "S" is one character long and
        // yields a null string, which cancels the dialog.
        const QString Answer = Step.size() > 2 ? Path(Step.mid(2)) : QString();
        // The number of questions before the step, to be compared with the number after it.
        const std::size_t Asked = Host->SaveQuestions.size() + Host->OpenQuestions.size();
        if (Step.startsWith(QLatin1Char('S'))) {
            // Set at every S step, also to the empty answer, so that an earlier path does not
            // answer a dialog meant to be cancelled.
            Host->SaveAnswer = Answer;
            Document->SaveScene();
            Offered << Host->SaveQuestions.back().Folder;
        } else if (Step.startsWith(QLatin1Char('O'))) {
            Host->OpenAnswer = Answer;
            Document->OpenScene();
            Offered << Host->OpenQuestions.back().Folder;
        } else if (Step.startsWith(QLatin1Char('F'))) {
            Document->OpenFile(Answer);
            QCOMPARE(Host->Taken.back().Source, TSceneSource::File);
        } else {
            QGuiApplication::clipboard()->setImage(PatternPicture({40, 30}));
            Document->PastePicture();
            QCOMPARE(Host->Taken.back().Source, TSceneSource::Clipboard);
        }
        // The bool counts as 1 for S and O and as 0 for F and P: a dialog step asks exactly one
        // question, the others none.
        QCOMPARE(Host->SaveQuestions.size() + Host->OpenQuestions.size(),
                 Asked + (Step.startsWith(QLatin1Char('S')) || Step.startsWith(QLatin1Char('O'))));
    }
    QStringList Expected;
    for (const QString& Folder : offered) {
        // Expected folders are written relative to the test's folder and made absolute here. An
        // empty one stays empty, as it means that no folder was offered.
        Expected << (Folder.isEmpty() ? QString() : QFileInfo(Path(Folder)).absoluteFilePath());
    }
    QCOMPARE(Offered, Expected);
}

void SceneDocumentTest::dropOpensOneLocalFileLater_data() {
    QTest::addColumn<QString>("carried"); // "none", "text", or local files and URLs, a space apart
    QTest::addColumn<bool>("bTaken");
    QTest::newRow("one local file is taken") << "plain.png" << true;
    QTest::newRow("no data is refused") << "none" << false;
    QTest::newRow("text without a file is refused") << "text" << false;
    // The same file twice still counts as two, since it is the number of URLs that decides.
    QTest::newRow("two local files are refused") << "plain.png plain.png" << false;
    QTest::newRow("one remote file is refused") << "https://example.org/plain.png" << false;
}

// A drag may be dropped only when it carries one local file; the drop opens it once the event
// loop is back, through the window's delivery of an event.
void SceneDocumentTest::dropOpensOneLocalFileLater() {
    QFETCH(QString, carried);
    QFETCH(bool, bTaken);
    const QImage Image = PatternPicture({64, 48});
    // The file exists in every row, so a refusal cannot come from a missing file.
    QVERIFY(Image.save(Path(QStringLiteral("plain.png")), "png"));
    QMimeData Data;
    if (carried == "text") {
        // The text is the name of a real file, but it is carried as text and not as a URL, so it
        // is refused.
        Data.setText(QStringLiteral("plain.png"));
    } else if (carried != "none") {
        QList<QUrl> Urls;
        for (const QString& Item : carried.split(QLatin1Char(' '))) {
            // A colon marks an item as a full URL; anything else becomes a file URL in the test's
            // folder.
            Urls << (Item.contains(QLatin1Char(':')) ? QUrl(Item)
                                                     : QUrl::fromLocalFile(Path(Item)));
        }
        Data.setUrls(Urls);
    }
    // "none" passes a null pointer rather than empty data, so both calls below must cope with
    // null.
    const QMimeData* Carried = carried == "none" ? nullptr : &Data;

    // The answer given while dragging and the result of the drop must agree in each row.
    QCOMPARE(TSceneDocument::bTakesDrag(Carried), bTaken);
    QCOMPARE(Document->Drop(Carried), bTaken);
    // Nothing may have been opened when Drop returns; the opening waits for processEvents() below.
    QVERIFY(Host->Taken.empty());
    QCOMPARE(Host->Deliveries, 0);
    QCoreApplication::processEvents();
    QCOMPARE(Host->Deliveries, bTaken ? 1 : 0);
    // The bool becomes 1 or 0, so a refused drop must also leave nothing waiting to be opened
    // later.
    QCOMPARE(Host->Taken.size(), std::size_t{bTaken});
    if (bTaken) {
        QVERIFY(PictureDifference(Host->Taken.front().Scene.Picture, Image).isEmpty());
    }
    QCOMPARE(Host->Messages, QStringList());
}

// The clipboard gets the window's whole picture, pixel for pixel.
void SceneDocumentTest::copyPutsPictureOnClipboard() {
    Document->CopyPicture();
    // The clipboard may hand the image back in another format, so it is brought to RGB32 before
    // the pixels are compared.
    const QImage Copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QVERIFY(PictureDifference(Copied, Host->Picture).isEmpty());
}

// QTEST_MAIN supplies main() and the application object that the clipboard and the event loop
// need. The class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(SceneDocumentTest)
#include "scene_document_test.moc"
