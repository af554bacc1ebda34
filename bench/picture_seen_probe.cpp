// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Times, from outside the program, how long a user waits for a plan: sends
// Return to the focused window (the open dialog, its name typed), then asks the X server for a patch of the screen until it shows
// the plan, and prints the seconds in between: the patch turns white when
// the dialog has gone, and then shows the plan. The plans have a grain: a
// patch of them has many colours, where white has one.
//   picture_seen_probe X Y     the patch: 64 x 64 from (X, Y) of the screen
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

constexpr int kSide = 64;
constexpr auto kGiveUp = std::chrono::seconds(120);
constexpr auto kPause = std::chrono::milliseconds(1);

constexpr std::size_t kPlanColours = 16;

bool allWhite(XImage* image) {
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    return true;
}

bool showsAPlan(XImage* image) {
    std::set<unsigned long> colours;
    for (int y = 0; y < image->height && colours.size() < kPlanColours; ++y)
        for (int x = 0; x < image->width; ++x) colours.insert(XGetPixel(image, x, y) & 0xFFFFFF);
    return colours.size() >= kPlanColours;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: picture_seen_probe X Y\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    const Window root = DefaultRootWindow(display);
    Window focused = None;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    if (focused == None || focused == PointerRoot) return 2;
    XKeyEvent key{};
    key.type = KeyPress;
    key.display = display;
    key.window = focused;
    key.root = root;
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XK_Return);
    const auto start = std::chrono::steady_clock::now();
    XSendEvent(display, focused, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    XSendEvent(display, focused, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
    XFlush(display);
    // The dialog goes first, and the surface shows white, then the plan.
    bool whitened = false;
    while (std::chrono::steady_clock::now() - start < kGiveUp) {
        XImage* image = XGetImage(display, root, x, y, kSide, kSide, AllPlanes, ZPixmap);
        if (!image) return 1;
        const bool white = allWhite(image);
        const bool shown = whitened && showsAPlan(image);
        XDestroyImage(image);
        whitened = whitened || white;
        if (shown) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf("%.6f\n", took.count());
            return 0;
        }
        // Asked without a pause, the X server would be kept from the program.
        std::this_thread::sleep_for(kPause);
    }
    return 1;
}
