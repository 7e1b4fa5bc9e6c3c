/*
 * Puts off closing a window while a modal box blocks it. Close requests come in by two routes,
 * Qt's close events and, on X11, the window manager's client messages. Both look the window up in
 * Blocked and note it in Held, and the later WindowUnblocked event queues the real close.
 */
#include "BlockedCloses.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <algorithm>

#ifdef GRIDPATH_X11_CLOSE
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace {

#ifdef GRIDPATH_X11_CLOSE
// Waits for the server's answer; a failed request gives 0, which nativeEventFilter takes as a
// reason to leave messages alone.
std::uint32_t Atom(xcb_connection_t* Connection, const char* Name) {
    const xcb_intern_atom_cookie_t Cookie =
        xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(std::strlen(Name)), Name);
    // xcb's replies are malloc'ed for the caller to free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> Reply(
        xcb_intern_atom_reply(Connection, Cookie, nullptr), &std::free);
    return Reply ? Reply->atom : 0;
}
#endif

} // namespace

// Needs an existing application object, since the filters are installed on it.
TBlockedCloses::TBlockedCloses() {
    QCoreApplication::instance()->installEventFilter(this);
#ifdef GRIDPATH_X11_CLOSE
    // Other platforms (offscreen) may answer for X11 too, without a connection.
    const auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && X11 && X11->connection()) {
        WmProtocols = Atom(X11->connection(), "WM_PROTOCOLS");
        WmDeleteWindow = Atom(X11->connection(), "WM_DELETE_WINDOW");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
#endif
}

TBlockedCloses::~TBlockedCloses() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TBlockedCloses::bBlocked(const QWindow* Window) const {
    return std::find(Blocked.begin(), Blocked.end(), Window) != Blocked.end();
}

void TBlockedCloses::Hold(QWindow* Window) {
    if (std::find(Held.begin(), Held.end(), Window) == Held.end()) {
        Held.append(Window);
    }
}

bool TBlockedCloses::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::WindowBlocked && Type != QEvent::WindowUnblocked && Type != QEvent::Close) {
        return false; // the common case, before any cast
    }
    auto* Window = qobject_cast<QWindow*>(Watched);
    if (!Window) {
        return false; // a widget's own copy of the event, or a widget closed by the program
    }
    switch (Type) {
    case QEvent::WindowBlocked:
        if (!bBlocked(Window)) {
            Blocked.append(Window);
        }
        break;
    case QEvent::WindowUnblocked:
        // Leaves Blocked before the close runs, or eventFilter would hold that close again. If
        // another box blocks the window in the meantime, the close is held anew.
        Blocked.removeAll(Window);
        Blocked.removeAll(nullptr);
        // Window is also the context object, so the queued call is dropped if the window is
        // destroyed first.
        if (Held.removeAll(Window) > 0) {
            // Queued, so that the box's own return runs first.
            QMetaObject::invokeMethod(
                Window, [Window] { Window->close(); }, Qt::QueuedConnection);
        }
        Held.removeAll(nullptr);
        break;
    case QEvent::Close:
        if (bBlocked(Window)) {
            Hold(Window);
            Event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

bool TBlockedCloses::nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) {
#ifdef GRIDPATH_X11_CLOSE
    if (EventType != "xcb_generic_event_t" || WmDeleteWindow == 0) {
        return false;
    }
    const auto* Generic = static_cast<const xcb_generic_event_t*>(Message);
    // The mask strips the bit that marks events sent by another client: 161 & 0x7f gives 33,
    // XCB_CLIENT_MESSAGE.
    if ((Generic->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* Client = static_cast<const xcb_client_message_event_t*>(Message);
    // Format 32 makes data32 the valid view of the data; other WM_PROTOCOLS messages go on to Qt.
    if (Client->type != WmProtocols || Client->format != 32 ||
        Client->data.data32[0] != WmDeleteWindow) {
        return false;
    }
    for (QWindow* Window : QGuiApplication::topLevelWindows()) {
        // handle() is tested first because winId() would create a native window for one that has
        // none. A window that isn't blocked falls through, and Qt handles its close as usual.
        if (Window->handle() && Window->winId() == Client->window && bBlocked(Window)) {
            Hold(Window);
            return true;
        }
    }
#else
    Q_UNUSED(EventType);
    Q_UNUSED(Message);
#endif
    return false;
}
