/*
 * Runs a batch of searches and writes their pictures, records and step pictures. RunSearchJob
 * first settles the output names and checks the folder, so that a clash or a missing folder ends
 * the job before any file is searched. Worker threads then take files by index, and each file's
 * search keeps its messages and success in an outcome of its own. Once the threads have ended, the
 * outcomes are joined in the files' order into one list of lines and one exit status.
 */
#include "SearchJob.h"

#include "FileWords.h"
#include "SearchRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMap>
#include <QThread>
#include <atomic>
#include <exception>
#include <thread>

QString TStepChoice::Name() const {
    return bEnd ? QStringLiteral("end") : QString::number(Step);
}

std::optional<std::vector<TStepChoice>> ParseStepList(const QString& Text) {
    std::vector<TStepChoice> Steps;
    for (const QString& Item : Text.split(QLatin1Char(','))) {
        if (Item == QLatin1String("end")) {
            Steps.push_back({0, true});
            continue;
        }
        bool bNumber = false;
        const long long Step = Item.toLongLong(&bNumber);
        // The conversion fails on an empty item or a number too large, which keeps front() from
        // being called on empty text. It takes a sign or leading space, though, so the first
        // character must be a digit: "3" passes, "+3", "-0" and " 3" do not.
        if (!bNumber || Step < 0 || !Item.front().isDigit()) {
            return std::nullopt;
        }
        Steps.push_back({Step, false});
    }
    return Steps;
}

namespace {

// Name without a final ".png" or ".json", in any case.
QString WithoutOutputSuffix(const QString& Name) {
    // At most one suffix goes: "a.json.png" gives "a.json", not "a".
    for (const QLatin1String Suffix : {QLatin1String(".png"), QLatin1String(".json")}) {
        if (Name.endsWith(Suffix, Qt::CaseInsensitive)) {
            return Name.chopped(Suffix.size());
        }
    }
    return Name;
}

} // namespace

std::variant<QStringList, QString> OutputStems(const TSearchJob& Job) {
    // One stem comes back however many files there are, while RunSearchJob looks up a stem for
    // each file, so a job with Output set must name a single file.
    if (!Job.Output.isEmpty()) {
        return QStringList{WithoutOutputSuffix(Job.Output)};
    }
    QStringList Stems;
    QMap<QString, QString> FileOf;
    for (const QString& File : Job.Files) {
        // Only the last suffix and the folder are dropped, so with the output folder "out" both
        // "x/a.png" and "y/a.bmp" give "out/a", a clash, while "a.b.png" gives "out/a.b".
        const QString Stem = QDir(Job.OutputDir).filePath(QFileInfo(File).completeBaseName());
        if (const auto Earlier = FileOf.constFind(Stem); Earlier != FileOf.constEnd()) {
            return QStringLiteral("\"%1\" and \"%2\" would both be written as \"%3\"")
                .arg(ShownName(*Earlier), ShownName(File), ShownName(PictureName(Stem)));
        }
        FileOf.insert(Stem, File);
        Stems.append(Stem);
    }
    return Stems;
}

QString PictureName(const QString& Stem) {
    return Stem + QStringLiteral(".png");
}

QString RecordName(const QString& Stem) {
    return Stem + QStringLiteral(".json");
}

QString StepPictureName(const QString& Stem, const TStepChoice& Step) {
    return Stem + QStringLiteral("-step-") + Step.Name() + QStringLiteral(".png");
}

namespace {

// What one file gave: the lines to tell, and whether everything asked of it was written.
struct TFileOutcome {
    QStringList Said;
    bool bWritten = true;
};

void Fail(TFileOutcome& Outcome, const QString& Why) {
    Outcome.Said.append(Why);
    Outcome.bWritten = false;
}

// Writes Picture as a plain PNG, atomically.
std::optional<TSceneError> SavePlainPng(const QString& FileName, const QImage& Picture) {
    return SaveFileAtomically(FileName, [&Picture](QIODevice& File) {
        QImageWriter Writer(&File, "png");
        // Empty text tells the saving function that the write succeeded; anything else is the
        // reason it failed.
        return Writer.write(Picture) ? QString() : Writer.errorString();
    });
}

TFileOutcome SearchOne(const TSearchJob& Job, const QString& File, const QString& Stem) {
    TFileOutcome Outcome;
    auto Searched = SearchSceneFile(File, Job.Places);
    if (const auto* Error = std::get_if<TSceneError>(&Searched)) {
        Fail(Outcome, Error->Message);
        return Outcome;
    }
    TLessonScene& Scene = *std::get<std::unique_ptr<TLessonScene>>(Searched);
    if (!Scene.Note().isEmpty()) {
        Outcome.Said.append(Scene.Note());
    }
    // From here a failure is noted and the work goes on, so one output that cannot be written does
    // not hold back the file's others.
    if (Job.bPicture) {
        if (const auto Error =
                SaveSceneFile(PictureName(Stem), Scene.Surface().Picture(), Scene.SceneState())) {
            Fail(Outcome, Error->Message);
        }
    }
    if (Job.bJson) {
        const QByteArray Json = SearchRecordJson(Scene.Replay()).toJson(QJsonDocument::Indented);
        if (const auto Error = SaveFileAtomically(RecordName(Stem), [&Json](QIODevice& Device) {
                // A short write counts as a failure too, not just an error return.
                return Device.write(Json) == Json.size() ? QString() : Device.errorString();
            })) {
            Fail(Outcome, Error->Message);
        }
    }
    for (const TStepChoice& Step : Job.Steps) {
        TSearchReplay& Replay = Scene.Replay();
        // The number is checked before seeking: with 12 passes, steps 0 to 12 are drawn and 13 is
        // told as an error, after which the next choice is still tried.
        if (!Step.bEnd && Step.Step > Replay.Passes()) {
            Fail(Outcome, QStringLiteral("\"%1\" has no step %2: its last pass is %3 (\"end\" is "
                                         "the route after it).")
                              .arg(ShownName(File))
                              .arg(Step.Step)
                              .arg(Replay.Passes()));
            continue;
        }
        // Each choice seeks for itself, since the replay is shared: the JSON record leaves it at
        // its last step, and an earlier choice leaves it at its own. Steps may therefore be listed
        // in any order.
        Replay.Seek(Step.bEnd ? Replay.LastStep() : Step.Step);
        if (const auto Error = SavePlainPng(StepPictureName(Stem, Step),
                                            Replay.Picture().copy(Replay.WindowPart()))) {
            Fail(Outcome, Error->Message);
        }
    }
    return Outcome;
}

// Qt's count follows the processor set the process may run on, where the standard library's
// counts every processor of the machine.
int WorkersFor(const TSearchJob& Job) {
    // Three files on eight processors give 3 workers, twenty files give 8; the lower bound keeps
    // the count at 1 for an empty list.
    return std::max(1,
                    std::min<int>(QThread::idealThreadCount(), static_cast<int>(Job.Files.size())));
}

// SearchOne, with what escapes it (no memory for a picture, say) told as the file's failure: a
// worker thread must not end the program.
TFileOutcome SearchOneCaught(const TSearchJob& Job, const QString& File, const QString& Stem) {
    try {
        return SearchOne(Job, File, Stem);
    } catch (const std::exception& Error) {
        // A new outcome, as the lines SearchOne had gathered, such as the scene's note, are lost
        // with the exception.
        TFileOutcome Outcome;
        Fail(Outcome, QStringLiteral("Could not search \"%1\": %2.")
                          .arg(ShownName(File), QString::fromLocal8Bit(Error.what())));
        return Outcome;
    }
}

} // namespace

TJobOutcome RunSearchJob(const TSearchJob& Job) {
    const auto Named = OutputStems(Job);
    if (const auto* Clash = std::get_if<QString>(&Named)) {
        return {{*Clash}, 2};
    }
    const QStringList& Stems = std::get<QStringList>(Named);
    if (const QFileInfo Folder(Job.OutputDir); !Job.OutputDir.isEmpty() && !Folder.isDir()) {
        return {{CouldNotSave(Job.OutputDir, Folder.exists() ? QStringLiteral("it is not a folder")
                                                             : MissingFolderReason(Job.OutputDir))},
                1};
    }
    // Sized before the threads start and never resized, so each thread can write its own file's
    // element without a lock, and the order of finishing does not change the order of the
    // messages.
    std::vector<TFileOutcome> Outcomes(static_cast<std::size_t>(Job.Files.size()));
    std::atomic<qsizetype> Next = 0;
    const auto Work = [&] {
        // The atomic increment gives each index to one thread only; a thread that finishes early
        // takes the next file, and one that draws an index past the end stops.
        for (qsizetype i = Next++; i < Job.Files.size(); i = Next++) {
            Outcomes[static_cast<std::size_t>(i)] = SearchOneCaught(Job, Job.Files[i], Stems[i]);
        }
    };
    {
        // Leaving this block joins the threads, as a jthread does when destroyed, so every outcome
        // is complete before it is read below.
        std::vector<std::jthread> Workers;
        // Counts from 1 because the calling thread works as well: 4 workers are 3 new threads and
        // this one.
        for (int w = 1; w < WorkersFor(Job); ++w) {
            Workers.emplace_back(Work);
        }
        Work();
    }
    TJobOutcome Outcome;
    for (const TFileOutcome& One : Outcomes) {
        Outcome.Said += One.Said;
        if (!One.bWritten) {
            Outcome.Status = 1;
        }
    }
    return Outcome;
}
