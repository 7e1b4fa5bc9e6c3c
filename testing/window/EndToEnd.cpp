/*
 * Plays a user's steps on two sides: the real program gets them through a TProgramDriver, and
 * Expected, an in-process canvas and search, gets their outcome as snapped grid points. The screen
 * is then polled and compared with the reference pixel by pixel until they agree or the tries run
 * out. The reference accumulates drawing, so steps are mirrored in the order the program got them,
 * and starting over resets both sides.
 */
#include "EndToEnd.h"

#include "Marks.h"
#include "Route.h"
#include "Unit1.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <optional>

namespace {

// A place for the pointer left of the window, over nothing of the program's.
constexpr QPoint OutsideWindow(-40, 100);

// Program's standard output once it ran to its end; nothing, with a warning, if it failed.
std::optional<QByteArray> Output(const QString& Program, const QStringList& Arguments,
                                 int TimeoutMs) {
    QProcess Process;
    Process.start(Program, Arguments);
    // False also covers a program that never started. The kill and the second wait end one that
    // ran out of time before Process is destroyed.
    if (!Process.waitForFinished(TimeoutMs) || Process.exitCode() != 0) {
        Process.kill();
        Process.waitForFinished();
        qWarning() << Program << Arguments << "failed:" << Process.readAllStandardError();
        return std::nullopt;
    }
    return Process.readAllStandardOutput();
}

// Lets Ms milliseconds pass with events going on, so that the test's own processes are read from.
void Pause(int Ms) {
    QEventLoop Loop;
    QTimer::singleShot(Ms, &Loop, &QEventLoop::quit);
    Loop.exec();
}

} // namespace

QByteArray RunCommand(const QString& Program, const QStringList& Arguments, int TimeoutMs) {
    // A failure and a success that printed nothing both come out empty here; CommandSucceeds tells
    // them apart.
    return Output(Program, Arguments, TimeoutMs).value_or(QByteArray());
}

bool CommandSucceeds(const QString& Program, const QStringList& Arguments, int TimeoutMs) {
    return Output(Program, Arguments, TimeoutMs).has_value();
}

TReferenceWindow::TReferenceWindow() {
    Canvas.AddControlRect(FormLayout::ComboBox1Rect);
    Canvas.AddControlRect(FormLayout::Button1Rect);
    Canvas.PaintStaticText(TForm1::Label1Bounds(), FormLayout::Label1Caption);
}

void TReferenceWindow::Disc(QPoint P, TColor Colour) {
    DrawMarker(Canvas, {P.x(), P.y()}, Colour);
}

void TReferenceWindow::StartOver() {
    // Only the canvas is taken from the fresh window. Search was constructed on this object's
    // Canvas, so it stays and has its points and lists reset one by one.
    Canvas = TReferenceWindow().Canvas;
    Search.ptStart = {};
    Search.ptEnd = {};
    Search.OpenList.clear();
    Search.ClosedList.clear();
}

int ScreenDifferences(const QImage& Shown, const QImage& Expected) {
    // The full count keeps a null image from passing as a match, and the early return keeps the
    // reads below inside Shown.
    if (Shown.size() != FormLayout::ClientSize) {
        return FormLayout::ClientSize.width() * FormLayout::ClientSize.height();
    }
    int Count = 0;
    for (int y = 0; y < FormLayout::ClientSize.height(); ++y) {
        for (int x = 0; x < FormLayout::ClientSize.width(); ++x) {
            if (!FormLayout::ComboBox1Rect.contains(x, y) &&
                !FormLayout::Button1Rect.contains(x, y) &&
                Shown.pixel(x, y) != Expected.pixel(x, y)) {
                ++Count;
            }
        }
    }
    return Count;
}

QImage WaitForPicture(const std::function<QImage()>& Screenshot, const QImage& Expected) {
    QImage Shown = Screenshot();
    // 200 tries with 100 ms between them make the twenty seconds, plus the time the screenshots
    // take. Running out of tries is not reported, so the caller has to compare the result itself.
    for (int Try = 0; Try < 200 && (Shown.isNull() || ScreenDifferences(Shown, Expected) != 0);
         ++Try) {
        Pause(100);
        Shown = Screenshot();
    }
    return Shown;
}

void TProgramDriver::Click(QPoint P) {
    MoveTo(P);
    Press();
    Release();
}

void TProgramDriver::ChooseMode(const QString& Typed) {
    Click(FormLayout::ComboBox1Rect.center() - QPoint(20, 0)); // the text field, not the arrow
    ReplaceText(Typed);
}

TEndToEndScenario::TEndToEndScenario(TProgramDriver& Driver)
    : Driver(Driver) {}

void TEndToEndScenario::PlaceStart(QPoint At, QPoint Snapped, const QString& Mode) {
    PlaceMarker(At, Mode);
    // The reference does no snapping here: the caller supplies the grid point, such as (90, 210)
    // for a click at (93, 214).
    Expected.Search.ptStart = {Snapped.x(), Snapped.y()};
    Expected.Disc(Snapped, clBlack);
}

void TEndToEndScenario::PlaceEnd(QPoint At, QPoint Snapped, const QString& Mode) {
    PlaceMarker(At, Mode);
    Expected.Search.ptEnd = {Snapped.x(), Snapped.y()};
    Expected.Disc(Snapped, clYellow);
}

void TEndToEndScenario::PlaceMarker(QPoint At, const QString& Mode) {
    if (!Mode.isEmpty()) {
        Driver.ChooseMode(Mode);
    }
    Driver.Click(At);
}

void TEndToEndScenario::PlaceStartAndEnd(const QString& StartMode) {
    PlaceStart({93, 214}, {90, 210}, StartMode);
    PlaceEnd({506, 207}, {510, 210});
}

bool TEndToEndScenario::DrawLine(const QList<QPoint>& Path, const QList<QPoint>& Drawn,
                                 const QString& Mode) {
    if (!Mode.isEmpty()) {
        Driver.ChooseMode(Mode);
    }
    Driver.MoveTo(Path.front());
    // Kept until the end instead of returning at once, so that the release is sent even when the
    // press was not delivered.
    const bool Pressed = Driver.Press();
    for (const QPoint& P : Path.mid(1)) {
        Driver.MoveTo(P);
    }
    const bool Released = Driver.Release();
    Expected.Canvas.MoveTo(Drawn.front().x(), Drawn.front().y());
    for (const QPoint& P : Drawn.mid(1)) {
        Expected.Canvas.LineTo(P.x(), P.y());
    }
    return Pressed && Released;
}

QList<QPoint> TEndToEndScenario::WallPath() {
    QList<QPoint> Path{{302, 58}};
    for (int y = 90; y <= 390; y += 30) {
        Path.append({298, y + 3});
    }
    return Path;
}

void TEndToEndScenario::Search() {
    Driver.Click(FormLayout::Button1Rect.center());
    // Off the window again: a pointer resting on the button shows its tooltip over the picture,
    // and the next click on the button comes with a move of its own.
    Driver.MoveTo(OutsideWindow);
    // Runs the search on the reference canvas, over the points and walls mirrored so far; it also
    // fills the ClosedList that Route reads.
    Expected.Search.Button1Click(nullptr);
}

bool TEndToEndScenario::ScriptedSession(const QString& StartMode) {
    PlaceStartAndEnd(StartMode);
    // The path's twelve points snap to grid points on x = 300, so one segment draws the whole wall
    // in the reference.
    const bool Drawn = DrawLine(WallPath(), {{300, 60}, {300, 390}});
    Search();
    return Drawn;
}

bool TEndToEndScenario::StartOverDuringStroke(QPoint Pressed, QPoint Dragged) {
    Driver.ChooseMode(QStringLiteral("Li"));
    Driver.MoveTo(Pressed);
    const bool bPressed = Driver.Press();
    Driver.MoveTo(Dragged);
    Driver.Keys({QStringLiteral("ctrl+n")});
    // Only a pointer the window still held would reach it here.
    Driver.MoveTo(FormLayout::ComboBox1Rect.center());
    Driver.MoveTo(OutsideWindow);
    const bool bReleased = Driver.Release();
    // The broken-off stroke is never drawn on the reference: starting over would wipe it, and the
    // moves after Ctrl+N must leave no mark.
    Expected.StartOver();
    return bPressed && bReleased;
}

QImage TEndToEndScenario::WaitForExpected() {
    return WaitForPicture([this] { return Driver.Screenshot(); }, Expected.Canvas.Picture());
}

QString TEndToEndScenario::SaveStartOverOpen(const QString& Typed, const QString& File,
                                             const QImage& Saved) {
    const QString SaveTitle = QStringLiteral("Save scene");
    const QString OpenTitle = QStringLiteral("Open scene or image");
    Driver.Keys({QStringLiteral("ctrl+s")});
    if (!Driver.DialogShown(SaveTitle)) {
        return QStringLiteral("Ctrl+S opened no dialog");
    }
    Driver.ReplaceText(Typed);
    Driver.Keys({QStringLiteral("Return")});
    // Waits up to about ten seconds, 200 times 50 ms. The file's existence is taken as proof of
    // the save, so File must not exist beforehand.
    for (int Try = 0; Try < 200 && !QFile::exists(File); ++Try) {
        Pause(50);
    }
    if (!QFile::exists(File)) {
        return QStringLiteral("the dialog wrote no %1").arg(File);
    }
    // Ctrl+N goes wherever the keyboard focus is, so the main window has to have it back first.
    if (!Driver.DialogClosed(SaveTitle)) {
        return QStringLiteral("the save dialog stayed");
    }

    Driver.Keys({QStringLiteral("ctrl+n")});
    Expected.StartOver();
    if (const int Differences = ScreenDifferences(WaitForExpected(), Expected.Canvas.Picture())) {
        return QStringLiteral("after Ctrl+N, %1 pixels differ from a fresh window's")
            .arg(Differences);
    }

    Driver.Keys({QStringLiteral("ctrl+o")});
    if (!Driver.DialogShown(OpenTitle)) {
        return QStringLiteral("Ctrl+O opened no dialog");
    }
    Driver.ReplaceText(File);
    Driver.Keys({QStringLiteral("Return")});
    if (!Driver.DialogClosed(OpenTitle)) {
        return QStringLiteral("the open dialog stayed");
    }
    // Compared with Saved, not with Expected, which still holds the fresh window: the opened scene
    // is not mirrored there.
    const QImage Opened = WaitForPicture([this] { return Driver.Screenshot(); }, Saved);
    if (const int Differences = ScreenDifferences(Opened, Saved)) {
        return QStringLiteral("after Ctrl+O, %1 pixels differ from the saved screen")
            .arg(Differences);
    }
    return {};
}

QList<QPoint> TEndToEndScenario::Route() const {
    // Useful only after Search and before the next StartOver, which clears this list.
    const auto& Closed = Expected.Search.ClosedList;
    QList<QPoint> Points;
    WalkRoute(Closed, [&](std::size_t i) { Points.append({Closed[i].X, Closed[i].Y}); });
    return Points;
}
