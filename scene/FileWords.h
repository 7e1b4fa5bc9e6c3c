#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <system_error>

class QFileDevice;

// Everything the program says about files and images: the messages' frames and notes, the file
// dialogs' titles and filters, and the name a pasted image goes by.

// Name as a message shows it: a file's path with the platform's separators.
QString ShownName(const QString& Name);
// Why Name could not be opened, Reason a clause without its full stop.
QString CouldNotOpen(const QString& Name, const QString& Reason);
// Why Name could not be written, Reason a clause without its full stop.
QString CouldNotSave(const QString& Name, const QString& Reason);
// What a file system's error says of a file, as a reason: a missing file, a loop of symbolic
// links, a full disk or quota in words; any other error as Otherwise, the system's own text.
QString FileSystemReason(std::error_code Error, const QString& Otherwise);
// Why the last call on File failed, Errno standing for the system's reason: Qt keeps only its
// text, which says "Unknown error" for some and is the system's English for others.
QString FileReason(const QFileDevice& File, int Errno);
// Why File, to be written as FileName, could not be made: the system speaks of a missing file,
// though what is missing is the folder it goes into.
QString CreateReason(const QString& FileName, const QFileDevice& File, int Errno);
// The reasons the file checks give before anything is read: a folder, a pipe or device, a file
// larger than any picture opened.
QString FolderReason();
QString NotPlainFileReason();
QString TooLargeFileReason();
// The reason a save cannot make its file: the folder Folder it goes into does not exist.
QString MissingFolderReason(const QString& Folder);
// The formats the loader reads, named in order and the last joined by Last ("or", "and"):
// "PNG, JPEG, ... PGM or PPM".
QString FormatNamesText(const QString& Last);
// The reason a file of any other format, or no picture at all, is refused: names the formats.
QString NotAReadFormatReason();
// The reason a picture the decoder gave up on is refused; the decoder's own words are not the
// user's.
QString UndecodableReason();
// The reason a save finds no picture to write.
QString NoPictureReason();
// The reason a picture of Size is refused: it exceeds Max.
QString TooLargeReason(QSize Size, QSize Max);
// The note on an animation of Count pictures, of which the first was opened.
QString FirstOfPictures(const QString& Name, int Count);
// The window's note on a scene it could not open at its saved window size and offset, naming
// what it opened at instead: what shows of the drawing field.
QString SavedAreaNotTaken(QSize SavedClient, QPoint SavedScroll, QSize Client, QPoint Scroll);
// What the user is told of an opened file or image: the note of its own and the window's, each
// if not empty, in one text; empty when there is neither.
QString OpenedNotes(const QString& Name, const QString& OfScene, const QString& OfWindow);
// Why the pasted image could not be opened, Reason a clause without its full stop.
QString CouldNotOpenPasted(const QString& Reason);
// The name the pasted image goes by in the notes on it.
QString ClipboardImageName();
// The save dialog's title and its filter.
QString SaveDialogTitle();
QString SaveDialogFilter();
// The open dialog's title and its filters: the formats read, then every file.
QString OpenDialogTitle();
QString OpenDialogFilter();
// The command line's description of its FILE argument, for --help.
QString FileArgumentText();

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
