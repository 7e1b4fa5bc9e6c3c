/*
 * Carries scenes between files, the clipboard, drags and the window. Opened files and pasted
 * images alike arrive as either a scene or an error: TakeOpened shows the error, or passes the
 * scene to ReplaceScene, which settles the client area with Host. Folder changes only once a name
 * is chosen in a dialog, so dropped and pasted scenes leave it alone.
 */
#include "SceneDocument.h"

#include "FileWords.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

void TSceneDocument::CopyPicture() {
    QGuiApplication::clipboard()->setImage(Host.ScenePicture());
}

void TSceneDocument::PastePicture() {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    if (!Data || !Data->hasImage()) {
        return;
    }
    // An image can be on offer and still fail to convert, so the result is checked as well.
    const QImage Image = QGuiApplication::clipboard()->image();
    if (Image.isNull()) {
        return;
    }
    const QString Name = ClipboardImageName();
    TakeOpened(PlainScene(Image), Name, TSceneSource::Clipboard);
}

void TSceneDocument::SaveScene() {
    const QString Chosen = Host.AskSaveFileName(
        {SaveDialogTitle(), Folder, SaveDialogFilter(), QLatin1String(SceneSuffix)});
    if (Chosen.isEmpty()) {
        return;
    }
    const QString FileName = WithPngSuffix(Chosen);
    // Set before the write, so the folder is remembered even if saving fails.
    Folder = QFileInfo(FileName).absolutePath();
    if (const auto Error = SaveSceneFile(FileName, Host.ScenePicture(), Host.SceneState())) {
        Host.ShowMessage(Error->Message);
    }
}

void TSceneDocument::OpenScene() {
    const QString FileName =
        Host.AskOpenFileName({OpenDialogTitle(), Folder, OpenDialogFilter(), {}});
    if (FileName.isEmpty()) {
        return;
    }
    Folder = QFileInfo(FileName).absolutePath();
    OpenFile(FileName);
}

bool TSceneDocument::OpenFile(const QString& FileName) {
    return TakeOpened(OpenSceneFile(FileName), FileName, TSceneSource::File);
}

bool TSceneDocument::TakeOpened(const std::variant<TOpenedScene, TSceneError>& Opened,
                                const QString& Name, TSceneSource Source) {
    if (const auto* Error = std::get_if<TSceneError>(&Opened)) {
        Host.ShowMessage(Error->Message);
        return false;
    }
    const auto& Scene = std::get<TOpenedScene>(Opened);
    // ReplaceScene runs while the arguments are evaluated, so the new scene is in place before the
    // message appears.
    if (const QString Said = OpenedNotes(Name, Scene.Note, ReplaceScene(Scene, Source));
        !Said.isEmpty()) {
        Host.ShowMessage(Said);
    }
    return true;
}

QString TSceneDocument::ReplaceScene(const TOpenedScene& Scene, TSceneSource Source) {
    const QSize Available = Host.AvailableClientSize();
    // With a client area of 640x480, a 1000x300 picture and 800x600 available, this asks for
    // 800x480.
    TClientArea Asked{Host.ClientAreaSize().expandedTo(Scene.Picture.size().boundedTo(Available)),
                      {}};
    if (Scene.State) {
        // The smallest size is itself cut to Available, so the result never exceeds the screen's
        // room.
        Asked = {Scene.State->ClientSize.boundedTo(Available).expandedTo(
                     Host.SmallestClientSize().boundedTo(Available)),
                 Scene.State->ScrollOffset};
    }
    const TClientArea Taken = Host.TakeScene(Scene, Asked, Source);
    // Compared with the saved values, not with Asked, so a size trimmed above is reported too.
    if (Scene.State && Taken != TClientArea{Scene.State->ClientSize, Scene.State->ScrollOffset}) {
        return SavedAreaNotTaken(Scene.State->ClientSize, Scene.State->ScrollOffset, Taken.Size,
                                 Taken.ScrollOffset);
    }
    return {};
}

QString TSceneDocument::DroppedFile(const QMimeData* Data) {
    // The count is checked before front(), which needs a non-empty list.
    if (!Data || !Data->hasUrls() || Data->urls().size() != 1 ||
        !Data->urls().front().isLocalFile()) {
        return {};
    }
    return Data->urls().front().toLocalFile();
}

bool TSceneDocument::Drop(const QMimeData* Data) {
    const QString FileName = DroppedFile(Data);
    if (FileName.isEmpty()) {
        return false;
    }
    // The name is captured by value because Drop has returned by the time this runs.
    QTimer::singleShot(0, &PendingOpens, [this, FileName] {
        Host.Deliver([this, FileName] { OpenFile(FileName); });
    });
    return true;
}
