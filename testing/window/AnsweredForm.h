#pragma once

#include "Unit1.h"

#include <QString>
#include <QStringList>

// The main window with its file dialogs and message boxes answered by the test instead of the
// user: nothing blocks, and the test reads what the window asked and said. Header-only, like the
// other window helpers the offscreen tests share.
class TAnsweredForm : public TForm1 {
public:
    // What the save and the open dialogs answer; empty: the user cancels.
    QString SaveAnswer;
    QString OpenAnswer;
    // The folders the dialogs offered, in order.
    QStringList SaveFolders;
    QStringList OpenFolders;
    // The messages shown, in order.
    QStringList Messages;

protected:
    void ShowMessage(const QString& Text) override { Messages << Text; }
    QString AskSaveFileName(const TFileQuestion& Question) override {
        SaveFolders << Question.Folder;
        return SaveAnswer;
    }
    QString AskOpenFileName(const TFileQuestion& Question) override {
        OpenFolders << Question.Folder;
        return OpenAnswer;
    }
};
