// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

// Times, from outside, how long a user waits from starting a viewer until
// the X server shows a picture in it, and prints the seconds of each step.
//
//   start_open_probe dialog WINDOW DIALOG FILE DX DY -- PROGRAM [ARG...]
//       starts PROGRAM; once a window named WINDOW shows, sends Ctrl+O to it;
//       once a window named DIALOG shows, types FILE into it and sends
//       Return; then waits until the dialog is gone and the patch at (DX, DY) of the first window has shown
//       white (painted again) and then the picture. Prints the
//       seconds until the window showed, the dialog showed, Return was sent
//       and the picture showed, all from the start.
//   start_open_probe shown WINDOW DX DY -- PROGRAM [ARG...]
//       starts PROGRAM (a viewer given the file) and waits until the patch at
//       (DX, DY) of its window named WINDOW shows the picture. Prints the
//       seconds until the window showed and until the picture showed.
//
// A window counts as shown once it is mapped and its patch is white (an
// empty picture) or shows a picture. The pictures have a grain: a 64 x 64
// patch of them has many colours (11 greys at the least), where white and
// the bare root window have one. Keys go out as the program's events at
// once, without a typist's pauses: what is timed is the programs' own work.
// The program is ended with SIGTERM.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 64;
constexpr auto kGiveUp = std::chrono::seconds(120);
// Asked without a pause, the X server would be kept from the program.
constexpr auto kPause = std::chrono::milliseconds(1);
constexpr std::size_t kPictureColours = 8;

Clock::time_point started;

double secondsSinceStart() { return std::chrono::duration<double>(Clock::now() - started).count(); }

std::string nameOf(Display* display, Window window) {
    const Atom utf8Name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, utf8Name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (name.empty()) {
        char* plain = nullptr;
        if (XFetchName(display, window, &plain) && plain) {
            name = plain;
            XFree(plain);
        }
    }
    return name;
}

// A mapped top-level window whose name holds the given text.
std::optional<Window> findWindow(Display* display, const std::string& text) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned int i = count; i-- > 0 && !found;) {  // the topmost first
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        if (nameOf(display, children[i]).find(text) != std::string::npos) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

struct Patch {
    int x = 0, y = 0;
};

XImage* grab(Display* display, Patch patch) {
    return XGetImage(display, DefaultRootWindow(display), patch.x, patch.y, kSide, kSide, AllPlanes, ZPixmap);
}

std::set<unsigned long> coloursOf(XImage* image, std::size_t enough) {
    std::set<unsigned long> colours;
    for (int y = 0; y < image->height && colours.size() < enough; ++y)
        for (int x = 0; x < image->width; ++x) colours.insert(XGetPixel(image, x, y) & 0xFFFFFF);
    return colours;
}

bool allWhite(XImage* image) {
    const auto colours = coloursOf(image, 2);
    return colours.size() == 1 && *colours.begin() == 0xFFFFFF;
}

bool showsAPicture(XImage* image) { return coloursOf(image, kPictureColours).size() >= kPictureColours; }

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "start_open_probe: %s\n", what);
    std::exit(1);
}

void pause() { std::this_thread::sleep_for(kPause); }

void checkTime() {
    if (Clock::now() - started > kGiveUp) fail("gave up waiting");
}

// Waits for the window and for its patch to be painted (the root window's
// pattern has two colours and is neither white nor a picture).
Window waitForWindow(Display* display, const std::string& name, Patch offset, Patch& patch) {
    std::optional<Window> window;
    for (;; pause()) {
        checkTime();
        if (!window) window = findWindow(display, name);
        if (!window) continue;
        Window child = 0;
        if (!XTranslateCoordinates(display, *window, DefaultRootWindow(display), offset.x, offset.y, &patch.x,
                                   &patch.y, &child))
            continue;
        XImage* image = grab(display, patch);
        if (!image) continue;
        const bool painted = allWhite(image) || showsAPicture(image);
        XDestroyImage(image);
        if (painted) return *window;
    }
}

Window waitForMapped(Display* display, const std::string& name) {
    for (;; pause()) {
        checkTime();
        if (auto window = findWindow(display, name)) return *window;
    }
}

void sendKey(Display* display, Window window, KeySym symbol, unsigned int state) {
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    key.state = state;
    key.keycode = XKeysymToKeycode(display, symbol);
    if (key.keycode == 0) fail("a key the keyboard has not");
    // A symbol on the shifted level of its key needs Shift.
    if (XkbKeycodeToKeysym(display, key.keycode, 0, 0) != symbol) key.state |= ShiftMask;
    key.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
}

void focus(Display* display, Window window) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

bool mapped(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
}

// The picture shows once the dialog is gone, the patch has turned white
// (what the dialog covered painted again) and then shows many colours.
void waitForPicture(Display* display, Patch patch, std::optional<Window> dialog) {
    for (; dialog && mapped(display, *dialog); pause()) checkTime();
    bool whitened = !dialog;
    for (;; pause()) {
        checkTime();
        XImage* image = grab(display, patch);
        if (!image) fail("the screen could not be read");
        const bool white = allWhite(image);
        const bool shown = whitened && showsAPicture(image);
        XDestroyImage(image);
        whitened = whitened || white;
        if (shown) return;
    }
}

pid_t launch(char** command) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    if (child < 0) fail("could not start the program");
    return child;
}

void end(pid_t child) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

// A window may go between the listing and the question about it.
int ignoreError(Display*, XErrorEvent*) { return 0; }

int usage() {
    std::fprintf(stderr,
                 "usage: start_open_probe dialog WINDOW DIALOG FILE DX DY -- PROGRAM [ARG...]\n"
                 "       start_open_probe shown WINDOW DX DY -- PROGRAM [ARG...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    int command = 1;
    for (; command < argc && std::strcmp(argv[command], "--") != 0; ++command) arguments.emplace_back(argv[command]);
    if (command + 1 >= argc || arguments.empty()) return usage();
    const bool throughDialog = arguments[0] == "dialog";
    if (!(throughDialog ? arguments.size() == 6 : arguments[0] == "shown" && arguments.size() == 4)) return usage();
    const std::string windowName = arguments[1];
    const Patch offset{std::atoi(arguments[arguments.size() - 2].c_str()),
                       std::atoi(arguments[arguments.size() - 1].c_str())};

    Display* display = XOpenDisplay(nullptr);
    if (!display) fail("no display");
    XSetErrorHandler(ignoreError);
    started = Clock::now();
    const pid_t child = launch(argv + command + 1);
    Patch patch;
    const Window window = waitForWindow(display, windowName, offset, patch);
    const double windowShown = secondsSinceStart();
    if (!throughDialog) {
        waitForPicture(display, patch, std::nullopt);
        const double pictureShown = secondsSinceStart();
        end(child);
        std::printf("%.6f %.6f\n", windowShown, pictureShown);
        return 0;
    }
    focus(display, window);
    sendKey(display, window, XK_o, ControlMask);
    XFlush(display);
    const Window dialog = waitForMapped(display, arguments[2]);
    const double dialogShown = secondsSinceStart();
    focus(display, dialog);
    for (const char c : arguments[3]) sendKey(display, dialog, static_cast<unsigned char>(c), 0);
    sendKey(display, dialog, XK_Return, 0);
    XFlush(display);
    const double returnSent = secondsSinceStart();
    waitForPicture(display, patch, dialog);
    const double pictureShown = secondsSinceStart();
    end(child);
    std::printf("%.6f %.6f %.6f %.6f\n", windowShown, dialogShown, returnSent, pictureShown);
    return 0;
}
