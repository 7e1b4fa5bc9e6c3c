// The worksheet and its answer key as PDF files, read back with poppler's tools: the students'
// sheet holds the table's headings and the grid's coordinates but none of the answers, the key's
// table is the replay's own facts pass by pass, page one shows the picture (before the search on
// the sheet, after the last row's pass on the key) at the page's scale, the paper follows the
// locale, and a file that cannot be written is named and leaves the old one whole.
#include "FormLayout.h"
#include "PathLock.h"
#include "Pictures.h"
#include "RasterCanvas.h"
#include "RecordedClick.h"
#include "SearchReplay.h"
#include "Worksheet.h"
#include "WorksheetFacts.h"
#include "WorksheetPages.h"
#include "WorksheetWords.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

// The scenes searched: the benchmark's pictures and a wall across the way, each as the window
// draws them before "Search".
std::vector<TBenchPicture> Scenes() {
    std::vector<TBenchPicture> All = BenchPictures();
    All.push_back({"WallAcross", {120, 210}, {480, 210}, {{{300, 60}, {300, 390}}}});
    return All;
}

// A replay of the click on the scene named Name.
std::unique_ptr<TSearchReplay> ReplayOf(const QString& Name) {
    for (const TBenchPicture& Picture : Scenes()) {
        if (QString::fromStdString(Picture.Name) == Name) {
            TRasterCanvas Before(FormLayout::ClientSize);
            TPathSearch Aim(Before);
            DrawPicture(Picture, Before, Aim);
            TRecordedClick Click(Before, Aim.ptStart, Aim.ptEnd);
            return std::make_unique<TSearchReplay>(std::move(*Click.Record));
        }
    }
    return nullptr;
}

// What Program printed, run with Arguments; empty, with a failure noted, if it failed.
QByteArray Run(const QString& Program, const QStringList& Arguments) {
    QProcess Process;
    Process.start(Program, Arguments);
    if (!Process.waitForFinished(60000) || Process.exitStatus() != QProcess::NormalExit ||
        Process.exitCode() != 0) {
        qWarning() << Program << Arguments << "failed:" << Process.readAllStandardError();
        return {};
    }
    return Process.readAllStandardOutput();
}

// The text of pages First to Last (0: to the end) of the PDF at Path.
QString PdfText(const QString& Path, int First = 1, int Last = 0) {
    QStringList Arguments{QStringLiteral("-f"), QString::number(First)};
    if (Last > 0) {
        Arguments << QStringLiteral("-l") << QString::number(Last);
    }
    Arguments << Path << QStringLiteral("-");
    return QString::fromUtf8(Run(QStringLiteral(PDFTOTEXT), Arguments));
}

// One word of a PDF page as pdftotext places it, in points.
struct TWord {
    int Page = 0;
    double Left = 0;
    double Top = 0;
    QString Text;
};

std::vector<TWord> PdfWords(const QString& Path) {
    std::vector<TWord> Words;
    const QString Tsv = QString::fromUtf8(
        Run(QStringLiteral(PDFTOTEXT), {QStringLiteral("-tsv"), Path, QStringLiteral("-")}));
    for (const QString& Line : Tsv.split(QLatin1Char('\n'))) {
        const QStringList Fields = Line.split(QLatin1Char('\t'));
        // Level 5 is a word: page, paragraph, block, line, word, left, top, width, height,
        // confidence, text.
        if (Fields.size() == 12 && Fields[0] == QLatin1String("5")) {
            Words.push_back(
                {Fields[1].toInt(), Fields[6].toDouble(), Fields[7].toDouble(), Fields[11]});
        }
    }
    return Words;
}

// Every "(X, Y)" in Text.
std::set<std::pair<int, int>> PointsIn(const QString& Text) {
    static const QRegularExpression Point(QStringLiteral("\\((-?\\d+), (-?\\d+)\\)"));
    std::set<std::pair<int, int>> Points;
    for (const QRegularExpressionMatch& M : Point.globalMatch(Text)) {
        Points.insert({M.captured(1).toInt(), M.captured(2).toInt()});
    }
    return Points;
}

// Every whole number in Text.
QSet<int> NumbersIn(const QString& Text) {
    static const QRegularExpression Number(QStringLiteral("(?<![\\d])-?\\d+"));
    QSet<int> Numbers;
    for (const QRegularExpressionMatch& M : Number.globalMatch(Text)) {
        Numbers.insert(M.captured(0).toInt());
    }
    return Numbers;
}

// A pass as the test reads it from the replay, independently of the sheet's own facts.
struct TPassRead {
    std::pair<int, int> Taken;
    std::optional<std::pair<int, int>> Link;
    // Each new point with the number on its disc and the index it was placed at.
    std::vector<std::tuple<int, int, int, int>> New;

    friend bool operator==(const TPassRead&, const TPassRead&) = default;
};

// The first Passes passes of Replay, from its lists and pass facts; leaves it at step 0.
std::vector<TPassRead> ReplayPasses(TSearchReplay& Replay, long long Passes) {
    std::vector<TPassRead> Read;
    int Found = 0;
    for (long long k = 1; k <= std::min(Passes, Replay.Passes()); ++k) {
        Replay.Seek(k);
        const TPathNode& Node = Replay.ClosedList().back();
        TPassRead Pass{{Node.X, Node.Y}, std::nullopt, {}};
        if (Node.Parent >= 0) {
            const TPathNode& Parent = Replay.ClosedList()[static_cast<std::size_t>(Node.Parent)];
            Pass.Link = std::pair{Parent.X, Parent.Y};
        }
        for (const TNeighbourTest& Test : Replay.Pass().Neighbours) {
            if (Test.PlacedAt >= 0) {
                Pass.New.emplace_back(Test.Point.X, Test.Point.Y, ++Found, Test.PlacedAt);
            }
        }
        Read.push_back(Pass);
    }
    Replay.Seek(0);
    return Read;
}

// The key's table read back from its words on pages two and on: each page's heading words give
// the columns, each pass number in the first column begins a row.
std::vector<TPassRead> KeyTable(const QString& Path) {
    const std::vector<TWord> Words = PdfWords(Path);
    std::map<long long, std::array<QString, 4>> Cells;
    const int Pages = std::max_element(Words.begin(), Words.end(), [](auto& A, auto& B) {
                          return A.Page < B.Page;
                      })->Page;
    for (int Page = 2; Page <= Pages; ++Page) {
        std::vector<TWord> On;
        std::copy_if(Words.begin(), Words.end(), std::back_inserter(On),
                     [Page](const TWord& W) { return W.Page == Page; });
        // The headings: the first word of each column's heading, left to right.
        std::array<double, 4> Left{};
        double HeadingTop = 0;
        const std::array<QString, 4> Firsts{"Pass", "Point", "Links", "New"};
        for (std::size_t c = 0; c < Firsts.size(); ++c) {
            const auto At = std::find_if(On.begin(), On.end(),
                                         [&](const TWord& W) { return W.Text == Firsts[c]; });
            if (At == On.end()) {
                return {};
            }
            Left[c] = At->Left;
            HeadingTop = std::max(HeadingTop, At->Top);
        }
        const auto Column = [&](const TWord& W) {
            int c = 0;
            while (c + 1 < 4 && W.Left >= Left[std::size_t(c) + 1] - 1.0) {
                ++c;
            }
            return c;
        };
        // Rows: the pass numbers below the headings, top to bottom.
        std::vector<std::pair<double, long long>> Rows;
        for (const TWord& W : On) {
            if (W.Top > HeadingTop + 12 && Column(W) == 0) {
                Rows.push_back({W.Top, W.Text.toLongLong()});
            }
        }
        std::sort(Rows.begin(), Rows.end());
        std::vector<TWord> Sorted(On);
        std::sort(Sorted.begin(), Sorted.end(), [](const TWord& A, const TWord& B) {
            return std::pair(A.Top, A.Left) < std::pair(B.Top, B.Left);
        });
        for (const TWord& W : Sorted) {
            const int c = Column(W);
            if (c == 0 || Rows.empty() || W.Top < Rows.front().first - 1.0) {
                continue;
            }
            auto Row = std::upper_bound(Rows.begin(), Rows.end(), std::pair(W.Top + 1.0, 0LL));
            QString& Cell = Cells[std::prev(Row)->second][std::size_t(c)];
            Cell += (Cell.isEmpty() ? QString() : QStringLiteral(" ")) + W.Text;
        }
    }
    static const QRegularExpression NewPoint(
        QStringLiteral("\\((-?\\d+), (-?\\d+)\\): disc (\\d+), index (\\d+)"));
    std::vector<TPassRead> Table;
    for (const auto& [Pass, Row] : Cells) {
        TPassRead Read;
        const auto Taken = PointsIn(Row[1]);
        const auto Link = PointsIn(Row[2]);
        if (Taken.size() != 1 || Link.size() > 1 ||
            Pass != static_cast<long long>(Table.size()) + 1) {
            qWarning() << "pass" << Pass << "reads as" << Row[1] << Row[2];
            return {};
        }
        Read.Taken = *Taken.begin();
        if (!Link.empty()) {
            Read.Link = *Link.begin();
        }
        for (const QRegularExpressionMatch& M : NewPoint.globalMatch(Row[3])) {
            Read.New.emplace_back(M.captured(1).toInt(), M.captured(2).toInt(),
                                  M.captured(3).toInt(), M.captured(4).toInt());
        }
        Table.push_back(Read);
    }
    return Table;
}

// Page one of the PDF at Path rendered at Dpi.
QImage PageOne(const QString& Path, int Dpi) {
    const QString Prefix = Path + QStringLiteral("-page");
    Run(QStringLiteral(PDFTOPPM),
        {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), Path, Prefix});
    return QImage(Prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QByteArray Bytes(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool Write(const QString& Path, const QByteArray& Contents) {
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Contents) == Contents.size();
}

void AddSceneRows(const QList<int>& PassCounts) {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("passes");
    for (const TBenchPicture& Picture : Scenes()) {
        for (const int Passes : PassCounts) {
            const QString Name = QString::fromStdString(Picture.Name);
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 passes").arg(Name).arg(Passes)))
                << Name << Passes;
        }
    }
}

} // namespace

class WorksheetTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Folder = std::make_unique<QTemporaryDir>();
        QVERIFY(Folder->isValid());
    }

    void sheetHoldsHeadingsAndCoordinates_data() { AddSceneRows({1, DefaultWorksheetPasses}); }
    // The table's headings and the pass numbers on the table's page; on page one the markers
    // named, the start's label, and along the picture's edges the coordinates of every grid line
    // within two steps of a point taken.
    void sheetHoldsHeadingsAndCoordinates() {
        QFETCH(QString, scene);
        QFETCH(int, passes);
        const auto Replay = ReplayOf(scene);
        const QString Sheet = Folder->filePath(QStringLiteral("sheet.pdf"));
        QCOMPARE(WriteWorksheet(*Replay, passes, Sheet, {}), std::nullopt);
        const QString Table = PdfText(Sheet, 2);
        for (const QString& Heading : TableHeadings()) {
            QVERIFY2(Table.simplified().contains(Heading), qPrintable(Heading));
        }
        const QSet<int> TableNumbers = NumbersIn(Table);
        for (int k = 1; k <= passes; ++k) {
            QVERIFY2(TableNumbers.contains(k), qPrintable(QString::number(k)));
        }
        const QString PageOne = PdfText(Sheet, 1, 1);
        QVERIFY(PageOne.simplified().contains(MarkersText(
            Replay->ptStart(), Replay->ptEnd(),
            WorksheetFacts(*Replay, passes).Crop.contains(Replay->ptEnd().X, Replay->ptEnd().Y))));
        // The start stands in the open on every scene here, so its label shows beside its ring.
        const std::vector<TWord> Words = PdfWords(Sheet);
        QVERIFY(std::any_of(Words.begin(), Words.end(),
                            [](const TWord& W) { return W.Page == 1 && W.Text == StartLabel(); }));
        const QSet<int> Edges = NumbersIn(PageOne);
        Replay->Seek(passes);
        int Left = INT_MAX, Right = INT_MIN, Top = INT_MAX, Bottom = INT_MIN;
        for (const TPathNode& Node : Replay->ClosedList()) {
            Left = std::min(Left, Node.X - 60);
            Right = std::max(Right, Node.X + 60);
            Top = std::min(Top, Node.Y - 60);
            Bottom = std::max(Bottom, Node.Y + 60);
        }
        for (int X = Left; X <= Right; X += 30) {
            QVERIFY2(Edges.contains(X), qPrintable(QStringLiteral("X %1").arg(X)));
        }
        for (int Y = Top; Y <= Bottom; Y += 30) {
            QVERIFY2(Edges.contains(Y), qPrintable(QStringLiteral("Y %1").arg(Y)));
        }
    }

    void studentsCopyHoldsNoAnswers_data() { AddSceneRows({DefaultWorksheetPasses, 40}); }
    // Of the points the key's table gives, the sheet names only the start and the end, above its
    // picture; its table holds the pass numbers alone.
    void studentsCopyHoldsNoAnswers() {
        QFETCH(QString, scene);
        QFETCH(int, passes);
        const auto Replay = ReplayOf(scene);
        const QString Sheet = Folder->filePath(QStringLiteral("sheet.pdf"));
        const QString Key = Folder->filePath(QStringLiteral("key.pdf"));
        QCOMPARE(WriteWorksheet(*Replay, passes, Sheet, Key), std::nullopt);
        const auto Answers = PointsIn(PdfText(Key, 2));
        QVERIFY(Answers.size() >= 2);
        auto Given = PointsIn(PdfText(Sheet));
        QVERIFY(Given.erase({Replay->ptStart().X, Replay->ptStart().Y}) == 1);
        Given.erase({Replay->ptEnd().X, Replay->ptEnd().Y});
        for (const auto& Point : Answers) {
            QVERIFY2(!Given.count(Point),
                     qPrintable(QStringLiteral("(%1, %2)").arg(Point.first).arg(Point.second)));
        }
        const QString SheetTable = PdfText(Sheet, 2);
        QVERIFY(!SheetTable.contains(QLatin1Char('(')));
        QSet<int> Passes;
        for (long long k = 1; k <= std::min<long long>(passes, Replay->Passes()); ++k) {
            Passes.insert(int(k));
        }
        QCOMPARE(NumbersIn(SheetTable), Passes);
    }

    void keyTableIsTheReplaysFacts_data() { AddSceneRows({1, DefaultWorksheetPasses, 30, 1000}); }
    // Row by row, the key gives each pass's point taken, the point it links to and its new points
    // with their numbers and the indexes they were placed at, as the replay holds them; passes
    // beyond the search's give as many rows as it ran. The replay is left at its step.
    void keyTableIsTheReplaysFacts() {
        QFETCH(QString, scene);
        QFETCH(int, passes);
        const auto Replay = ReplayOf(scene);
        const std::vector<TPassRead> Expected = ReplayPasses(*Replay, passes);
        QCOMPARE(Expected.size(), std::size_t(std::min<long long>(passes, Replay->Passes())));
        Replay->Seek(Replay->LastStep() / 2);
        const long long Stood = Replay->Step();
        const QString Key = Folder->filePath(QStringLiteral("key.pdf"));
        QCOMPARE(
            WriteWorksheet(*Replay, passes, Folder->filePath(QStringLiteral("sheet.pdf")), Key),
            std::nullopt);
        QCOMPARE(Replay->Step(), Stood);
        const std::vector<TPassRead> Table = KeyTable(Key);
        QCOMPARE(Table.size(), Expected.size());
        for (std::size_t k = 0; k < Table.size(); ++k) {
            QVERIFY2(Table[k] == Expected[k], qPrintable(QStringLiteral("pass %1").arg(k + 1)));
        }
        const QString Text = PdfText(Key, 1, 1).simplified();
        QVERIFY(Text.contains(KeyTitle(static_cast<long long>(Expected.size()))));
        if (passes >= Replay->Passes()) {
            QVERIFY(Text.contains(KeyPictureText(Replay->Passes(), Replay->Stop())));
        }
    }

    void sceneRegionMatchesThePicture_data() {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("walls");
        for (const TBenchPicture& Picture : Scenes()) {
            const QString Name = QString::fromStdString(Picture.Name);
            for (const bool Key : {false, true}) {
                // The scenes whose walls cross the part shown, not only the markers' discs.
                const bool bWalls = Name == "Maze" || Name == "WallAcross";
                QTest::newRow(qPrintable(Name + (Key ? QStringLiteral(", key") : QString())))
                    << Name << DefaultWorksheetPasses << Key << bWalls;
            }
        }
    }
    // Page one rendered at 150 dpi shows, within a pixel of the centre of each picture pixel's
    // square, that pixel's colour: the picture before the search on the sheet and after the last
    // row's pass on the key; every pure black pixel, walls and outlines, shows dark. Only the
    // markers' rings and labels may differ, near the start and the end.
    void sceneRegionMatchesThePicture() {
        QFETCH(QString, scene);
        QFETCH(int, passes);
        QFETCH(bool, key);
        QFETCH(bool, walls);
        const auto Replay = ReplayOf(scene);
        const QString Sheet = Folder->filePath(QStringLiteral("sheet.pdf"));
        const QString Key = Folder->filePath(QStringLiteral("key.pdf"));
        QCOMPARE(WriteWorksheet(*Replay, passes, Sheet, Key, QLocale(QLocale::German)),
                 std::nullopt);
        const QRect Crop = WorksheetFacts(*Replay, passes).Crop;
        Replay->Seek(key ? std::min<long long>(passes, Replay->Passes()) : 0);
        const QImage& Picture = Replay->Picture();
        const QPoint Scroll = Replay->PictureOf({0, 0});
        constexpr int Dpi = 150;
        const QImage Page = PageOne(key ? Key : Sheet, Dpi);
        QVERIFY(!Page.isNull());
        // The page in whole points, as Qt writes its media box.
        const QSizeF A4Points = QPageSize(QPageSize::A4).sizePoints();
        const QSizeF Rendered = A4Points * Dpi / 72;
        QVERIFY(std::abs(Page.width() - Rendered.width()) <= 1 &&
                std::abs(Page.height() - Rendered.height()) <= 1);
        const QRectF Target = SceneRect(A4Points, Crop.size());
        const double Scale = Target.width() / Crop.width();
        QVERIFY2(Scale * Dpi / 72 >= 2, "a picture pixel is less than two pixels square");
        const auto NearMarker = [&](int X, int Y) {
            for (const TPoint P : {Replay->ptStart(), Replay->ptEnd()}) {
                if (std::abs(X - P.X) <= 48 && std::abs(Y - P.Y) <= 48) {
                    return true;
                }
            }
            return false;
        };
        int Compared = 0, Differ = 0, Walls = 0;
        for (int Y = Crop.top(); Y <= Crop.bottom(); ++Y) {
            for (int X = Crop.left(); X <= Crop.right(); ++X) {
                const QPoint At = QPoint(X, Y) + Scroll;
                if (!Picture.rect().contains(At) || NearMarker(X, Y)) {
                    continue;
                }
                const QPointF Centre =
                    (Target.topLeft() +
                     QPointF(X - Crop.left() + 0.5, Y - Crop.top() + 0.5) * Scale) *
                    Dpi / 72;
                const QRgb Drawn = Picture.pixel(At);
                // The renderer may place the picture up to a pixel off: the colour that shows
                // nearest to the pixel's own within a pixel of its square's centre, which is at
                // least two pixels wide.
                QRgb Shown = 0;
                int Off = INT_MAX;
                for (int dY = -1; dY <= 1; ++dY) {
                    for (int dX = -1; dX <= 1; ++dX) {
                        const QRgb Near = Page.pixel(int(std::floor(Centre.x())) + dX,
                                                     int(std::floor(Centre.y())) + dY);
                        const int NearOff = std::max({std::abs(qRed(Near) - qRed(Drawn)),
                                                      std::abs(qGreen(Near) - qGreen(Drawn)),
                                                      std::abs(qBlue(Near) - qBlue(Drawn))});
                        if (NearOff < Off) {
                            Off = NearOff;
                            Shown = Near;
                        }
                    }
                }
                ++Compared;
                if (Off > 24) {
                    ++Differ;
                }
                if ((Drawn & 0xFFFFFF) == 0) {
                    ++Walls;
                    QVERIFY2(qGray(Shown) < 64,
                             qPrintable(QStringLiteral("black at (%1, %2) shows as %3")
                                            .arg(X)
                                            .arg(Y)
                                            .arg(qGray(Shown))));
                }
            }
        }
        QVERIFY(Compared > 10000);
        QVERIFY(!walls || Walls > 100);
        QVERIFY2(Differ * 200 <= Compared,
                 qPrintable(QStringLiteral("%1 of %2 differ").arg(Differ).arg(Compared)));
    }

    void paperFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("paper");
        QTest::newRow("United States") << "en_US"
                                       << "letter";
        QTest::newRow("Canada, English") << "en_CA"
                                         << "letter";
        QTest::newRow("Canada, French") << "fr_CA"
                                        << "letter";
        QTest::newRow("Mexico") << "es_MX"
                                << "letter";
        QTest::newRow("Philippines") << "fil_PH"
                                     << "letter";
        QTest::newRow("United Kingdom") << "en_GB"
                                        << "A4";
        QTest::newRow("Germany") << "de_DE"
                                 << "A4";
        QTest::newRow("Spain") << "es_ES"
                               << "A4";
        QTest::newRow("Australia") << "en_AU"
                                   << "A4";
        QTest::newRow("C") << "C"
                           << "A4";
    }
    // Letter where the locale's country prints on it, A4 elsewhere, as pdfinfo reads the page.
    void paperFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, paper);
        const auto Replay = ReplayOf(QStringLiteral("OpenField"));
        const QString Sheet = Folder->filePath(QStringLiteral("sheet.pdf"));
        const QString Key = Folder->filePath(QStringLiteral("key.pdf"));
        QCOMPARE(WriteWorksheet(*Replay, 3, Sheet, Key, QLocale(locale)), std::nullopt);
        for (const QString& Path : {Sheet, Key}) {
            const QString Info = QString::fromUtf8(Run(QStringLiteral(PDFINFO), {Path}));
            QVERIFY2(Info.contains(
                         QRegularExpression(QStringLiteral("Page size:.*\\(%1\\)").arg(paper))),
                     qPrintable(Info));
        }
    }

    void unwritableFileIsNamedAndOldFilesStay_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("lock");
        QTest::newRow("sheet in a missing folder") << "missing/sheet.pdf"
                                                   << "key.pdf"
                                                   << "missing/sheet.pdf"
                                                   << "does not exist"
                                                   << "";
        QTest::newRow("key in a missing folder") << "sheet.pdf"
                                                 << "missing/key.pdf"
                                                 << "missing/key.pdf"
                                                 << "does not exist"
                                                 << "";
        QTest::newRow("sheet over a folder") << "folder"
                                             << "key.pdf"
                                             << "folder"
                                             << ""
                                             << "";
        QTest::newRow("key over a folder") << "sheet.pdf"
                                           << "folder"
                                           << "folder"
                                           << ""
                                           << "";
        QTest::newRow("key over the sheet") << "sheet.pdf"
                                            << "./sheet.pdf"
                                            << "./sheet.pdf"
                                            << "must hold no answers"
                                            << "";
        QTest::newRow("in an unchangeable folder") << "locked/sheet.pdf"
                                                   << "locked/key.pdf"
                                                   << "locked/sheet.pdf"
                                                   << ""
                                                   << "locked";
    }
    // Each refusal names its file; the old sheet and key stay as they were, whole, and no other
    // file is left behind.
    void unwritableFileIsNamedAndOldFilesStay() {
        QFETCH(QString, sheet);
        QFETCH(QString, key);
        QFETCH(QString, named);
        QFETCH(QString, reason);
        QFETCH(QString, lock);
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("folder")));
        QVERIFY(QDir(Folder->path()).mkpath(QStringLiteral("locked")));
        const QByteArray Old("the old file, which must stay as it was");
        const QStringList Existing{QStringLiteral("sheet.pdf"), QStringLiteral("key.pdf"),
                                   QStringLiteral("locked/sheet.pdf"),
                                   QStringLiteral("locked/key.pdf")};
        for (const QString& Name : Existing) {
            QVERIFY(Write(Folder->filePath(Name), Old));
        }
        std::optional<TPathLock> Lock;
        if (!lock.isEmpty()) {
            Lock.emplace(Folder->filePath(lock), true);
            if (!Lock->Held()) {
                QSKIP("an unchangeable folder does not hold for this user or file system");
            }
        }
        const auto Replay = ReplayOf(QStringLiteral("Maze"));
        const std::optional<QString> Error = WriteWorksheet(
            *Replay, DefaultWorksheetPasses, Folder->filePath(sheet), Folder->filePath(key));
        Lock.reset();
        QVERIFY2(Error, "the worksheet was written");
        QVERIFY2(Error->contains(QLatin1Char('"') +
                                 QDir::toNativeSeparators(Folder->filePath(named)) +
                                 QLatin1Char('"')),
                 qPrintable(*Error));
        QVERIFY2(Error->contains(reason), qPrintable(*Error));
        for (const QString& Name : Existing) {
            QCOMPARE(Bytes(Folder->filePath(Name)), Old);
        }
        QStringList Left = QDir(Folder->path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        Left += QDir(Folder->filePath(QStringLiteral("locked"))).entryList(QDir::Files);
        Left.sort();
        QCOMPARE(Left, (QStringList{"key.pdf", "key.pdf", "sheet.pdf", "sheet.pdf"}));
    }

    void newFilesReplaceOldOnes() {
        const QString Sheet = Folder->filePath(QStringLiteral("sheet.pdf"));
        const QString Key = Folder->filePath(QStringLiteral("key.pdf"));
        QVERIFY(Write(Sheet, "old"));
        QVERIFY(Write(Key, "old"));
        const auto Replay = ReplayOf(QStringLiteral("Maze"));
        QCOMPARE(WriteWorksheet(*Replay, DefaultWorksheetPasses, Sheet, Key), std::nullopt);
        QVERIFY(Bytes(Sheet).startsWith("%PDF-"));
        QVERIFY(Bytes(Key).startsWith("%PDF-"));
        QCOMPARE(QDir(Folder->path()).entryList(QDir::Files).size(), 2);
    }

private:
    std::unique_ptr<QTemporaryDir> Folder; // a fresh one for each row
};

QTEST_MAIN(WorksheetTest)
#include "worksheet_test.moc"
