#include "Worksheet.h"

#include "FileWords.h"
#include "PaperSize.h"
#include "WorksheetFacts.h"
#include "WorksheetPages.h"
#include "WorksheetWords.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>
#include <memory>
#include <vector>

namespace {

// One document to write: its file, which copy it holds, and the file being written.
struct TDocument {
    QString Path;
    TWorksheetCopy Copy = TWorksheetCopy::Students;
    std::unique_ptr<QSaveFile> File;
};

// Copy of Facts drawn into Document's file, on Paper; what went wrong, or nothing.
std::optional<QString> Draw(TDocument& Document, const TWorksheetFacts& Facts,
                            QPageSize::PageSizeId Paper) {
    QPdfWriter Writer(Document.File.get());
    // Points as the painter's units, on the whole page: the pages lay out their own margins.
    Writer.setResolution(72);
    Writer.setPageLayout(
        QPageLayout(QPageSize(Paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    Writer.setCreator(QStringLiteral("gridpath"));
    Writer.setTitle(Document.Copy == TWorksheetCopy::Students
                        ? SheetTitle(static_cast<long long>(Facts.Rows.size()))
                        : KeyTitle(static_cast<long long>(Facts.Rows.size())));
    errno = 0;
    if (!PaintWorksheet(Writer, Facts, Document.Copy) ||
        Document.File->error() != QFileDevice::NoError) {
        return CouldNotSave(Document.Path, FileReason(*Document.File, errno));
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> WriteWorksheet(TSearchReplay& Replay, int Passes, const QString& SheetPath,
                                      const QString& AnswersPath, const QLocale& Locale) {
    std::vector<TDocument> Documents;
    Documents.push_back({SheetPath, TWorksheetCopy::Students, nullptr});
    if (!AnswersPath.isEmpty()) {
        // Written over the sheet, the key would hand the students its answers.
        if (QFileInfo(AnswersPath).absoluteFilePath() == QFileInfo(SheetPath).absoluteFilePath() ||
            (QFileInfo::exists(SheetPath) && QFileInfo(AnswersPath).canonicalFilePath() ==
                                                 QFileInfo(SheetPath).canonicalFilePath())) {
            return CouldNotSave(AnswersPath, AnswersOverSheetReason());
        }
        Documents.push_back({AnswersPath, TWorksheetCopy::Answers, nullptr});
    }
    // Every file is opened before any is written, so that a path that cannot be written leaves
    // the other file as it was too.
    for (TDocument& Document : Documents) {
        Document.File = std::make_unique<QSaveFile>(Document.Path);
        errno = 0;
        if (!Document.File->open(QIODevice::WriteOnly)) {
            return CouldNotSave(Document.Path, CreateReason(Document.Path, *Document.File, errno));
        }
    }
    const TWorksheetFacts Facts = WorksheetFacts(Replay, Passes);
    const QPageSize::PageSizeId Paper = PaperFor(Locale);
    for (TDocument& Document : Documents) {
        if (std::optional<QString> Failed = Draw(Document, Facts, Paper)) {
            return Failed;
        }
    }
    for (TDocument& Document : Documents) {
        errno = 0;
        if (!Document.File->commit()) {
            return CouldNotSave(Document.Path, FileReason(*Document.File, errno));
        }
    }
    return std::nullopt;
}
