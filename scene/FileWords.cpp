/*
 * Builds the texts shown about opening and saving pictures. Reasons are clauses without a capital
 * or a full stop, and CouldNotOpen, CouldNotSave and CouldNotOpenPasted set them into whole
 * sentences. Errors of the system reach such a clause through FileReason or CreateReason and then
 * FileSystemReason, those of the PNG library through PngFailureReason. Notes on files that did
 * open are full sentences, which OpenedNotes can join with the window's. No state is kept between
 * calls.
 */
#include "FileWords.h"

#include "SceneFormats.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringList>

// Only separators change, so a name that is no path, such as "The pasted image", comes through as
// it is.
QString ShownName(const QString& Name) {
    return QDir::toNativeSeparators(Name);
}

QString CouldNotOpen(const QString& Name, const QString& Reason) {
    // Both values go in with one arg call: in chained calls a "%2" inside the file name would be
    // taken for the place of the reason.
    return QStringLiteral("Could not open \"%1\": %2.").arg(ShownName(Name), Reason);
}

QString CouldNotSave(const QString& Name, const QString& Reason) {
    return QStringLiteral("Could not save \"%1\": %2.").arg(ShownName(Name), Reason);
}

QString FileSystemReason(std::error_code Error, const QString& Otherwise) {
    // Comparing with a std::errc value matches by meaning, so an equivalent code of the system
    // category is recognised as well as a generic one.
    if (Error == std::errc::no_such_file_or_directory) {
        return QStringLiteral("there is no such file");
    }
    if (Error == std::errc::too_many_symbolic_link_levels) {
        return QStringLiteral("its path is a loop of symbolic links");
    }
    if (Error == std::errc::no_space_on_device) {
        return QStringLiteral("there is no space left on the device");
    }
    // std::errc has no name for a used-up quota, so this compares the code itself, its category
    // included. FileReason makes its codes in the same generic category.
    if (Error == std::error_code(EDQUOT, std::generic_category())) {
        return QStringLiteral("the disk quota is used up");
    }
    return Otherwise;
}

// Errno must be read straight after the failing call, since a later call may overwrite it. With 0
// no case matches, and Qt's own text is given.
QString FileReason(const QFileDevice& File, int Errno) {
    return FileSystemReason(std::error_code(Errno, std::generic_category()), File.errorString());
}

QString CreateReason(const QString& FileName, const QFileDevice& File, int Errno) {
    // The folder is looked at only now, after the failure. For "scenes/a.png" it is "scenes"; for
    // a bare "a.png" it is ".", the current folder, so the reason normally comes from Errno.
    const QString Folder = QFileInfo(FileName).path();
    if (!QFileInfo::exists(Folder)) {
        return MissingFolderReason(Folder);
    }
    return FileReason(File, Errno);
}

QString FolderReason() {
    return QStringLiteral("it is a folder");
}

QString NotPlainFileReason() {
    return QStringLiteral("it is not a plain file");
}

QString TooLargeFileReason() {
    return QStringLiteral("the file is larger than any picture gridpath opens");
}

QString MissingFolderReason(const QString& Folder) {
    return QStringLiteral("the folder \"%1\" does not exist").arg(ShownName(Folder));
}

// Needs at least two names to read well: from A, B and C with Last "or", the first two are joined
// as "A, B" and " or C" follows.
QString FormatNamesText(const QString& Last) {
    const QStringList Names = SceneFormatNames();
    return Names.first(Names.size() - 1).join(QStringLiteral(", ")) + QLatin1Char(' ') + Last +
           QLatin1Char(' ') + Names.last();
}

QString NotAReadFormatReason() {
    return QStringLiteral("it is not a picture that gridpath reads (%1)")
        .arg(FormatNamesText(QStringLiteral("or")));
}

QString UndecodableReason() {
    return QStringLiteral("the picture cannot be decoded");
}

QString NoPictureReason() {
    return QStringLiteral("there is no picture");
}

// Speaks of the picture's pixels, where TooLargeFileReason speaks of the file.
QString TooLargeReason(QSize Size, QSize Max) {
    return QStringLiteral("the picture is %1 x %2 pixels, and gridpath opens pictures of up to "
                          "%3 x %4")
        .arg(Size.width())
        .arg(Size.height())
        .arg(Max.width())
        .arg(Max.height());
}

QString FirstOfPictures(const QString& Name, int Count) {
    return QStringLiteral("\"%1\" holds %2 pictures; the first was opened.")
        .arg(ShownName(Name))
        .arg(Count);
}

// Each arg fills the lowest-numbered place left, so the calls must keep the order of %1 to %8:
// saved size, saved scroll, then the size and scroll in effect. The text begins in lower case to
// follow "opened, but" in OpenedNotes.
QString SavedAreaNotTaken(QSize SavedClient, QPoint SavedScroll, QSize Client, QPoint Scroll) {
    return QStringLiteral("the window cannot take the saved window size of %1 x %2 pixels "
                          "scrolled to (%3, %4) here; its drawing field shows %5 x %6 scrolled "
                          "to (%7, %8), so searches may differ from those on the saved scene.")
        .arg(SavedClient.width())
        .arg(SavedClient.height())
        .arg(SavedScroll.x())
        .arg(SavedScroll.y())
        .arg(Client.width())
        .arg(Client.height())
        .arg(Scroll.x())
        .arg(Scroll.y());
}

QString OpenedNotes(const QString& Name, const QString& OfScene, const QString& OfWindow) {
    QStringList Said;
    if (!OfScene.isEmpty()) {
        Said << OfScene;
    }
    if (!OfWindow.isEmpty()) {
        // OfWindow continues this sentence and so must bring its own full stop; OfScene stands
        // alone and is added unchanged.
        Said << QStringLiteral("\"%1\" opened, but %2").arg(ShownName(Name), OfWindow);
    }
    // The blank line appears only between two notes; an empty list joins to an empty text.
    return Said.join(QStringLiteral("\n\n"));
}

QString CouldNotOpenPasted(const QString& Reason) {
    return QStringLiteral("Could not open the pasted image: %1.").arg(Reason);
}

QString ClipboardImageName() {
    return QStringLiteral("The pasted image");
}

QString SaveDialogTitle() {
    return QStringLiteral("Save scene");
}

QString SaveDialogFilter() {
    return QStringLiteral("PNG images (*.png)");
}

QString OpenDialogTitle() {
    return QStringLiteral("Open scene or image");
}

// Qt splits filters at ";;" and the patterns in brackets at spaces, hence the join by a space.
QString OpenDialogFilter() {
    return QStringLiteral("Images (%1);;All files (*)")
        .arg(SceneFormatPatterns().join(QLatin1Char(' ')));
}

QString FileArgumentText() {
    return QStringLiteral("A scene saved with Ctrl+S, or a %1 image, to open as the picture.")
        .arg(FormatNamesText(QStringLiteral("or")));
}

QString CutShortReason() {
    return QStringLiteral("the file is cut short");
}

QString DamagedChunkReason(const QString& Type) {
    return QStringLiteral("the file is damaged (its %1 chunk fails its check)").arg(Type);
}

QString StateChunkTooLongReason(qsizetype Length, int Max) {
    return QStringLiteral("its gridpath fields take %1 bytes, and gridpath reads fields of up to "
                          "%2 bytes")
        .arg(Length)
        .arg(Max);
}

QString OutOfMemoryReason() {
    return QStringLiteral("there is not enough memory to decode it");
}

// The order of the tests matters: a checksum or memory failure is told by Message whatever the
// chunk, so a checksum error in IDAT is reported as a damaged chunk, not as damaged image data.
// Only then does Type decide.
QString PngFailureReason(const QString& Type, const QString& Message) {
    if (Message.endsWith(QLatin1String("CRC error"))) {
        return DamagedChunkReason(Type);
    }
    if (Message.contains(QLatin1String("memory"), Qt::CaseInsensitive)) {
        return OutOfMemoryReason();
    }
    const auto Undecodable = [](const QString& What) {
        return QStringLiteral("the picture cannot be decoded (%1)").arg(What);
    };
    if (Type == QLatin1String("IDAT")) {
        return Undecodable(QStringLiteral("its image data is damaged"));
    }
    if (Type == QLatin1String("IHDR")) {
        return Undecodable(QStringLiteral("its header is not valid"));
    }
    if (Type == QLatin1String("IEND") && Message.contains(QLatin1String("image data"))) {
        return Undecodable(QStringLiteral("its image data ends before its last row"));
    }
    // Reached by types without a wording of their own: PLTE gives "its PLTE chunk is not valid",
    // as does IEND when Message does not mention image data. A Type of another length, or not
    // starting with a letter, falls through to the library's words.
    if (Type.size() == 4 && Type.at(0).isLetter()) {
        return Undecodable(QStringLiteral("its %1 chunk is not valid").arg(Type));
    }
    return Undecodable(QStringLiteral("the PNG library reports \"%1\"").arg(Message));
}

// The two sentences are independent, and either, both or neither may appear. The state chunk is
// told by bStateChunk alone; listed in DamagedTypes too, it would be reported twice.
QString DamagedChunksNote(const QString& Name, const QStringList& DamagedTypes, bool bStateChunk) {
    QStringList Said;
    if (bStateChunk) {
        Said << QStringLiteral("\"%1\" opened as a plain picture: its gridpath fields (the start, "
                               "the end, the brush and the window size) are damaged.")
                    .arg(ShownName(Name));
    }
    if (!DamagedTypes.isEmpty()) {
        // One type gives "chunk" and "fails"; two, such as tEXt and gAMA, give "tEXt, gAMA chunks"
        // and "fail".
        Said << QStringLiteral("\"%1\" opened without its %2 %3, which %4 its check.")
                    .arg(ShownName(Name), DamagedTypes.join(QStringLiteral(", ")),
                         DamagedTypes.size() == 1 ? QStringLiteral("chunk")
                                                  : QStringLiteral("chunks"),
                         DamagedTypes.size() == 1 ? QStringLiteral("fails")
                                                  : QStringLiteral("fail"));
    }
    return Said.join(u' ');
}
