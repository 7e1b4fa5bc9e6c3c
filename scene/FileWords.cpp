#include "FileWords.h"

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
    return QStringLiteral("the window cannot take the saved client area of %1 x %2 pixels "
                          "scrolled to (%3, %4) here; it opened at %5 x %6 scrolled to "
                          "(%7, %8), so searches may differ from those on the saved scene.")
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

QString ClipboardImageName() {
    return QStringLiteral("The clipboard's image");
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
    return QStringLiteral("Images (*.png *.bmp *.gif *.jpg *.jpeg *.ppm *.pgm *.pbm);;"
                          "All files (*)");
}
