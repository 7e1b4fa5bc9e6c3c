// close_window WINDOW: asks the X client that owns WINDOW to close it, as a window manager's
// close button does (WM_DELETE_WINDOW), on the display that DISPLAY names. xdotool can only
// destroy a window or kill its client, which a program does not take as the user closing it.
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window WINDOW\n");
        return 2;
    }
    Display* X = XOpenDisplay(nullptr);
    if (!X) {
        std::fprintf(stderr, "close_window: cannot open the display\n");
        return 1;
    }
    XEvent Event{};
    Event.xclient.type = ClientMessage;
    Event.xclient.window = std::strtoul(argv[1], nullptr, 0);
    Event.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
    Event.xclient.format = 32;
    Event.xclient.data.l[0] = static_cast<long>(XInternAtom(X, "WM_DELETE_WINDOW", False));
    Event.xclient.data.l[1] = CurrentTime;
    const Status Sent = XSendEvent(X, Event.xclient.window, False, NoEventMask, &Event);
    XSync(X, False);
    XCloseDisplay(X);
    return Sent ? 0 : 1;
}
