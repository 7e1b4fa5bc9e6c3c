// The replay and the comparison on a 1920 x 1080 screen, run at QT_SCALE_FACTOR 1 and 2: each
// opens within the screen's available area with every control whole, the comparison's rules show
// whole when asked, the replay's column titles are never cut, and each window's legend names
// every kind of mark, with samples told apart by shape and not only by colour.
#include "CompareFigures.h"
#include "CompareWindow.h"
#include "ReplayWindow.h"
#include "ShownForm.h"
#include "StepLegend.h"
#include "StepWindows.h"
#include "Unit1.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <memory>
#include <vector>

namespace {

enum class TWhich { Replay, Comparison };

using TMark = TStepLegend::TMark;

// The main window, searched round the wall, with the step window Which opened by its key.
struct TOpened {
    std::unique_ptr<TForm1> Form;
    QWidget* Window = nullptr;
};

TOpened Opened(TWhich Which) {
    TOpened O{ShownForm(TShownUntil::Active), nullptr};
    if (!O.Form) {
        return O;
    }
    SearchAroundWall(*O.Form);
    if (Which == TWhich::Replay) {
        O.Window = PressCtrl(*O.Form, Qt::Key_R, &TForm1::Replay);
    } else {
        O.Window = PressCtrl(*O.Form, Qt::Key_K, &TForm1::Compare);
    }
    if (O.Window) {
        QApplication::processEvents(); // the layout settles and "fit" follows it
    }
    return O;
}

// Both windows, by the names their rows give them.
constexpr std::pair<const char*, TWhich> StepWindows[] = {{"replay", TWhich::Replay},
                                                          {"comparison", TWhich::Comparison}};

void AddWindowRows() {
    QTest::addColumn<TWhich>("which");
    QTest::newRow("replay") << TWhich::Replay;
    QTest::newRow("comparison") << TWhich::Comparison;
}

// The rows of a test that looks at each window as it opens and made as small as it goes.
void AddWindowSizeRows() {
    QTest::addColumn<TWhich>("which");
    QTest::addColumn<bool>("smallest");
    QTest::newRow("replay as opened") << TWhich::Replay << false;
    QTest::newRow("replay at its smallest") << TWhich::Replay << true;
    QTest::newRow("comparison as opened") << TWhich::Comparison << false;
    QTest::newRow("comparison at its smallest") << TWhich::Comparison << true;
}

// Makes Window as small as its layout lets it be, as a user dragging its corner does.
void Shrink(QWidget& Window) {
    Window.resize(1, 1);
    QApplication::processEvents();
}

QString RectText(const QRect& R) {
    return QStringLiteral("%1,%2 %3x%4").arg(R.x()).arg(R.y()).arg(R.width()).arg(R.height());
}

// The controls of Window a user works with: its buttons, sliders and boxes.
std::vector<QWidget*> Controls(QWidget& Window) {
    std::vector<QWidget*> Found;
    for (QWidget* Part : Window.findChildren<QWidget*>()) {
        if (Part->window() == &Window &&
            (qobject_cast<QPushButton*>(Part) || qobject_cast<QSlider*>(Part) ||
             qobject_cast<QComboBox*>(Part) || qobject_cast<QAbstractSpinBox*>(Part))) {
            Found.push_back(Part);
        }
    }
    return Found;
}

// The pixels of Sample that are pure black, and those that differ from its corner's colour: the
// shape a sample keeps in black and white.
struct TMasks {
    std::vector<bool> Black;
    std::vector<bool> Ink;

    friend bool operator==(const TMasks&, const TMasks&) = default;
};

TMasks MasksOf(const QImage& Sample) {
    const QImage Image = Sample.convertToFormat(QImage::Format_RGB32);
    const QRgb Ground = Image.pixel(0, 0);
    TMasks Masks;
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb Pixel = Image.pixel(x, y) & 0xFFFFFF;
            Masks.Black.push_back(Pixel == 0);
            Masks.Ink.push_back(Pixel != (Ground & 0xFFFFFF));
        }
    }
    return Masks;
}

// The sample shown beside the words of Mark in Window's legend, as the user sees it.
QImage ShownSample(const TStepLegend& Legend, TMark Mark) {
    const QString Words = TStepLegend::Words(Mark);
    const QList<QLabel*> Labels = Legend.findChildren<QLabel*>();
    for (qsizetype i = 0; i + 1 < Labels.size(); ++i) {
        if (Labels[i + 1]->text() == Words) {
            return Labels[i]->pixmap().toImage();
        }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(TWhich)
Q_DECLARE_METATYPE(TMark)

class StepWindowFitTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWithinTheScreen_data() { AddWindowRows(); }
    void opensWithinTheScreen();
    void openedAgainItKeepsItsSize_data() { AddWindowRows(); }
    void openedAgainItKeepsItsSize();
    void everyControlShowsWhole_data() { AddWindowSizeRows(); }
    void everyControlShowsWhole();
    void thePicturesTakeTheRoomLeft_data() { AddWindowRows(); }
    void thePicturesTakeTheRoomLeft();
    void theRulesShowWholeWhenAsked();
    void columnTitlesAreWhole_data();
    void columnTitlesAreWhole();
    void theLegendNamesEveryMark_data();
    void theLegendNamesEveryMark();
    void marksDifferInShape_data();
    void marksDifferInShape();
    void theReplaysSamplesAreTheMarksItShows_data();
    void theReplaysSamplesAreTheMarksItShows();
};

void StepWindowFitTest::initTestCase() {
    // The screen a class's projector shows: 1920 x 1080 device pixels, at whatever scale.
    const QScreen* Screen = QGuiApplication::primaryScreen();
    QVERIFY(Screen);
    QCOMPARE(Screen->geometry().size() * Screen->devicePixelRatio(), QSizeF(1920, 1080));
}

void StepWindowFitTest::opensWithinTheScreen() {
    QFETCH(TWhich, which);
    const TOpened O = Opened(which);
    QVERIFY(O.Window);
    const QRect Room = O.Window->screen()->availableGeometry();
    QVERIFY2(
        Room.contains(O.Window->frameGeometry()),
        qPrintable(RectText(O.Window->frameGeometry()) + QStringLiteral(" in ") + RectText(Room)));
}

void StepWindowFitTest::openedAgainItKeepsItsSize() {
    QFETCH(TWhich, which);
    const TOpened O = Opened(which);
    QVERIFY(O.Window);
    const QSize Given = O.Window->minimumSizeHint() + QSize(40, 30);
    QVERIFY(Given != O.Window->size());
    O.Window->resize(Given);
    QApplication::processEvents();
    O.Window->close();
    O.Form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(O.Form.get()));
    QWidget* const Again =
        which == TWhich::Replay
            ? static_cast<QWidget*>(PressCtrl(*O.Form, Qt::Key_R, &TForm1::Replay))
            : PressCtrl(*O.Form, Qt::Key_K, &TForm1::Compare);
    QCOMPARE(Again, O.Window);
    QCOMPARE(Again->size(), Given);
}

void StepWindowFitTest::everyControlShowsWhole() {
    QFETCH(TWhich, which);
    QFETCH(bool, smallest);
    const TOpened O = Opened(which);
    QVERIFY(O.Window);
    if (smallest) {
        Shrink(*O.Window);
    }
    const std::vector<QWidget*> Found = Controls(*O.Window);
    QVERIFY(Found.size() >= 8); // five step buttons, the slider, the speed and zoom boxes
    for (QWidget* Control : Found) {
        const QString Name = Control->accessibleName() + QLatin1Char(' ') +
                             RectText(Control->geometry()) + QStringLiteral(" hint ") +
                             QString::number(Control->sizeHint().width()) + QLatin1Char('x') +
                             QString::number(Control->sizeHint().height());
        QVERIFY2(Control->isVisible(), qPrintable(Name));
        const QRect InWindow(Control->mapTo(O.Window, QPoint(0, 0)), Control->size());
        QVERIFY2(O.Window->rect().contains(InWindow), qPrintable(Name));
        QVERIFY2(Control->width() >= Control->sizeHint().width(), qPrintable(Name));
        QVERIFY2(Control->height() >= Control->sizeHint().height(), qPrintable(Name));
    }
}

void StepWindowFitTest::thePicturesTakeTheRoomLeft() {
    QFETCH(TWhich, which);
    const TOpened O = Opened(which);
    QVERIFY(O.Window);
    auto* const Zoom = O.Window->findChild<QComboBox*>();
    QVERIFY(Zoom);
    Zoom->setCurrentIndex(Zoom->findText(QStringLiteral("fit")));
    QApplication::processEvents();
    const QList<QScrollArea*> Areas = O.Window->findChildren<QScrollArea*>();
    QCOMPARE(Areas.size(), which == TWhich::Replay ? 1 : 4);
    for (QScrollArea* Area : Areas) {
        const QSize Room = Area->viewport()->size();
        const QSize Shown = Area->widget()->size();
        const QString Says = RectText(Area->geometry()) + QStringLiteral(" shows ") +
                             QString::number(Shown.width()) + QLatin1Char('x') +
                             QString::number(Shown.height());
        QVERIFY2(Area->isVisible() && Room.width() >= 100 && Room.height() >= 60, qPrintable(Says));
        // Fitted: the picture fills its room's width or height, and overflows neither.
        QVERIFY2(Shown.width() <= Room.width() && Shown.height() <= Room.height(),
                 qPrintable(Says));
        QVERIFY2(Shown.width() >= Room.width() - 1 || Shown.height() >= Room.height() - 1,
                 qPrintable(Says));
    }
}

void StepWindowFitTest::theRulesShowWholeWhenAsked() {
    const TOpened O = Opened(TWhich::Comparison);
    QVERIFY(O.Window);
    auto* const Compare = static_cast<TCompareWindow*>(O.Window);
    QPushButton* Button = nullptr;
    for (QPushButton* Candidate : Compare->findChildren<QPushButton*>()) {
        if (Candidate->text() == QStringLiteral("Rules...")) {
            Button = Candidate;
        }
    }
    QVERIFY(Button);
    // By the keyboard: the focus on the button, then Return.
    Button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Button);
    QTest::keyClick(Button, Qt::Key_Return);
    QPlainTextEdit* Text = nullptr;
    for (QPlainTextEdit* Candidate : Compare->findChildren<QPlainTextEdit*>()) {
        if (Candidate->accessibleName() == QStringLiteral("Shared rules")) {
            Text = Candidate;
        }
    }
    QVERIFY(Text);
    QWidget* const Dialog = Text->window();
    QVERIFY(Dialog != Compare);
    QVERIFY(QTest::qWaitForWindowExposed(Dialog));
    QApplication::processEvents();
    QCOMPARE(Text->toPlainText(), SharedRules(*Compare->Comparison()));
    const QRect Room = Dialog->screen()->availableGeometry();
    QVERIFY2(Room.contains(Dialog->frameGeometry()), qPrintable(RectText(Dialog->frameGeometry())));
    // Whole: no line out of view to scroll to.
    QCOMPARE(Text->verticalScrollBar()->maximum(), 0);
    QVERIFY(Text->isReadOnly());
}

void StepWindowFitTest::columnTitlesAreWhole_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("smallest");
    for (const char* Table : {"OpenList", "ClosedList"}) {
        QTest::addRow("%s as opened", Table) << QString::fromLatin1(Table) << false;
        QTest::addRow("%s at the window's smallest", Table) << QString::fromLatin1(Table) << true;
    }
}

void StepWindowFitTest::columnTitlesAreWhole() {
    QFETCH(QString, table);
    QFETCH(bool, smallest);
    const TOpened O = Opened(TWhich::Replay);
    QVERIFY(O.Window);
    if (smallest) {
        Shrink(*O.Window);
    }
    QTableView* View = nullptr;
    for (QTableView* Candidate : O.Window->findChildren<QTableView*>()) {
        if (Candidate->accessibleName() == table) {
            View = Candidate;
        }
    }
    QVERIFY(View);
    const QHeaderView& Header = *View->horizontalHeader();
    QVERIFY(Header.count() > 0);
    const QFontMetrics Metrics = Header.fontMetrics();
    for (int Column = 0; Column < Header.count(); ++Column) {
        const QString Title = View->model()->headerData(Column, Qt::Horizontal).toString();
        const QString Tip =
            View->model()->headerData(Column, Qt::Horizontal, Qt::ToolTipRole).toString();
        const QString Says =
            Title + QStringLiteral(": ") + QString::number(Header.sectionSize(Column));
        // Wide enough for the title and the header's own margins, and all of it in view.
        QVERIFY2(Header.sectionSize(Column) >= Metrics.horizontalAdvance(Title), qPrintable(Says));
        QVERIFY2(Header.sectionSize(Column) >= Header.sectionSizeHint(Column), qPrintable(Says));
        QVERIFY2(Header.sectionViewportPosition(Column) + Header.sectionSize(Column) <=
                     Header.viewport()->width(),
                 qPrintable(Says));
        // A short title says the rest in its tooltip.
        QVERIFY2(!Tip.isEmpty(), qPrintable(Title));
        QVERIFY2(Tip.size() >= Title.size(), qPrintable(Title));
    }
}

void StepWindowFitTest::theLegendNamesEveryMark_data() {
    QTest::addColumn<TWhich>("which");
    QTest::addColumn<TMark>("mark");
    QTest::addColumn<QString>("words");
    const std::pair<TMark, const char*> Marks[] = {
        {TMark::Start, "Start"},
        {TMark::End, "End"},
        {TMark::Taken, "Taken"},
        {TMark::Waiting, "Waiting"},
        {TMark::Route, "Route"},
        {TMark::Wall, "Wall"},
        {TMark::Outside, "Outside the drawing field at Search"}};
    for (const auto& [Window, Which] : StepWindows) {
        for (const auto& [Mark, Words] : Marks) {
            QTest::addRow("%s: %s", Window, Words) << Which << Mark << QString::fromLatin1(Words);
        }
    }
}

void StepWindowFitTest::theLegendNamesEveryMark() {
    QFETCH(TWhich, which);
    QFETCH(TMark, mark);
    QFETCH(QString, words);
    const TOpened O = Opened(which);
    QVERIFY(O.Window);
    const auto* Legend = O.Window->findChild<TStepLegend*>();
    QVERIFY(Legend && Legend->isVisible());
    QCOMPARE(Legend->Entries().size(), std::size_t{7}); // one for each kind of mark
    QCOMPARE(TStepLegend::Words(mark), words);
    const QList<QLabel*> Labels = Legend->findChildren<QLabel*>();
    const auto Text = std::find_if(Labels.begin(), Labels.end(),
                                   [&](QLabel* Label) { return Label->text() == words; });
    QVERIFY(Text != Labels.end());
    // Read out as its words, with its shape, and shown whole within the window.
    QCOMPARE((*Text)->accessibleName(), words);
    QVERIFY(!(*Text)->accessibleDescription().isEmpty());
    QVERIFY((*Text)->isVisible());
    QVERIFY((*Text)->width() >= (*Text)->fontMetrics().horizontalAdvance(words));
    const QRect Shown((*Text)->mapTo(O.Window, QPoint(0, 0)), (*Text)->size());
    QVERIFY(O.Window->rect().contains(Shown));
    const QImage Sample = ShownSample(*Legend, mark);
    QCOMPARE(Sample.size(), QSize(TStepLegend::SampleSide, TStepLegend::SampleSide));
}

void StepWindowFitTest::marksDifferInShape_data() {
    QTest::addColumn<TWhich>("which");
    QTest::addColumn<TMark>("one");
    QTest::addColumn<TMark>("other");
    const std::tuple<const char*, TMark, TMark> Pairs[] = {
        {"start and end", TMark::Start, TMark::End},
        {"start and route", TMark::Start, TMark::Route},
        {"end and route", TMark::End, TMark::Route},
        {"taken and waiting", TMark::Taken, TMark::Waiting},
        {"route and wall", TMark::Route, TMark::Wall},
        {"outside and taken", TMark::Outside, TMark::Taken}};
    for (const auto& [Window, Which] : StepWindows) {
        for (const auto& [Pair, One, Other] : Pairs) {
            QTest::addRow("%s: %s", Window, Pair) << Which << One << Other;
        }
    }
}

void StepWindowFitTest::marksDifferInShape() {
    QFETCH(TWhich, which);
    QFETCH(TMark, one);
    QFETCH(TMark, other);
    const TOpened O = Opened(which);
    QVERIFY(O.Window);
    const auto* Legend = O.Window->findChild<TStepLegend*>();
    QVERIFY(Legend);
    const QImage First = ShownSample(*Legend, one);
    const QImage Second = ShownSample(*Legend, other);
    QVERIFY(!First.isNull() && !Second.isNull());
    // Something drawn in each, and not the same shape in black and white.
    const TMasks A = MasksOf(First);
    const TMasks B = MasksOf(Second);
    QVERIFY(std::count(A.Ink.begin(), A.Ink.end(), true) > 20);
    QVERIFY(std::count(B.Ink.begin(), B.Ink.end(), true) > 20);
    QVERIFY(A.Black != B.Black || A.Ink != B.Ink);
}

void StepWindowFitTest::theReplaysSamplesAreTheMarksItShows_data() {
    QTest::addColumn<TMark>("mark");
    QTest::newRow("start") << TMark::Start;
    QTest::newRow("end") << TMark::End;
}

void StepWindowFitTest::theReplaysSamplesAreTheMarksItShows() {
    QFETCH(TMark, mark);
    const TOpened O = Opened(TWhich::Replay);
    QVERIFY(O.Window);
    const auto& Replay = *static_cast<TReplayWindow*>(O.Window)->Replay();
    const QImage Sample = ShownSample(*O.Window->findChild<TStepLegend*>(), mark)
                              .convertToFormat(QImage::Format_RGB32);
    // The marker as the main window drew it, cut from the picture the search began on.
    const TPoint At = mark == TMark::Start ? Replay.ptStart() : Replay.ptEnd();
    const int Half = TStepLegend::SampleSide / 2;
    const QImage Drawn = Replay.StepZeroPicture()
                             .copy(QRect(Replay.PictureOf(At) - QPoint(Half, Half), Sample.size()))
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(Sample, Drawn);
}

QTEST_MAIN(StepWindowFitTest)
#include "step_window_fit_test.moc"
