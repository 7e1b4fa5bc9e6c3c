// x11_probe: what a shell script driving a program under Xvfb cannot do with xdotool.
//   x11_probe pixel X Y      prints the screen's colour at (X, Y) as "R G B"
//   x11_probe close WINDOW   asks the window to close with a WM_DELETE_WINDOW message, as a
//                            window manager's close button does
// Without a window manager nothing else closes a Qt window so that the program leaves through its
// own message loop: xdotool's windowclose destroys the window under the program, and windowkill
// cuts its connection.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Argument Text as a number, or false.
bool Number(const char* Text, unsigned long& Value) {
    char* End = nullptr;
    Value = std::strtoul(Text, &End, 0);
    return End != Text && *End == '\0';
}

int Pixel(Display* X, unsigned long Left, unsigned long Top) {
    XImage* Shot = XGetImage(X, DefaultRootWindow(X), static_cast<int>(Left), static_cast<int>(Top),
                             1, 1, AllPlanes, ZPixmap);
    if (!Shot) {
        std::fprintf(stderr, "x11_probe: cannot read the screen at %lu, %lu\n", Left, Top);
        return 1;
    }
    const unsigned long Value = XGetPixel(Shot, 0, 0);
    XDestroyImage(Shot);
    std::printf("%lu %lu %lu\n", (Value >> 16) & 0xFF, (Value >> 8) & 0xFF, Value & 0xFF);
    return 0;
}

int Close(Display* X, Window Target) {
    XEvent Message{};
    Message.xclient.type = ClientMessage;
    Message.xclient.window = Target;
    Message.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
    Message.xclient.format = 32;
    Message.xclient.data.l[0] = static_cast<long>(XInternAtom(X, "WM_DELETE_WINDOW", False));
    Message.xclient.data.l[1] = CurrentTime;
    const Status Sent = XSendEvent(X, Target, False, NoEventMask, &Message);
    XSync(X, False);
    return Sent ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    unsigned long A = 0;
    unsigned long B = 0;
    const bool PixelCall =
        argc == 4 && std::strcmp(argv[1], "pixel") == 0 && Number(argv[2], A) && Number(argv[3], B);
    const bool CloseCall =
        argc == 3 && std::strcmp(argv[1], "close") == 0 && Number(argv[2], A) && A != 0;
    if (!PixelCall && !CloseCall) {
        std::fprintf(stderr, "usage: x11_probe pixel X Y | x11_probe close WINDOW\n");
        return 2;
    }
    Display* X = XOpenDisplay(nullptr);
    if (!X) {
        std::fprintf(stderr, "x11_probe: cannot open the display\n");
        return 1;
    }
    const int Result = PixelCall ? Pixel(X, A, B) : Close(X, static_cast<Window>(A));
    XCloseDisplay(X);
    return Result;
}
