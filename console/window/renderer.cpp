// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/window/cell_painter.h"
#include "console/window/channel_order.h"
#include "console/window/frame_composer.h"
#include "console/window/full_screen.h"
#include "console/window/picture_fit.h"
#include "console/window/picture_scaler.h"
#include "console/window/pointer_shape.h"
#include "console/window/sdl_library.h"
#include "console/window/sdl_owners.h"
#include "console/window/window_icon.h"

namespace newcomer {

namespace {

ChannelMasks masks_of(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    return {format.Rmask, format.Gmask, format.Bmask, format.Amask};
}

bool is_32_bit(const SDL_Surface& surface) {
    return surface.format->BytesPerPixel == 4 && surface.pitch % 4 == 0;
}

// What the pages looked like in the last frame: a different page or size means the pages were
// re-created, and the picture is drawn afresh.
struct PageShape {
    const img_struct* page = nullptr;
    std::uint8_t text_page = 0;
    std::uint16_t cols = 0;
    std::uint16_t rows = 0;
    std::int32_t font_id = 0;

    explicit PageShape(const img_struct* p = nullptr) : page(p) {
        if (p == nullptr) return;
        text_page = p->text_page;
        cols = p->cols;
        rows = p->rows;
        font_id = p->font_id;
    }
    friend bool operator==(const PageShape&, const PageShape&) = default;
};

PixelRect moved(PixelRect area, int dx, int dy) {
    if (area.empty()) return {};
    return {area.x + dx, area.y + dy, area.width, area.height};
}

}  // namespace

struct Renderer::Impl {
    Impl(const TextScreen& s, DisplayHandoff& h, WindowState& w, MessageBoxView& b)
        : screen(s), handoff(h), window(w), composer(b) {}

    bool render();  // true when the window got a new picture
    PixelSize take_resize();
    bool open(VideoMode wanted);
    void show_pointer(bool shown);

    const TextScreen& screen;
    DisplayHandoff& handoff;
    WindowState& window;
    FrameComposer composer;
    PictureScaler scaler;
    // The page's picture, when the window shows it scaled; allocated when its size changes.
    std::vector<std::uint32_t> picture;

    std::uint32_t frame = 0;
    SDL_Surface* surface = nullptr;  // the window's surface; SDL owns it
    VideoMode mode{};                // 0 x 0 before the first frame
    // Drawn into when the surface is not 32-bit 0xRRGGBB; what changed is then written into
    // the surface in its own channel order.
    std::vector<std::uint32_t> conversion;
    ChannelMasks surface_masks;
    bool whole_window_changed = true;    // opened, or the picture moved: present all of it
    bool full_screen_once_open = false;  // go to full screen after the first frame
    PageShape last_shape{};

    CursorPtr pointer;
    bool pointer_shown = true;
    SurfacePtr icon;
};

Renderer::Renderer(const TextScreen& screen, DisplayHandoff& handoff, WindowState& window,
                   MessageBoxView& box)
    : impl_(std::make_unique<Impl>(screen, handoff, window, box)) {}

Renderer::~Renderer() = default;

void Renderer::start() {
    WindowState& window = impl_->window;
    // Before the first video mode, SDL reports the screen's own size.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    window.desktop = info != nullptr ? PixelSize{info->current_w, info->current_h} : PixelSize{};
    std::vector<std::pair<int, int>> listed;
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_HWSURFACE);
    // A null list means no mode, -1 any size: neither names a mode to choose from.
    if (modes != nullptr && modes != reinterpret_cast<SDL_Rect**>(-1)) {
        for (int i = 0; modes[i] != nullptr; ++i)
            listed.emplace_back(modes[i]->w, modes[i]->h);
    }
    window.modes = real_full_screen_modes(listed, window.desktop, runs_on_sdl12_compat());

    PointerBitmaps bitmaps = pointer_bitmaps();
    impl_->pointer.reset(SDL_CreateCursor(bitmaps.data.data(), bitmaps.mask.data(), kPointerSize,
                                          kPointerSize, kPointerHotX, kPointerHotY));
    if (impl_->pointer) SDL_SetCursor(impl_->pointer.get());

    impl_->icon.reset(SDL_LoadBMP_RW(
        SDL_RWFromConstMem(window_icon_bmp.data(), static_cast<int>(window_icon_bmp.size())), 1));
    if (impl_->icon) SDL_WM_SetIcon(impl_->icon.get(), nullptr);
    SDL_WM_SetCaption("Untitled", nullptr);
}

void Renderer::choose(const WindowSettings& settings) {
    impl_->window.settings = settings;
    impl_->window.settings.full_screen = false;
    // Full screen at the start is reached as Alt+Enter reaches it, from the open window: the
    // classic SDL 1.2 opening straight into full screen under a window manager races it, and
    // the manager's empty frame can end up in front of the full-screen picture.
    impl_->full_screen_once_open = settings.full_screen;
}

void Renderer::stop() {
    SDL_ShowCursor(SDL_DISABLE);
    impl_->pointer.reset();
}

void Renderer::add_full_screen_presses(int presses) {
    impl_->window.full_screen_toggle += presses;
}

void Renderer::window_resized(int width, int height) {
    impl_->window.resized = {std::max(width, 1), std::max(height, 1)};
}

std::optional<std::pair<int, int>> Renderer::picture_point(int x, int y) const {
    return impl_->scaler.picture_point(x, y);
}

WindowSettings Renderer::settings() const {
    WindowSettings settings = impl_->window.settings;
    settings.full_screen = impl_->window.full_screen != 0;
    return settings;
}

bool Renderer::display() {
    ++impl_->frame;
    // While the game thread replaces the pages (or asks to), nothing is drawn, and whatever the
    // pages are afterwards is drawn afresh.
    return impl_->handoff.frame([this] { return impl_->render(); },
                                [this] { impl_->composer.painter().invalidate(); });
}

// A size the player dragged the window to becomes the window's size; in full screen there is
// nothing to take. Returns the size taken, or nothing.
PixelSize Renderer::Impl::take_resize() {
    const PixelSize resized = window.resized;
    window.resized = {};
    if (resized.empty() || window.full_screen != 0 || mode.full_screen) return {};
    window.settings.size = resized;
    return resized;
}

bool Renderer::Impl::render() {
    const img_struct* page = screen.display_page();
    if (page == nullptr) return false;
    const PixelSize picture_size = content_size(*page);
    if (picture_size.empty()) return false;
    const PageShape shape(page);
    if (shape != last_shape) {
        composer.painter().invalidate();
        last_shape = shape;
    }

    const FullScreenCandidates candidates =
        choose_full_screen_modes(window.modes, picture_size.width, picture_size.height);
    step_full_screen(window, candidates);
    const PixelSize resized = take_resize();
    // The window's size is settled when it first opens, and kept whatever the pages are; it is
    // never smaller than the picture's shown size.
    WindowSettings& settings = window.settings;
    if (settings.size.empty()) {
        const PixelSize one = shown_size(picture_size, settings.aspect);
        settings.size = {one.width * std::max(settings.scale, 1),
                         one.height * std::max(settings.scale, 1)};
    }
    settings.size = at_least_shown_size(settings.size, picture_size, settings.aspect);
    // A window dragged smaller is given its size again: SDL sets the size only with a mode,
    // even the mode it has.
    const bool grown_back = !resized.empty() && resized != settings.size;
    const VideoMode wanted =
        video_mode_for(window, candidates, settings.size.width, settings.size.height);
    if ((surface == nullptr || wanted != mode || grown_back) && !open(wanted)) return false;
    show_pointer(window.full_screen == 0);

    const PixelRect shown = fit_picture({surface->w, surface->h}, picture_size, settings.aspect);
    if (shown.empty()) return false;
    if (shown != scaler.shown() || picture_size != scaler.picture()) {
        scaler.prepare(picture_size, shown);
        composer.painter().invalidate();
        whole_window_changed = true;
    }

    const bool converting = !conversion.empty();
    const bool locked = SDL_MUSTLOCK(surface) != 0;
    if (!converting && locked && SDL_LockSurface(surface) != 0) return false;
    PixelTarget target{
        converting ? conversion.data() : static_cast<std::uint32_t*>(surface->pixels),
        surface->w,
        surface->h,
        converting ? surface->w : surface->pitch / 4,
        0,
        0};
    PixelRect changed;
    if (scaler.unscaled()) {
        // Pixel for pixel: the page is drawn straight into the window.
        target.offset_x = shown.x;
        target.offset_y = shown.y;
        if (composer.compose(*page, frame, target))
            changed = moved(composer.changed_area(), shown.x, shown.y);
    } else {
        const std::size_t pixels =
            static_cast<std::size_t>(picture_size.width) * picture_size.height;
        if (picture.size() != pixels) picture.assign(pixels, 0);
        const PixelTarget picture_target{
            picture.data(), picture_size.width, picture_size.height, picture_size.width, 0, 0};
        if (whole_window_changed) clear_around(target, shown);
        if (composer.compose(*page, frame, picture_target))
            changed = scaler.scale(picture_target, composer.changed_area(), target);
    }
    if (!converting && locked) SDL_UnlockSurface(surface);

    if (full_screen_once_open) {
        ++window.full_screen_toggle;
        full_screen_once_open = false;
    }
    if (whole_window_changed) changed = {0, 0, surface->w, surface->h};
    if (changed.empty()) return false;
    if (converting) {
        if (locked && SDL_LockSurface(surface) != 0) {
            whole_window_changed = true;  // not shown: all of it next frame
            return false;
        }
        const PixelTarget part{target.row(changed.y) + changed.x,
                               changed.width,
                               changed.height,
                               target.pitch_pixels,
                               0,
                               0};
        const int pitch_pixels = surface->pitch / 4;
        write_in_channel_order(part,
                               static_cast<std::uint32_t*>(surface->pixels) +
                                   static_cast<std::ptrdiff_t>(changed.y) * pitch_pixels +
                                   changed.x,
                               pitch_pixels, surface_masks);
        if (locked) SDL_UnlockSurface(surface);
    }
    whole_window_changed = false;
    SDL_Rect rect{static_cast<Sint16>(changed.x), static_cast<Sint16>(changed.y),
                  static_cast<Uint16>(changed.width), static_cast<Uint16>(changed.height)};
    SDL_UpdateRects(surface, 1, &rect);
    return true;
}

bool Renderer::Impl::open(VideoMode wanted) {
    constexpr Uint32 kWindowFlags = SDL_SWSURFACE | SDL_RESIZABLE;
    SDL_Surface* opened = SDL_SetVideoMode(wanted.width, wanted.height, 32,
                                           wanted.full_screen ? SDL_FULLSCREEN : kWindowFlags);
    if (opened == nullptr && wanted.full_screen) {
        // The full-screen mode cannot be had: back to the window.
        window.full_screen = 0;
        wanted = {window.settings.size.width, window.settings.size.height, false};
        opened = SDL_SetVideoMode(wanted.width, wanted.height, 32, kWindowFlags);
    }
    conversion.clear();
    composer.painter().invalidate();
    whole_window_changed = true;
    if (opened == nullptr) {
        // No window at all; the next frame tries again.
        surface = nullptr;
        mode = {};
        return false;
    }
    surface = opened;
    mode = wanted;
    surface_masks = masks_of(*surface);
    if (!is_32_bit(*surface) || !surface_masks.writable()) {
        // Asked for 32 bits per pixel, SDL gives a surface of them; anything else cannot be
        // drawn into.
        surface = nullptr;
        mode = {};
        return false;
    }
    if (!surface_masks.is_xrgb())
        conversion.assign(static_cast<std::size_t>(surface->w) * surface->h, 0);
    return true;
}

void Renderer::Impl::show_pointer(bool shown) {
    if (shown == pointer_shown) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    pointer_shown = shown;
}

}  // namespace newcomer
