#pragma once

#include "ClickRecorder.h"
#include "SearchReplay.h"

#include <QObject>
#include <memory>

// The replay of the last recorded click, one for every window that shows it: made when one of
// them first needs it, moved by any of them, and each change told to all, so that they always
// show the same step of the same click.
class TSharedReplay final : public QObject {
    Q_OBJECT

public:
    // Replays the clicks Recorder records; Recorder must outlive this object.
    explicit TSharedReplay(TClickRecorder& Recorder);
    ~TSharedReplay() override;

    // The replay of the last click, made now at step 0 if the recorder holds a click not taken
    // yet; null before any search.
    TSearchReplay* Load();
    // Forgets the replay, so that its picture goes now; the next Load makes the next click's.
    void Drop();
    // The replay, or null before any search and after Drop.
    TSearchReplay* Replay() const { return Current.get(); }
    // Moves the replay to Step and tells every window.
    void Seek(long long Step);
    // Whether the picture was last opened holding marks of a search this replay cannot show
    // (one made before it was saved or copied); set as each picture is taken, and told to every
    // window.
    void SetOpenedMarks(bool bHeld);
    bool bOpenedMarks() const { return bMarksOpened; }

signals:
    // The replay is about to go: nothing may hold on to its picture or lists after this.
    void Leaving();
    // A new replay stands at step 0.
    void Loaded();
    // The replay moved to another step.
    void Moved();
    // Whether the opened picture holds a search's marks changed.
    void OpenedMarksChanged();

private:
    TClickRecorder& Recorder;
    std::unique_ptr<TSearchReplay> Current;
    bool bMarksOpened = false;
};
