#pragma once

#include "SceneHost.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A window for the scene document that the test sets up and reads instead of a real one: its
// picture, fields and client areas are what the test gives, its dialogs answer as the test says,
// and every question, message, scene taken and event delivered is kept in order.
class TFakeSceneHost : public TSceneHost {
public:
    // What ScenePicture, SceneState, ClientAreaSize, AvailableClientSize and SmallestClientSize
    // give.
    QImage Picture;
    TSceneState State;
    QSize Client{680, 441};
    QSize Available{1900, 1000};
    QSize Smallest{1, 1};
    // Where a take ends; unset: at the client area asked.
    std::optional<TClientArea> EndsAt;
    // What the save and the open dialogs answer; empty: the user cancels.
    QString SaveAnswer;
    QString OpenAnswer;

    // A scene the document handed over, the client area it asked for and where it came from.
    struct TTaken {
        TOpenedScene Scene;
        TClientArea Asked;
        TSceneSource Source = TSceneSource::File;
    };
    std::vector<TTaken> Taken;
    std::vector<TFileQuestion> SaveQuestions;
    std::vector<TFileQuestion> OpenQuestions;
    QStringList Messages;
    int Deliveries = 0;

    const QImage& ScenePicture() const override { return Picture; }
    TSceneState SceneState() const override { return State; }
    QSize ClientAreaSize() const override { return Client; }
    QSize AvailableClientSize() const override { return Available; }
    QSize SmallestClientSize() const override { return Smallest; }
    // Kept in Taken; the picture becomes Scene's and the client area's size the one it ends at.
    TClientArea TakeScene(const TOpenedScene& Scene, TClientArea Asked,
                          TSceneSource Source) override;
    void ShowMessage(const QString& Text) override { Messages << Text; }
    QString AskSaveFileName(const TFileQuestion& Question) override;
    QString AskOpenFileName(const TFileQuestion& Question) override;
    // Counted, then run.
    void Deliver(const std::function<void()>& Handler) override;
};
