// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/x_connection.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <bit>
#include <map>
#include <stdexcept>
#include <vector>

namespace newcomer::testing {
namespace {

// Xlib's default handler ends the process on any error, such as asking about a window that
// has just closed; each call here checks its own result instead.
int ignore_x_errors(Display*, XErrorEvent*) {
    // Xlib ignores this value; returning at all is what keeps the process alive.
    return 0;
}

// xdotool's short names of the modifiers.
KeySym modifier_keysym(std::string_view name) {
    // Each name stands for the left-hand key. NoSymbol means "not a modifier" and sends the caller
    // on to Xlib's own key names.
    if (name == "alt") return XK_Alt_L;
    if (name == "ctrl") return XK_Control_L;
    if (name == "shift") return XK_Shift_L;
    if (name == "super") return XK_Super_L;
    if (name == "meta") return XK_Meta_L;
    return NoSymbol;
}

}  // namespace

// Owns the connection: it is opened once, closed once, and cannot be copied.
struct XConnection::Impl {
    explicit Impl(const std::string& display_name) {
        // The handler belongs to the whole process, not to this display, and stays in place after
        // the object is gone.
        XSetErrorHandler(ignore_x_errors);
        display = XOpenDisplay(display_name.c_str());
        // A throw here means the destructor does not run, so XCloseDisplay is never given a null
        // display.
        if (display == nullptr) throw std::runtime_error("cannot open X display " + display_name);
    }
    ~Impl() { XCloseDisplay(display); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Display* display = nullptr;
};

XConnection::XConnection(const std::string& display_name)
    : impl_(std::make_unique<Impl>(display_name)) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
XConnection::~XConnection() = default;

// Asks the window to close the way a window manager does; the program behind it decides what
// follows. True means that the event was sent, not that the window has closed.
bool XConnection::request_close(WindowId window) {
    Display* d = impl_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server hands the event to the client that created the window.
    const Status sent = XSendEvent(d, window, False, NoEventMask, &event);
    XSync(d, False);
    return sent != 0;
}

// Takes names joined by plus signs, such as "ctrl+shift+a": ctrl and shift go down, then a, and
// they come up as a, shift, ctrl.
void XConnection::tap(std::string_view combination) {
    Display* d = impl_->display;
    const auto keycode_of = [&](std::string_view name) {
        const std::string text(name);
        KeySym sym = modifier_keysym(name);
        if (sym == NoSymbol) sym = XStringToKeysym(text.c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        // Every name is looked up before the first key event is sent, so a throw leaves no key
        // held down.
        if (code == 0) throw std::invalid_argument("no key of the keyboard is named " + text);
        return std::pair{sym, code};
    };
    std::vector<KeyCode> held;  // pressed in this order, let go in the reverse
    std::string_view rest = combination;
    // Cuts one modifier off the front per round. A plus sign at the very end does not separate
    // anything and stays part of the last name.
    for (auto plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
         plus = rest.find('+')) {
        held.push_back(keycode_of(rest.substr(0, plus)).second);
        rest.remove_prefix(plus + 1);
    }
    const auto [sym, code] = keycode_of(rest);
    // A symbol on the key's second level (a capital, say) is typed with Shift.
    if (XkbKeycodeToKeysym(d, code, 0, 0) != sym && XkbKeycodeToKeysym(d, code, 0, 1) == sym)
        held.push_back(keycode_of("shift").second);
    // The main key goes in last, so all modifiers, an added Shift included, are down before it.
    held.push_back(code);
    for (const KeyCode key : held)
        XTestFakeKeyEvent(d, key, True, CurrentTime);
    for (auto key = held.rbegin(); key != held.rend(); ++key)
        XTestFakeKeyEvent(d, *key, False, CurrentTime);
    // Waits until the server has handled the events, so they are not still queued on this side
    // when the call returns.
    XSync(d, False);
}

void XConnection::move_pointer(WindowId window, int x, int y) {
    // With no source window the move is unconditional, and x and y count from the top left corner
    // of `window`.
    XWarpPointer(impl_->display, None, window, 0, 0, 0, 0, x, y);
    XSync(impl_->display, False);
}

std::optional<XConnection::PointerImage> XConnection::pointer_image() {
    Display* d = impl_->display;
    int event_base = 0, error_base = 0;
    // Asked first because the cursor request needs the extension; a server without it gives no
    // image, not an error.
    if (XFixesQueryExtension(d, &event_base, &error_base) == 0) return std::nullopt;
    XFixesCursorImage* cursor = XFixesGetCursorImage(d);
    if (cursor == nullptr) return std::nullopt;
    PointerImage image;
    image.width = cursor->width;
    image.height = cursor->height;
    image.hot_x = cursor->xhot;
    image.hot_y = cursor->yhot;
    // Xlib hands the 32-bit pixels over in longs.
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    image.argb.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        image.argb.push_back(static_cast<std::uint32_t>(cursor->pixels[i]));
    XFree(cursor);
    return image;
}

std::optional<WindowInfo> XConnection::info(WindowId window) {
    Display* d = impl_->display;
    XWindowAttributes attributes{};
    // Also the way out for a window that has closed in the meantime: the error is swallowed by the
    // handler and the call returns 0.
    if (XGetWindowAttributes(d, window, &attributes) == 0) return std::nullopt;
    WindowInfo out;
    out.id = window;
    out.width = attributes.width;
    out.height = attributes.height;
    out.viewable = attributes.map_state == IsViewable;
    out.override_redirect = attributes.override_redirect != 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame; translating the window's own corner to the root gives its place on the screen.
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
    // Asks for the direct children of the root only, which come in stacking order, the lowest
    // first.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return out;
    for (unsigned i = 0; i < count; ++i) {
        // A window may close between the listing and this question; it is then left out.
        if (auto w = info(children[i])) out.push_back(*w);
    }
    if (children != nullptr) XFree(children);
    return out;
}

WindowId XConnection::root_window() {
    return DefaultRootWindow(impl_->display);
}

Picture XConnection::capture(WindowId window) {
    Display* d = impl_->display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, window, &attributes) == 0)
        throw std::runtime_error("no window to capture");
    // Fails with a null image when, for instance, the window is not viewable, which the check
    // below turns into an exception.
    XImage* image = XGetImage(d, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) throw std::runtime_error("the window's picture cannot be read");
    Picture picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) *
                       static_cast<std::size_t>(picture.height));
    // The fast way needs 32 bits a pixel, the channels in the order of 0xRRGGBB, and the image's
    // byte order equal to this machine's, as the rows are read as native integers.
    const bool direct =
        image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
        image->green_mask == 0x00FF00 && image->blue_mask == 0x0000FF &&
        (image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
    std::map<unsigned long, std::uint32_t> colours;  // pixel value -> 0xRRGGBB
    for (int y = 0; y < picture.height; ++y) {
        std::uint32_t* out = picture.rgb.data() + static_cast<std::size_t>(y) * picture.width;
        if (direct) {
            // The common case, a 24-bit true-colour screen: the pixels are the colours.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
            // The mask clears the top byte, which is no part of the colour.
            for (int x = 0; x < picture.width; ++x)
                out[x] = row[x] & 0xFFFFFFu;
            continue;
        }
        // Any other visual: ask the window's colour map what each pixel value shows.
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Each XQueryColor is a round trip to the server, so a pixel value is asked about once
            // and then found in the map.
            auto known = colours.find(pixel);
            if (known == colours.end()) {
                XColor colour{};
                colour.pixel = pixel;
                XQueryColor(d, attributes.colormap, &colour);
                // X gives 16 bits per channel and the upper 8 are kept: red 0x8000, green 0x4000
                // and blue 0 become 0x804000.
                const std::uint32_t rgb = (static_cast<std::uint32_t>(colour.red >> 8) << 16) |
                                          (static_cast<std::uint32_t>(colour.green >> 8) << 8) |
                                          static_cast<std::uint32_t>(colour.blue >> 8);
                known = colours.emplace(pixel, rgb).first;
            }
            out[x] = known->second;
        }
    }
    XDestroyImage(image);
    return picture;
}

}  // namespace newcomer::testing
