#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <cstdint>

// Holds a window system's request to close a window while a modal box blocks the window, and
// closes the window once the box is gone. Qt drops such a request on X11 (the window is blocked,
// so its close event is never sent) and delivers it at once on Wayland (closing the window under
// the box); either way a user who closed the window while a message showed had the program run
// on after dismissing it, or lost the message. The window's own close then runs as ever: closing
// the main window ends the program.
class TBlockedCloses : public QObject, public QAbstractNativeEventFilter {
public:
    // Watches the application's windows, which must exist.
    TBlockedCloses();
    ~TBlockedCloses() override;
    TBlockedCloses(const TBlockedCloses&) = delete;
    TBlockedCloses& operator=(const TBlockedCloses&) = delete;

    // Follows which windows are blocked; holds a close event sent to a blocked window (as Qt's
    // Wayland platform sends it), and closes a window with a held request once it is unblocked.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Holds an X11 request to close a blocked window (WM_DELETE_WINDOW), which Qt would drop.
    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr* Result) override;

private:
    // Whether Window is blocked by a modal window, as its last blocked or unblocked event said.
    bool bBlocked(const QWindow* Window) const;
    // Keeps the request to close Window until it is unblocked.
    void Hold(QWindow* Window);

    QList<QPointer<QWindow>> Blocked;
    QList<QPointer<QWindow>> Held;
    // The X11 atoms of the close request; 0 where the platform is not X11.
    std::uint32_t WmProtocols = 0;
    std::uint32_t WmDeleteWindow = 0;
};
