#include "tests/support/x_connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace newcomer::testing {
namespace {

// Xlib's default handler ends the process on any error, such as asking about a window that
// has just closed; each call here checks its own result instead.
int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

struct XConnection::Impl {
    explicit Impl(const std::string& display_name) {
        XSetErrorHandler(ignore_x_errors);
        display = XOpenDisplay(display_name.c_str());
        if (display == nullptr) throw std::runtime_error("cannot open X display " + display_name);
    }
    ~Impl() { XCloseDisplay(display); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Display* display = nullptr;
};

XConnection::XConnection(const std::string& display_name)
    : impl_(std::make_unique<Impl>(display_name)) {}

XConnection::~XConnection() = default;

bool XConnection::request_close(WindowId window) {
    Display* d = impl_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
    return sent != 0;
}

std::optional<WindowInfo> XConnection::info(WindowId window) {
    Display* d = impl_->display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, window, &attributes) == 0) return std::nullopt;
    WindowInfo out;
    out.id = window;
    out.width = attributes.width;
    out.height = attributes.height;
    out.viewable = attributes.map_state == IsViewable;
    out.override_redirect = attributes.override_redirect != 0;
    Window child = 0;
    XTranslateCoordinates(d, window, attributes.root, 0, 0, &out.x, &out.y, &child);
    char* name = nullptr;
    if (XFetchName(d, window, &name) != 0 && name != nullptr) {
        out.name = name;
        XFree(name);
    }
    return out;
}

std::vector<WindowInfo> XConnection::top_level_windows() {
    Display* d = impl_->display;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<WindowInfo> out;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return out;
    for (unsigned i = 0; i < count; ++i) {
        if (auto w = info(children[i])) out.push_back(*w);
    }
    if (children != nullptr) XFree(children);
    return out;
}

}  // namespace newcomer::testing
