#pragma once

#include "LessonScene.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

// A step of the replay that --steps asks for: a pass's number, or the last step, the route's.
struct TStepChoice {
    long long Step = 0;
    bool bEnd = false;

    // How the step's picture is named: its number, or "end".
    QString Name() const;
    friend bool operator==(const TStepChoice&, const TStepChoice&) = default;
};

// The steps Text lists, separated by commas: whole numbers from 0, or "end"; none when Text is
// empty or any item is neither.
std::optional<std::vector<TStepChoice>> ParseStepList(const QString& Text);

// What a search without a window is asked to do: search each file and write what it gives.
struct TSearchJob {
    QStringList Files;
    QString Output;    // -o: what the one file gives, named after this; else empty
    QString OutputDir; // --output-dir: what each file gives, named after it, goes here; else empty
    TMarkerPlaces Places;
    bool bPicture = true; // the picture after the search, as a scene file
    bool bJson = false;   // the search's record as JSON
    std::vector<TStepChoice> Steps;
};

// What each of Job's files gives is named after: -o's name without its ".png" or ".json", or the
// output folder and the file's name without its suffix. Two files that would write the same names
// give the usage error that names both instead.
std::variant<QStringList, QString> OutputStems(const TSearchJob& Job);
// The names a file's outputs are written under, from its stem.
QString PictureName(const QString& Stem);
QString RecordName(const QString& Stem);
QString StepPictureName(const QString& Stem, const TStepChoice& Step);

// What running a job gave: the lines to tell on standard error, in the files' order, and the exit
// status, 0 when everything was written and 1 when anything was not.
struct TJobOutcome {
    QStringList Said;
    int Status = 0;
};

// Runs Job, whose outputs OutputStems names without a clash (else a usage error, status 2):
// searches each file and writes what Job asks of
// it atomically, an output that exists replaced only by a whole new file, one file in each of as
// many threads as the processors the process may run on. A file that cannot be opened, searched
// or written, or a step beyond its last pass, is told naming the file, and the other files are
// still written.
TJobOutcome RunSearchJob(const TSearchJob& Job);
