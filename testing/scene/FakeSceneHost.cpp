/*
 * Records each call, then answers from fields the test has set. Taking a scene also replaces
 * Picture and Client, so later queries see the new state.
 */
#include "FakeSceneHost.h"

TClientArea TFakeSceneHost::TakeScene(const TOpenedScene& Scene, TClientArea Asked,
                                      TSceneSource Source) {
    Taken.push_back({Scene, Asked, Source});
    const TClientArea Ended = EndsAt.value_or(Asked);
    Picture = Scene.Picture;
    Client = Ended.Size;
    return Ended;
}

QString TFakeSceneHost::AskSaveFileName(const TFileQuestion& Question) {
    SaveQuestions.push_back(Question);
    return SaveAnswer;
}

QString TFakeSceneHost::AskOpenFileName(const TFileQuestion& Question) {
    OpenQuestions.push_back(Question);
    return OpenAnswer;
}

void TFakeSceneHost::Deliver(const std::function<void()>& Handler) {
    // Counted first, so Handler already finds its own delivery included.
    ++Deliveries;
    Handler();
}
