#pragma once

#include "SceneFile.h"
#include "SceneHost.h"

#include <QObject>
#include <QString>
#include <variant>

class QMimeData;

// The scene as a document: opening, saving, pasting, copying and dropping it, the folder the
// dialogs last worked in, the client area an opened scene asks of the window, and what the user
// is told. The window is reached only through Host.
class TSceneDocument {
public:
    explicit TSceneDocument(TSceneHost& Host)
        : Host(Host) {}

    // Puts the whole picture, as kept, on the clipboard as an image.
    void CopyPicture();
    // Opens the clipboard's image as a plain picture, as Open does; nothing without one.
    void PastePicture();
    // Asks for a PNG file name in the folder last used and saves the scene there. A failure is
    // shown with the file's name and the reason, and changes nothing.
    void SaveScene();
    // Asks for an image file in the folder last used and opens it (OpenFile).
    void OpenScene();
    // Opens FileName in place of the scene (ReplaceScene); a file that cannot be opened is shown
    // in a message naming it and what is wrong, and changes nothing. Whether it opened.
    bool OpenFile(const QString& FileName);
    // Every open and paste ends here: Scene replaces the scene. With a saved state, at its client
    // size, bounded by the screen and by the window's smallest, and scroll offset; without, at the
    // client area grown to the picture where the screen allows (never shrunk) and scroll offset 0.
    // Gives what the user must be told when the window could not take the saved size or offset (the
    // size and offset it shows instead), else an empty text. Source says where Scene came from.
    QString ReplaceScene(const TOpenedScene& Scene, TSceneSource Source = TSceneSource::File);
    // Whether a drag carrying Data may be dropped.
    static bool bTakesDrag(const QMimeData* Data) { return !DroppedFile(Data).isEmpty(); }
    // Opens the file Data carries once the drop is over, so that the drag's source is not kept
    // waiting on a message box; whether Data carried one.
    bool Drop(const QMimeData* Data);
    // The folder the file dialogs last worked in during this run; empty before the first.
    const QString& LastFolder() const { return Folder; }

private:
    // The one local file a drag carries, or empty.
    static QString DroppedFile(const QMimeData* Data);
    // An opened file or image, Name in messages: a refusal is shown and changes nothing, a scene
    // replaces the current one and what is worth saying of it is shown.
    bool TakeOpened(const std::variant<TOpenedScene, TSceneError>& Opened, const QString& Name,
                    TSceneSource Source);

    TSceneHost& Host;
    QString Folder;
    // The receiver of the opens a drop leaves for later: gone with the document, they never run.
    QObject PendingOpens;
};
