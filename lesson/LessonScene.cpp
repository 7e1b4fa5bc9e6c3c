/*
 * Searches a scene file with no window: SearchSceneFile opens it, and Run hands the scene to
 * Document, whose host this object is, so that the picture and fields arrive through TakeScene.
 * Markers are then placed on that picture and Recorder runs the search, from whose record Replay
 * builds the steps when first asked.
 */
#include "LessonScene.h"

#include "FileWords.h"
#include "Marks.h"
#include "SceneSurface.h"

TSceneState TLessonScene::SceneState() const {
    return {{Searcher.ptStart, Searcher.ptEnd, Canvas.Brush.Color},
            ModeIndex,
            Canvas.ClientSize(),
            Canvas.ScrollOffset()};
}

// No screen bounds the size: a saved size is taken whole, a plain picture grows the client area
// to its own size.
QSize TLessonScene::AvailableClientSize() const {
    return {MaxSceneWidth, MaxSceneHeight};
}

TClientArea TLessonScene::TakeScene(const TOpenedScene& Scene, TClientArea Asked,
                                    TSceneSource /*Source*/) {
    Canvas = OpenedSurface(Scene, Asked);
    Searcher.ptStart = Scene.State ? Scene.State->ptStart : TPoint{};
    Searcher.ptEnd = Scene.State ? Scene.State->ptEnd : TPoint{};
    // A picture without saved state puts both markers at the default point above and leaves the
    // mode as it was.
    if (Scene.State) {
        ModeIndex = Scene.State->ModeIndex;
    }
    return Asked;
}

void TLessonScene::Run(TOpenedScene Scene, const QString& Name, const TMarkerPlaces& Places) {
    Said = OpenedNotes(Name, Scene.Note, Document.ReplaceScene(Scene));
    Scene.Picture = QImage();
    if (Places.Start) {
        Searcher.ptStart = PlaceMarker(Canvas, Places.Start->x(), Places.Start->y(), clBlack);
    }
    if (Places.End) {
        Searcher.ptEnd = PlaceMarker(Canvas, Places.End->x(), Places.End->y(), clYellow);
    }
    Recorder.Click(Canvas, Searcher);
}

TSearchReplay& TLessonScene::Replay() {
    if (!Click) {
        // Needs the record that Run left in Recorder; later calls give the same object, still at
        // the step its last user sought.
        Click = std::make_unique<TSearchReplay>(*Recorder.Take());
    }
    return *Click;
}

std::variant<std::unique_ptr<TLessonScene>, TSceneError>
SearchSceneFile(const QString& FileName, const TMarkerPlaces& Places) {
    auto Opened = OpenSceneFile(FileName);
    if (auto* Error = std::get_if<TSceneError>(&Opened)) {
        return std::move(*Error);
    }
    auto Scene = std::make_unique<TLessonScene>();
    Scene->Run(std::get<TOpenedScene>(std::move(Opened)), FileName, Places);
    return Scene;
}
