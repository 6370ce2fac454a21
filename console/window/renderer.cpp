// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/renderer.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "console/window/cell_painter.h"
#include "console/window/channel_order.h"
#include "console/window/frame_composer.h"
#include "console/window/full_screen.h"
#include "console/window/pointer_shape.h"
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

}  // namespace

struct Renderer::Impl {
    Impl(TextScreen& s, DisplayHandoff& h, WindowState& w, MessageBoxView& b)
        : screen(s), handoff(h), window(w), composer(b) {}

    bool render();  // true when the surface got a new picture
    bool open(VideoMode wanted, ContentSize content);
    void show_pointer(bool shown);

    TextScreen& screen;
    DisplayHandoff& handoff;
    WindowState& window;
    FrameComposer composer;

    std::uint32_t frame = 0;
    SDL_Surface* surface = nullptr;  // the window's surface; SDL owns it
    VideoMode mode{};                // 0 x 0 before the first frame
    // Drawn into when the surface is not 32-bit 0xRRGGBB, then written into the surface in its
    // own channel order whenever the picture changed.
    std::vector<std::uint32_t> conversion;
    ChannelMasks surface_masks;
    int offset_x = 0;
    int offset_y = 0;
    PageShape last_shape{};

    CursorPtr pointer;
    bool pointer_shown = true;
    SurfacePtr icon;
};

Renderer::Renderer(TextScreen& screen, DisplayHandoff& handoff, WindowState& window,
                   MessageBoxView& box)
    : impl_(std::make_unique<Impl>(screen, handoff, window, box)) {}

Renderer::~Renderer() = default;

void Renderer::start() {
    impl_->window.modes.clear();
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_HWSURFACE);
    // A null list means no mode, -1 any size: neither names a mode to choose from.
    if (modes != nullptr && modes != reinterpret_cast<SDL_Rect**>(-1)) {
        for (int i = 0; modes[i] != nullptr; ++i)
            impl_->window.modes.emplace_back(modes[i]->w, modes[i]->h);
    }

    PointerBitmaps bitmaps = pointer_bitmaps();
    impl_->pointer.reset(SDL_CreateCursor(bitmaps.data.data(), bitmaps.mask.data(), kPointerSize,
                                          kPointerSize, kPointerHotX, kPointerHotY));
    if (impl_->pointer) SDL_SetCursor(impl_->pointer.get());

    impl_->icon.reset(SDL_LoadBMP_RW(
        SDL_RWFromConstMem(window_icon_bmp.data(), static_cast<int>(window_icon_bmp.size())), 1));
    if (impl_->icon) SDL_WM_SetIcon(impl_->icon.get(), nullptr);
    SDL_WM_SetCaption("Untitled", nullptr);
}

void Renderer::stop() {
    SDL_ShowCursor(SDL_DISABLE);
    impl_->pointer.reset();
}

void Renderer::add_full_screen_presses(int presses) {
    impl_->window.full_screen_toggle += presses;
}

int Renderer::offset_x() const {
    return impl_->offset_x;
}

int Renderer::offset_y() const {
    return impl_->offset_y;
}

bool Renderer::display() {
    ++impl_->frame;
    // While the game thread replaces the pages (or asks to), nothing is drawn, and whatever the
    // pages are afterwards is drawn afresh.
    bool shown = false;
    if (impl_->handoff.renderer_side()) {
        shown = impl_->render();
    } else {
        impl_->composer.painter().invalidate();
    }
    if (!impl_->handoff.renderer_side()) impl_->composer.painter().invalidate();
    return shown;
}

bool Renderer::Impl::render() {
    const img_struct* page = screen.display_page();
    if (page == nullptr) return false;
    const ContentSize content = content_size(*page);
    if (content.width <= 0 || content.height <= 0) return false;
    const PageShape shape(page);
    if (shape != last_shape) {
        composer.painter().invalidate();
        last_shape = shape;
    }

    const FullScreenCandidates candidates =
        choose_full_screen_modes(window.modes, content.width, content.height);
    step_full_screen(window, candidates);
    const VideoMode wanted = video_mode_for(window, candidates, content.width, content.height);
    if ((surface == nullptr || wanted != mode) && !open(wanted, content)) return false;
    show_pointer(window.full_screen == 0);

    // Centred in a larger full-screen mode, the rest black.
    offset_x = (surface->w - content.width) / 2;
    offset_y = (surface->h - content.height) / 2;
    PixelTarget target;
    target.offset_x = offset_x;
    target.offset_y = offset_y;
    target.width = surface->w;
    target.height = surface->h;
    const bool locked = SDL_MUSTLOCK(surface) != 0;
    if (!conversion.empty()) {
        target.pixels = conversion.data();
        target.pitch_pixels = surface->w;
        if (!composer.compose(*page, frame, target)) return false;
        if (locked && SDL_LockSurface(surface) != 0) {
            composer.painter().invalidate();  // not shown: drawn again next frame
            return false;
        }
        write_in_channel_order(target, static_cast<std::uint32_t*>(surface->pixels),
                               surface->pitch / 4, surface_masks);
        if (locked) SDL_UnlockSurface(surface);
        SDL_UpdateRect(surface, 0, 0, 0, 0);
        return true;
    }
    if (locked && SDL_LockSurface(surface) != 0) return false;
    target.pixels = static_cast<std::uint32_t*>(surface->pixels);
    target.pitch_pixels = surface->pitch / 4;
    const bool changed = composer.compose(*page, frame, target);
    if (locked) SDL_UnlockSurface(surface);

    if (!changed) return false;
    SDL_UpdateRect(surface, 0, 0, 0, 0);
    return true;
}

bool Renderer::Impl::open(VideoMode wanted, ContentSize content) {
    SDL_Surface* opened = SDL_SetVideoMode(wanted.width, wanted.height, 32,
                                           wanted.full_screen ? SDL_FULLSCREEN : SDL_SWSURFACE);
    if (opened == nullptr && wanted.full_screen) {
        // The full-screen mode cannot be had: back to the window.
        window.full_screen = 0;
        wanted = {content.width, content.height, false};
        opened = SDL_SetVideoMode(wanted.width, wanted.height, 32, SDL_SWSURFACE);
    }
    conversion.clear();
    composer.painter().invalidate();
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
