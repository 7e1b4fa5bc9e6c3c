// virtual_pointer: a pointer for a Wayland compositor that has no input devices, driven from
// standard input through the compositor's virtual-pointer protocol.
//   virtual_pointer WIDTH HEIGHT
// reads one command a line and answers each with "ok" once the compositor has handled it:
//   move X Y    puts the pointer at (X, Y) of the WIDTH x HEIGHT output layout
//   press       presses the left button
//   release     releases it
// The pointer lives as long as the process, so a button stays held between commands, as a drag
// needs; each command run as a process of its own would unplug the device in between.
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <linux/input-event-codes.h>
#include <sstream>
#include <string>
#include <wayland-client.h>

namespace {

struct TGlobals {
    wl_seat* Seat = nullptr;
    zwlr_virtual_pointer_manager_v1* Manager = nullptr;
};

void Announced(void* Data, wl_registry* Registry, uint32_t Name, const char* Interface,
               uint32_t /*Version*/) {
    auto* Globals = static_cast<TGlobals*>(Data);
    if (std::strcmp(Interface, wl_seat_interface.name) == 0 && !Globals->Seat) {
        Globals->Seat =
            static_cast<wl_seat*>(wl_registry_bind(Registry, Name, &wl_seat_interface, 1));
    } else if (std::strcmp(Interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        Globals->Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(Registry, Name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
}

void Removed(void* /*Data*/, wl_registry* /*Registry*/, uint32_t /*Name*/) {}

const wl_registry_listener RegistryListener = {Announced, Removed};

// Milliseconds on a steady clock, the time stamp the protocol asks for.
uint32_t Now() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: virtual_pointer WIDTH HEIGHT\n");
        return 2;
    }
    const auto Width = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto Height = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    wl_display* Display = wl_display_connect(nullptr);
    if (!Display) {
        std::fprintf(stderr, "virtual_pointer: cannot connect to the Wayland display\n");
        return 1;
    }
    TGlobals Globals;
    wl_registry* Registry = wl_display_get_registry(Display);
    wl_registry_add_listener(Registry, &RegistryListener, &Globals);
    wl_display_roundtrip(Display);
    if (!Globals.Manager) {
        std::fprintf(stderr, "virtual_pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* Pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(Globals.Manager, Globals.Seat);
    wl_display_roundtrip(Display);
    std::cout << "ok" << std::endl;

    std::string Line;
    while (std::getline(std::cin, Line)) {
        std::istringstream Words(Line);
        std::string Command;
        Words >> Command;
        if (Command == "move") {
            uint32_t X = 0;
            uint32_t Y = 0;
            if (!(Words >> X >> Y) || X >= Width || Y >= Height) {
                std::fprintf(stderr, "virtual_pointer: no such position: %s\n", Line.c_str());
                return 1;
            }
            zwlr_virtual_pointer_v1_motion_absolute(Pointer, Now(), X, Y, Width, Height);
        } else if (Command == "press" || Command == "release") {
            zwlr_virtual_pointer_v1_button(Pointer, Now(), BTN_LEFT,
                                           Command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                              : WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            std::fprintf(stderr, "virtual_pointer: unknown command: %s\n", Line.c_str());
            return 1;
        }
        zwlr_virtual_pointer_v1_frame(Pointer);
        if (wl_display_roundtrip(Display) < 0) {
            std::fprintf(stderr, "virtual_pointer: the compositor went away\n");
            return 1;
        }
        std::cout << "ok" << std::endl;
    }
    zwlr_virtual_pointer_v1_destroy(Pointer);
    zwlr_virtual_pointer_manager_v1_destroy(Globals.Manager);
    if (Globals.Seat) {
        wl_seat_destroy(Globals.Seat);
    }
    wl_registry_destroy(Registry);
    wl_display_disconnect(Display);
    return 0;
}
