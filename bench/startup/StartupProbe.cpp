// Starts a program on an X display, times it to its first painted frame and reads its peak
// resident memory once it has settled.
//
//   startup_probe RUNS PROGRAM...   prints "median_ms peak_kib" over RUNS starts
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Whether any top-level window shows a pixel other than the black root at its centre.
bool FramePainted(Display* X) {
    Window Root = DefaultRootWindow(X), Parent = 0, *Children = nullptr;
    unsigned Count = 0;
    if (!XQueryTree(X, Root, &Root, &Parent, &Children, &Count)) {
        return false;
    }
    bool Painted = false;
    for (unsigned i = 0; i < Count && !Painted; ++i) {
        XWindowAttributes A;
        if (!XGetWindowAttributes(X, Children[i], &A) || A.map_state != IsViewable ||
            A.width < 100) {
            continue;
        }
        XImage* Pixel =
            XGetImage(X, Root, A.x + A.width / 2, A.y + A.height / 2, 1, 1, AllPlanes, ZPixmap);
        if (Pixel) {
            Painted = (XGetPixel(Pixel, 0, 0) & 0xFFFFFF) != 0;
            XDestroyImage(Pixel);
        }
    }
    XFree(Children);
    return Painted;
}

long PeakKib(pid_t Pid) {
    std::ifstream StatusFile("/proc/" + std::to_string(Pid) + "/status");
    for (std::string Line; std::getline(StatusFile, Line);) {
        if (Line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(Line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int Runs = std::atoi(argv[1]);
    Display* X = XOpenDisplay(nullptr);
    if (!X) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    std::vector<double> Millis;
    std::vector<long> Peaks;
    for (int Run = 0; Run < Runs; ++Run) {
        const auto Start = Clock::now();
        pid_t Pid = 0;
        if (posix_spawn(&Pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
            std::perror("posix_spawn");
            return 2;
        }
        while (!FramePainted(X)) {
            if (Clock::now() - Start > std::chrono::seconds(20)) {
                std::fprintf(stderr, "no frame within 20 s\n");
                kill(Pid, SIGKILL);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        Millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - Start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let it settle
        Peaks.push_back(PeakKib(Pid));
        kill(Pid, SIGTERM);
        waitpid(Pid, nullptr, 0);
        while (FramePainted(X)) { // the next run must start from an empty screen
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::sort(Millis.begin(), Millis.end());
    std::sort(Peaks.begin(), Peaks.end());
    std::printf("%.1f %ld\n", Millis[Millis.size() / 2], Peaks[Peaks.size() / 2]);
    XCloseDisplay(X);
    return 0;
}
