#include "tests/support/x_connection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

namespace newcomer::testing {
namespace {

// Xlib's default handler ends the process on any error, such as asking about a window that
// has just closed; each call here checks its own result instead.
int ignore_x_errors(Display*, XErrorEvent*) {
    return 0;
}

// One colour channel of a true-colour pixel, scaled to 8 bits.
std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint32_t>(value * 255 / top);
}

int native_byte_order() {
    return std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
}

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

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

WindowId XConnection::root() const {
    return DefaultRootWindow(impl_->display);
}

std::optional<Picture> XConnection::capture(WindowId window) {
    Display* d = impl_->display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(d, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return std::nullopt;
    const std::unique_ptr<XImage, ImageDeleter> image(
        XGetImage(d, window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    if (!image) return std::nullopt;

    Picture picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgb.resize(static_cast<std::size_t>(picture.width) *
                       static_cast<std::size_t>(picture.height));
    const Visual* visual = attributes.visual;
    const bool true_colour = visual->c_class == TrueColor || visual->c_class == DirectColor;
    // The pixel values of a colour-map visual, looked up once each.
    std::map<unsigned long, std::uint32_t> mapped;
    const auto colour_of = [&](unsigned long pixel) -> std::uint32_t {
        if (true_colour) {
            return channel(pixel, visual->red_mask) << 16 |
                   channel(pixel, visual->green_mask) << 8 | channel(pixel, visual->blue_mask);
        }
        const auto known = mapped.find(pixel);
        if (known != mapped.end()) return known->second;
        XColor colour{};
        colour.pixel = pixel;
        XQueryColor(d, attributes.colormap, &colour);
        const std::uint32_t rgb = static_cast<std::uint32_t>(colour.red >> 8) << 16 |
                                  static_cast<std::uint32_t>(colour.green >> 8) << 8 |
                                  static_cast<std::uint32_t>(colour.blue >> 8);
        mapped.emplace(pixel, rgb);
        return rgb;
    };
    std::size_t at = 0;
    if (image->bits_per_pixel == 32 && image->byte_order == native_byte_order() && true_colour &&
        visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF) {
        // The usual 24-bit screen: each pixel already is 0x??RRGGBB in the machine's order.
        for (int y = 0; y < picture.height; ++y) {
            const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
            for (int x = 0; x < picture.width; ++x) {
                std::uint32_t pixel = 0;
                std::memcpy(&pixel, row + 4 * static_cast<std::ptrdiff_t>(x), sizeof pixel);
                picture.rgb[at++] = pixel & 0xFFFFFF;
            }
        }
        return picture;
    }
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.rgb[at++] = colour_of(XGetPixel(image.get(), x, y));
    }
    return picture;
}

}  // namespace newcomer::testing
