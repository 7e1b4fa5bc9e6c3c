// Writes the PNGs the tests make (every colour type and bit depth, plain and interlaced, with
// and without colour keys) and the files of the bad-file table into the folder given, as seed
// files for scene_fuzzer: run by hand when the tables change, and the small ones committed to
// scene-corpus/ (docs/development.md, "Fuzzing").
#include "PngCases.h"
#include "SceneCases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

namespace {

// Name as a file name: its words in lower case joined by hyphens, with Suffix.
QString FileNameOf(const QString& Prefix, const QString& Name, const QString& Suffix) {
    static const QRegularExpression NotWord(QStringLiteral("[^a-z0-9]+"));
    QString Words = Name.toLower().replace(NotWord, QStringLiteral("-"));
    while (Words.endsWith(u'-')) {
        Words.chop(1);
    }
    return Prefix + Words + u'.' + Suffix;
}

bool Write(const QDir& Folder, const QString& FileName, const QByteArray& Bytes) {
    QFile File(Folder.filePath(FileName));
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size() || !File.flush()) {
        std::fprintf(stderr, "write_scene_seeds: cannot write %s: %s\n",
                     qPrintable(File.fileName()), qPrintable(File.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The bad-file table writes JPEGs, which Qt's plug-in makes through the application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_scene_seeds FOLDER\n");
        return 2;
    }
    const QDir Folder(QString::fromLocal8Bit(argv[1]));
    if (!Folder.exists()) {
        std::fprintf(stderr, "write_scene_seeds: there is no folder %s\n", argv[1]);
        return 1;
    }
    int Written = 0;
    for (const TPngCase& Case : PngCases()) {
        if (!Write(Folder, FileNameOf(QStringLiteral("png-"), Case.Name, QStringLiteral("png")),
                   Case.Bytes)) {
            return 1;
        }
        ++Written;
    }
    for (const TSceneCase& Case : SceneFileCases()) {
        if (Case.Kind != TSceneCase::TKind::File || Case.Bytes.isEmpty()) {
            continue;
        }
        if (!Write(
                Folder,
                FileNameOf(QStringLiteral("case-"), Case.Name, QFileInfo(Case.FileName).suffix()),
                Case.Bytes)) {
            return 1;
        }
        ++Written;
    }
    std::printf("%d seed files written to %s\n", Written, argv[1]);
    return 0;
}
