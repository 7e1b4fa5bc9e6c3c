#pragma once

#include <QLocale>
#include <QString>
#include <optional>

class TSearchReplay;

// Writes the worksheet of Replay's first Passes passes (at least 1; all it ran when it ran fewer)
// to SheetPath as a PDF on the paper Locale prints on, and, unless AnswersPath is empty, its
// answer key to AnswersPath. Each file is written whole or not at all: one that exists is
// replaced only by a complete new one. Moves Replay and puts it back at the step it stood at.
// Returns what went wrong, naming the file, or nothing.
std::optional<QString> WriteWorksheet(TSearchReplay& Replay, int Passes, const QString& SheetPath,
                                      const QString& AnswersPath,
                                      const QLocale& Locale = QLocale());
