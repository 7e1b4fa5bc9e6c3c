#include "FileWords.h"

#include "SceneFormats.h"

#include <QDir>
#include <QStringList>

QString ShownName(const QString& Name) {
    return QDir::toNativeSeparators(Name);
}

QString CouldNotOpen(const QString& Name, const QString& Reason) {
    return QStringLiteral("Could not open \"%1\": %2.").arg(ShownName(Name), Reason);
}

QString CouldNotSave(const QString& Name, const QString& Reason) {
    return QStringLiteral("Could not save \"%1\": %2.").arg(ShownName(Name), Reason);
}

QString FileSystemReason(std::error_code Error, const QString& Otherwise) {
    if (Error == std::errc::no_such_file_or_directory) {
        return QStringLiteral("there is no such file");
    }
    if (Error == std::errc::too_many_symbolic_link_levels) {
        return QStringLiteral("its path is a loop of symbolic links");
    }
    if (Error == std::errc::no_space_on_device) {
        return QStringLiteral("there is no space left on the device");
    }
    if (Error == std::error_code(EDQUOT, std::generic_category())) {
        return QStringLiteral("the disk quota is used up");
    }
    return Otherwise;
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
        Said << QStringLiteral("\"%1\" opened, but %2").arg(ShownName(Name), OfWindow);
    }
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

QString OpenDialogFilter() {
    return QStringLiteral("Images (%1);;All files (*)")
        .arg(SceneFormatPatterns().join(QLatin1Char(' ')));
}

QString FileArgumentText() {
    return QStringLiteral("A scene saved with Ctrl+S, or a %1 image, to open as the picture.")
        .arg(FormatNamesText(QStringLiteral("or")));
}
