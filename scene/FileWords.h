#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

// Everything the program says about files and images: the messages' frames and notes, the file
// dialogs' titles and filters, and the name a pasted image goes by.

// Name as a message shows it: a file's path with the platform's separators.
QString ShownName(const QString& Name);
// Why Name could not be opened, Reason a clause without its full stop.
QString CouldNotOpen(const QString& Name, const QString& Reason);
// Why Name could not be written, Reason a clause without its full stop.
QString CouldNotSave(const QString& Name, const QString& Reason);
// The reason a picture of Size is refused: it exceeds Max.
QString TooLargeReason(QSize Size, QSize Max);
// The note on an animation of Count pictures, of which the first was opened.
QString FirstOfPictures(const QString& Name, int Count);
// The window's note on a scene it could not open at its saved client area and offset, naming
// what it opened at instead.
QString SavedAreaNotTaken(QSize SavedClient, QPoint SavedScroll, QSize Client, QPoint Scroll);
// What the user is told of an opened file or image: the note of its own and the window's, each
// if not empty, in one text; empty when there is neither.
QString OpenedNotes(const QString& Name, const QString& OfScene, const QString& OfWindow);
// The name the clipboard's image goes by in messages.
QString ClipboardImageName();
// The save dialog's title and its filter.
QString SaveDialogTitle();
QString SaveDialogFilter();
// The open dialog's title and its filters.
QString OpenDialogTitle();
QString OpenDialogFilter();

// The reasons a PNG file is refused, and the note on what of one was left out.
// The file ends before its structure does, in any format read.
QString CutShortReason();
// A critical chunk of Type fails its checksum.
QString DamagedChunkReason(const QString& Type);
// The state chunk is Length bytes long, more than the Max read.
QString StateChunkTooLongReason(qsizetype Length, int Max);
// There is no memory to decode the file in.
QString OutOfMemoryReason();
// The PNG library stopped with Message on a chunk of Type (any four letters when it was between
// chunks): the reason in words where it is known, else the library's own, quoted.
QString PngFailureReason(const QString& Type, const QString& Message);
// The note on a PNG opened without the ancillary chunks of DamagedTypes and, if bStateChunk,
// without its state chunk (so as a plain picture), all for checksums that do not match; empty
// when nothing was left out.
QString DamagedChunksNote(const QString& Name, const QStringList& DamagedTypes, bool bStateChunk);
