#pragma once

#include "ClickRecorder.h"
#include "FormLayout.h"
#include "PathSearch.h"
#include "RasterCanvas.h"
#include "SceneDocument.h"
#include "SceneFile.h"
#include "SceneHost.h"
#include "SearchReplay.h"

#include <QPoint>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

// Where the markers go before the search, in client pixels at the scroll offset, as clicks in the
// start and end modes place them; a marker not given stays where the scene has it.
struct TMarkerPlaces {
    std::optional<QPoint> Start;
    std::optional<QPoint> End;
};

// One scene opened and searched as the window opens and searches it, without a window: the
// picture, the fields and the lists after the search, and the click's replay.
class TLessonScene final : private TSceneHost {
public:
    TLessonScene() = default;
    TLessonScene(const TLessonScene&) = delete;
    TLessonScene& operator=(const TLessonScene&) = delete;

    // The picture after the search.
    const TRasterCanvas& Surface() const { return Canvas; }
    // The fields a save keeps beside the picture, as they stand.
    TSceneState SceneState() const override;
    // The search, its lists as the click left them.
    const TPathSearch& Search() const { return Searcher; }
    // The click, step by step, made on first asking: making it runs the search through once more.
    // Only after Run.
    TSearchReplay& Replay();
    // What the user is told of the opened file (an animation's first picture, say); else empty.
    const QString& Note() const { return Said; }

    // Opens Scene, named Name, as Ctrl+O opens it at the window's opening size on a screen that
    // leaves every size, places the markers Places gives, start first, then runs the search as
    // "Search" runs it, keeping its record for the replay. Scene's picture is let go before the
    // search, so that the search's first mark does not copy the picture it shares.
    void Run(TOpenedScene Scene, const QString& Name, const TMarkerPlaces& Places);

private:
    const QImage& ScenePicture() const override { return Canvas.Picture(); }
    QSize ClientAreaSize() const override { return Canvas.ClientSize(); }
    QSize AvailableClientSize() const override;
    QSize SmallestClientSize() const override { return {1, 1}; }
    TClientArea TakeScene(const TOpenedScene& Scene, TClientArea Asked,
                          TSceneSource Source) override;
    // Nothing asks here: there is no one to answer.
    void ShowMessage(const QString& Text) override { Said = Text; }
    QString AskSaveFileName(const TFileQuestion&) override { return {}; }
    QString AskOpenFileName(const TFileQuestion&) override { return {}; }
    void Deliver(const std::function<void()>& Handler) override { Handler(); }

    TRasterCanvas Canvas{FormLayout::ClientSize};
    TPathSearch Searcher{Canvas};
    // A fresh window's mode; a saved scene's own replaces it.
    int ModeIndex = FormLayout::StartPointer;
    TClickRecorder Recorder;
    std::unique_ptr<TSearchReplay> Click;
    QString Said;
    TSceneDocument Document{*this};
};

// Opens FileName as Ctrl+O does and searches it (TLessonScene::Run); a file that cannot be opened
// gives the message that names it and says why.
std::variant<std::unique_ptr<TLessonScene>, TSceneError>
SearchSceneFile(const QString& FileName, const TMarkerPlaces& Places);
