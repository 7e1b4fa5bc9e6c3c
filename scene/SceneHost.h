#pragma once

// What the scene document asks of the window that shows the scene, and the words of its asking.

#include "SceneFile.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

// A client area's size and scroll offset.
struct TClientArea {
    QSize Size;
    QPoint ScrollOffset;

    friend bool operator==(const TClientArea&, const TClientArea&) = default;
};

// Where an opened scene came from.
enum class TSceneSource {
    File,      // a file, opened by name, from the dialog or dropped
    Clipboard, // the clipboard's image, pasted
};

// What a file dialog asks, as the scene document words it.
struct TFileQuestion {
    QString Title;
    QString Folder; // the folder offered; empty: the dialog's own choice
    QString Filter;
    QString DefaultSuffix; // added by the dialog to a name typed without one; empty: none
};

// What the scene document needs of the window that shows the scene.
class TSceneHost {
public:
    virtual ~TSceneHost() = default;

    // The whole picture, as kept.
    virtual const QImage& ScenePicture() const = 0;
    // The fields a save keeps beside the picture, as they stand.
    virtual TSceneState SceneState() const = 0;
    // The client area's size now.
    virtual QSize ClientAreaSize() const = 0;
    // The largest client area the screen leaves the window, at least 1 x 1.
    virtual QSize AvailableClientSize() const = 0;
    // The smallest client area the window opens a scene at, at least 1 x 1.
    virtual QSize SmallestClientSize() const = 0;
    // Replaces the scene with Scene at the client area Asked, as one step of the history: the
    // picture, the fields (Scene's saved ones, or a fresh start's with the mode kept), the window's
    // size and scroll offset, the window placed within the screen; the step is an open or a paste
    // as Source says. Gives the client area it ended up with, as it shows.
    virtual TClientArea TakeScene(const TOpenedScene& Scene, TClientArea Asked,
                                  TSceneSource Source) = 0;
    // Shows Text in a message box and returns once it is dismissed.
    virtual void ShowMessage(const QString& Text) = 0;
    // Asks for the file a save writes; empty if the user cancelled.
    virtual QString AskSaveFileName(const TFileQuestion& Question) = 0;
    // Asks for an existing file to open; empty if the user cancelled.
    virtual QString AskOpenFileName(const TFileQuestion& Question) = 0;
    // Runs Handler as the work of one event, the window showing what escapes it.
    virtual void Deliver(const std::function<void()>& Handler) = 0;
};
