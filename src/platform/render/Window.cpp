#include "platform/render/Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/render/DirtyRects.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/FrameScaler.hpp"
#include "platform/render/Gamepads.hpp"
#include "platform/render/GraphicsDevice.hpp"
#include "platform/render/KeyHolders.hpp"
#include "platform/render/Letterbox.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/WindowStartSize.hpp"
#include "platform/render/TouchSlots.hpp"

namespace {
constexpr uint32_t KeyboardDevice = 0;
constexpr int MousePointer = 0;
constexpr uint32_t BytesPerPixel = 4;
constexpr int kPadLookMs = 16; // ms between looks at attached gamepads while idle: a frame at 60

// Developer keys, never rebound: the debug panel and the screenshot tool.
Key FixedKeyForScancode(SDL_Scancode code)
{
    switch (code) {
    case SDL_SCANCODE_F3: return Key::Debug;
    case SDL_SCANCODE_F12: return Key::Screenshot;
    default: return Key::None;
    }
}

// True for renderers whose pixels a CPU draws: SDL's own software renderer
// and OpenGL on a software rasteriser (llvmpipe under Xvfb, for instance).
bool RasterisesInSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    // Whenever the answer cannot be found out it is false, which keeps the renderer.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // Comparing six characters also accepts SDL's 'opengles' and 'opengles2' renderers.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Looked up through SDL, so the program need not link to GL itself. The renderer must already
    // exist, because glGetString needs a current context.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Whether a GPU could draw for us at all. Without a graphics device node the
// GL driver can only be a software rasteriser, and merely loading it costs
// tens of megabytes that stay mapped after we drop it: such a machine goes
// straight to the window surface without ever loading GL.
bool IsInvisibleDriver(const char* name)
{
    return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0 ||
           std::strcmp(name, "evdev") == 0;
}

PlatformEvent Plain(PlatformEvent::Type type)
{
    PlatformEvent e;
    e.type = type;
    return e;
}

PlatformEvent Pointer(PlatformEvent::Type type, int id, Vector2 position)
{
    PlatformEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = position;
    return e;
}
} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    int logicalW = RenderMetrics::LogicalWidth, logicalH = RenderMetrics::LogicalHeight;
    int pixelScale = 1; // frame pixels per logical pixel in the frame presented last
    bool vsync = false;
    bool integerScaling = true;
    bool fullscreen = false;
    // What the options last asked for: a switch that fails is tried once, not every frame.
    bool askedFullscreen = false;
    bool askedVsync = true;
    // Drawn by our own scaler into the window surface: used when the GPU
    // driver rasterises in software, where it costs several times more CPU.
    bool surfaceMode = false;
    int clearedW = 0, clearedH = 0; // surface size whose black bars are drawn
    bool videoStarted = false;
    bool controllersStarted = false;
    KeyHolders keys;
    // Given the same KeyHolders the keyboard uses, and declared after it so that it is built later
    // and destroyed first.
    Gamepads pads{keys};
    TouchSlots fingers;

    void OutputSize(int& ow, int& oh) const
    {
        if (renderer) {
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
        } else if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
            // What is drawn into; a browser's high-density canvas can be larger.
            ow = surface->w;
            oh = surface->h;
        } else {
            SDL_GetWindowSizeInPixels(window, &ow, &oh);
        }
    }
    Letterbox CurrentBox() const
    {
        int ow = 0, oh = 0;
        OutputSize(ow, oh);
        return Letterbox::Fit(ow, oh, logicalW, logicalH, integerScaling);
    }
    void PresentToSurface(const FrameBuffer& frame, const DirtyRects& dirty);
    std::vector<SDL_Rect> updated; // the window rectangles of the last surface present
    Letterbox presentedBox{};      // where the renderer last put the picture
    const FrameBuffer* shown = nullptr; // the frame the surface holds, null when unknown
    const uint32_t* shownCorner = nullptr;
    float shownScale = 0;
    // Window coordinates to renderer pixels differ on high-DPI screens.
    Vector2 WindowToOutput(float wx, float wy) const
    {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        OutputSize(ow, oh);
        if (ww <= 0 || wh <= 0) return {wx, wy};
        return {wx * static_cast<float>(ow) / static_cast<float>(ww), wy * static_cast<float>(oh) / static_cast<float>(wh)};
    }
    Vector2 ToLogical(float wx, float wy) const
    {
        Vector2 o = WindowToOutput(wx, wy);
        return CurrentBox().ToLogical(o.x, o.y);
    }
    Vector2 FingerToLogical(float nx, float ny) const
    {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return ToLogical(nx * static_cast<float>(ww), ny * static_cast<float>(wh));
    }
    void Translate(const SDL_Event& ev, std::vector<PlatformEvent>& out);
    void Key(const SDL_KeyboardEvent& k, std::vector<PlatformEvent>& out);
    void Finger(const SDL_TouchFingerEvent& f, std::vector<PlatformEvent>& out);
};

// One physical key can drive several game keys, each with its own event. While the bindings are
// listening, a press goes out only as a ControlDown with SDL's key name and presses no game key.
void Window::Impl::Key(const SDL_KeyboardEvent& k, std::vector<PlatformEvent>& out)
{
    // A held key makes the system send repeats; only the first press counts.
    if (k.repeat) return;
    bool down = k.type == SDL_KEYDOWN;
    const char* name = SDL_GetScancodeName(k.keysym.scancode);
    // SDL gives an empty name for a scancode it does not know, and bindings are looked up by name.
    if (!name || !*name) return;
    // Releases are not caught here, so a key held since before listening began can still send its
    // KeyUp.
    if (down && KeyBindings::Current().listening()) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::ControlDown;
        e.control = name;
        out.push_back(e);
        return;
    }
    uint32_t control = static_cast<uint32_t>(k.keysym.scancode);
    // Inside Impl the plain name Key means this member function, so the enum needs the leading ::.
    std::vector<::Key> pressed = KeyBindings::Current().ActionsFor(KeyBindings::Device::Keyboard, name);
    if (::Key fixed = FixedKeyForScancode(k.keysym.scancode); fixed != ::Key::None) pressed.push_back(fixed);
    for (::Key key : pressed) {
        // Several controls may hold one game key, so an event goes out only when KeyHolders
        // reports a change. Device and scancode tell it which control this is.
        bool changed = down ? keys.Press(key, KeyboardDevice, control) : keys.Release(key, KeyboardDevice, control);
        if (!changed) continue;
        PlatformEvent e;
        e.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
        e.key = key;
        out.push_back(e);
    }
}

void Window::Impl::Finger(const SDL_TouchFingerEvent& f, std::vector<PlatformEvent>& out)
{
    Vector2 at = FingerToLogical(f.x, f.y);
    if (f.type == SDL_FINGERDOWN) {
        out.push_back(Pointer(PlatformEvent::Type::PointerDown, fingers.Acquire(f.fingerId), at));
    } else if (f.type == SDL_FINGERUP) {
        // Frees the id for the next touch. A finger that is not in the table, such as one that was
        // down before Close, gives 0 and no event.
        if (int id = fingers.Release(f.fingerId)) out.push_back(Pointer(PlatformEvent::Type::PointerUp, id, at));
    } else if (int id = fingers.Find(f.fingerId)) {
        out.push_back(Pointer(PlatformEvent::Type::PointerMove, id, at));
    }
}

void Window::Impl::Translate(const SDL_Event& ev, std::vector<PlatformEvent>& out)
{
    switch (ev.type) {
    case SDL_QUIT: out.push_back(Plain(PlatformEvent::Type::Quit)); break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back(Plain(PlatformEvent::Type::FocusLost));
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back(Plain(PlatformEvent::Type::FocusGained));
        // Uncovered or resized: the window's pixels are gone, the next present writes them all.
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) shown = nullptr;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(ev.key, out); break;
    // Touches also arrive as fake mouse events; the finger events already carry them.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        out.push_back(Pointer(ev.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::PointerDown
                                                             : PlatformEvent::Type::PointerUp,
                              MousePointer, ToLogical(float(ev.button.x), float(ev.button.y))));
        break;
    case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        out.push_back(Pointer(PlatformEvent::Type::PointerMove, MousePointer,
                              ToLogical(float(ev.motion.x), float(ev.motion.y))));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: Finger(ev.tfinger, out); break;
    case SDL_CONTROLLERDEVICEADDED: pads.Added(ev.cdevice.which, out); break;
    case SDL_CONTROLLERDEVICEREMOVED: pads.Removed(ev.cdevice.which, out); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        pads.Button(ev.cbutton.which, ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN, out);
        break;
    case SDL_CONTROLLERAXISMOTION: pads.Axis(ev.caxis.which, ev.caxis.axis, ev.caxis.value, out); break;
    default: break;
    }
}

bool Window::DisplayAvailable(std::string& why)
{
#ifdef __EMSCRIPTEN__
    (void)why;
    return true; // the page's canvas
#else
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(var); v && *v) return true;
    why = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
#endif
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

void Window::SetIcon(const FrameBuffer& image)
{
    if (!impl_->window || image.Width() <= 0 || image.Height() <= 0) return;
    // The frame buffer's pixels are SDL's ARGB8888 already; SDL copies them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.Pixels()), image.Width(),
                                                              image.Height(), 32, image.Width() * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(impl_->window, surface);
    SDL_FreeSurface(surface);
}

Window::~Window() { Close(); }

bool Window::IsOpen() const { return impl_->window != nullptr; }

bool Window::Open(const std::string& title, int width, int height, bool fullscreen, std::string& error)
{
    Close();
    auto fail = [&](const std::string& what) {
        std::string message = what + ": " + SDL_GetError();
        Log::Error(message);
        error = message;
        Close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string message = std::string("cannot start video (no display?): ") + SDL_GetError();
        Log::Error(message);
        error = message;
        return false;
    }
    impl_->videoStarted = true;
    // With no display SDL falls back to drivers that draw nowhere; a player
    // would get an invisible game. Only take them when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && IsInvisibleDriver(driver) && !(asked && std::strcmp(asked, driver) == 0)) {
        std::string message = std::string("no display to open a window on (only SDL's '") + driver +
                              "' video driver started)";
        Log::Error(message);
        error = message;
        Close();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        impl_->controllersStarted = true;
    else
        Log::Warning(std::string("game controllers unavailable: ") + SDL_GetError());

    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (width <= 0 || height <= 0) {
        constexpr int kW = RenderMetrics::LogicalWidth, kH = RenderMetrics::LogicalHeight;
        SDL_Rect usable{0, 0, kW * 2, kH * 2 + WindowStartSize::kTitleBarRoom}; // 2x when the desktop says nothing
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            Log::Warning(std::string("desktop size unknown: ") + SDL_GetError());
        const int scale = WindowStartSize::Scale(usable.w, usable.h, kW, kH);
        width = kW * scale;
        height = kH * scale;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!impl_->window) return fail("cannot open a window");
    impl_->fullscreen = impl_->askedFullscreen = fullscreen;
    if (!GraphicsDevice::MightAccelerate()) {
        // Without this SDL would put the window surface on a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(impl_->window)) return fail("cannot get the window surface");
        impl_->surfaceMode = true;
        Log::Info("no graphics device: presenting through the window surface");
        return true;
    }
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->renderer) {
        Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!impl_->renderer) return fail("cannot create a renderer");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer, &info) == 0) impl_->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (RasterisesInSoftware(impl_->renderer)) {
        SDL_DestroyRenderer(impl_->renderer);
        impl_->renderer = nullptr;
        impl_->vsync = false;
        // Without this SDL would put the window surface on a GL texture again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(impl_->window)) return fail("cannot get the window surface");
        impl_->surfaceMode = true;
        Log::Info("the graphics driver draws in software: presenting through the window surface");
    }
    return true;
}

void Window::PictureSize(int& w, int& h) const
{
    Letterbox box = impl_->CurrentBox();
    w = box.w;
    h = box.h;
}

Letterbox Window::PictureBox() const { return impl_->CurrentBox(); }

void Window::Present(const FrameBuffer& frame, int pixelScale)
{
    DirtyRects all;
    all.SetAll(frame.Width(), frame.Height());
    impl_->shown = nullptr; // whatever the surface held, all of it is written
    Present(frame, pixelScale, all);
}

void Window::Present(const FrameBuffer& frame, int pixelScale, const DirtyRects& dirty)
{
    Impl& s = *impl_;
    if (frame.Width() == 0 || frame.Height() == 0) return;
    s.pixelScale = std::max(1, pixelScale);
    if (s.surfaceMode) return s.PresentToSurface(frame, dirty);
    if (!s.renderer) return;
    s.logicalW = frame.Width() / s.pixelScale;
    s.logicalH = frame.Height() / s.pixelScale;
    const bool fresh = !s.texture || s.textureW != frame.Width() || s.textureH != frame.Height();
    Letterbox box = s.CurrentBox();
    const bool moved = box.x != s.presentedBox.x || box.y != s.presentedBox.y || box.w != s.presentedBox.w ||
                       box.h != s.presentedBox.h;
    if (!fresh && !moved && dirty.empty() && s.shown == &frame) return; // the window still shows it
    s.presentedBox = box;
    if (!s.texture || s.textureW != frame.Width() || s.textureH != frame.Height()) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.Width(),
                                      frame.Height());
        if (!s.texture) {
            Log::Error(std::string("cannot create the screen texture: ") + SDL_GetError());
            s.textureW = s.textureH = 0;
            return;
        }
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE); // the frame is the whole picture
        s.textureW = frame.Width();
        s.textureH = frame.Height();
    }
    s.logicalW = frame.Width() / s.pixelScale;
    s.logicalH = frame.Height() / s.pixelScale;
    const int pitch = frame.Width() * static_cast<int>(BytesPerPixel);
    if (fresh || s.shown != &frame) {
        SDL_UpdateTexture(s.texture, nullptr, frame.Pixels(), pitch);
    } else {
        for (const DirtyRects::Rect& r : dirty.rects()) {
            SDL_Rect area{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(s.texture, &area, frame.Pixels() + static_cast<size_t>(r.y) * frame.Width() + r.x, pitch);
        }
    }
    s.shown = &frame;
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_RenderCopy(s.renderer, s.texture, nullptr, &dst);
    SDL_RenderPresent(s.renderer);
}

bool Window::HasVsync() const { return impl_->vsync; }

bool Window::VsyncAvailable() const { return impl_->renderer != nullptr; }

void Window::SetFullscreen(bool on)
{
    Impl& s = *impl_;
    if (!s.window || on == s.askedFullscreen) return;
    s.askedFullscreen = on;
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
        // After a refusal, store what the window really is and not what was asked for.
        on = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }
    s.fullscreen = on;
    s.clearedW = s.clearedH = 0; // the surface changes size: redraw its bars
    Log::Info(on ? "window: full screen" : "window: windowed");
}

bool Window::IsFullscreen() const { return impl_->fullscreen; }

void Window::SetIntegerScaling(bool on)
{
    if (on == impl_->integerScaling) return;
    impl_->integerScaling = on;
    // The picture can move or shrink while the surface keeps its size, so a redraw of the bars has
    // to be forced.
    impl_->clearedW = impl_->clearedH = 0;
}

void Window::SetVsync(bool on)
{
    Impl& s = *impl_;
    // In surface mode there is no renderer, so the call does nothing and HasVsync stays false.
    if (!s.renderer || on == s.askedVsync) return;
    s.askedVsync = on;
    // Our own surface scaler has no vsync to turn; the renderer does (SDL 2.0.18 on).
    if (SDL_RenderSetVSync(s.renderer, on ? 1 : 0) == 0) s.vsync = on;
}

void Window::Impl::PresentToSurface(const FrameBuffer& frame, const DirtyRects& dirty)
{
    SDL_Surface* out = SDL_GetWindowSurface(window); // re-fetched: a resize replaces it
    if (!out) return;
    logicalW = frame.Width() / pixelScale;
    logicalH = frame.Height() / pixelScale;
    Letterbox box = CurrentBox();
    // Frame pixels per window pixel: whole, or SDL scales.
    const float scale = box.scale / static_cast<float>(pixelScale);
    if (out->format->BytesPerPixel != BytesPerPixel || scale < 1 || scale != std::floor(scale)) {
        // Unusual surface or a fractional fit: let SDL convert and scale.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.Pixels()), frame.Width(),
                                                              frame.Height(), 32, frame.Width() * BytesPerPixel,
                                                              SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect dst{box.x, box.y, box.w, box.h};
        shown = nullptr;
        SDL_FillRect(out, nullptr, 0);
        if (src) SDL_BlitScaled(src, nullptr, out, &dst);
        SDL_FreeSurface(src);
        SDL_UpdateWindowSurface(window);
        return;
    }
    const int k = static_cast<int>(scale);
    auto* corner = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + box.y * out->pitch) + box.x;
    // The bars only need clearing when the window changed size; a new surface holds nothing of ours.
    const bool whole = clearedW != out->w || clearedH != out->h || shown != &frame || shownCorner != corner ||
                       shownScale != scale;
    if (!whole && dirty.empty()) return; // nothing changed: no copy, no upload
    if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
    updated.clear();
    if (whole) {
        if (clearedW != out->w || clearedH != out->h) SDL_FillRect(out, nullptr, 0);
        clearedW = out->w;
        clearedH = out->h;
        FrameScaler::Upscale(frame, corner, out->pitch, k);
        updated.push_back({0, 0, out->w, out->h});
    } else {
        FrameScaler::PresentRects(frame, dirty, corner, out->pitch, k);
        for (const DirtyRects::Rect& r : dirty.rects()) updated.push_back({box.x + r.x * k, box.y + r.y * k, r.w * k, r.h * k});
    }
    shown = &frame;
    shownCorner = corner;
    shownScale = scale;
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    SDL_UpdateWindowSurfaceRects(window, updated.data(), static_cast<int>(updated.size()));
}

bool Window::PollEvents(std::vector<PlatformEvent>& out)
{
    if (!impl_->window) return false;
    // One pump, then the whole queue: SDL_PollEvent would stop at the marker
    // a wait leaves before what woke it, and hold that back a frame.
    SDL_PumpEvents();
    bool any = false;
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        impl_->Translate(ev, out);
        any = true;
    }
    return any;
}

bool Window::WaitForInput(double seconds)
{
    if (!impl_->window) return false;
    int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000.0));
    // With a joystick attached SDL can wait only by polling every millisecond:
    // a frame's sleep between looks costs less and answers as soon.
    if (ms > 0 && SDL_NumJoysticks() > 0) {
        SDL_Delay(static_cast<Uint32>(std::min(ms, kPadLookMs)));
        ms = 0;
    }
    if (ms == 0) {
        SDL_PumpEvents();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    }
    // Blocks on the display's connection; the event stays queued.
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

Vector2 Window::WindowToLogical(int wx, int wy) const
{
    if (!impl_->renderer && !impl_->surfaceMode) return {};
    return impl_->ToLogical(float(wx), float(wy));
}

void Window::Close()
{
    Impl& s = *impl_;
    s.pads.CloseAll();
    s.fingers.Clear();
    if (s.texture) SDL_DestroyTexture(s.texture);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (s.controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s.texture = nullptr;
    s.renderer = nullptr;
    s.window = nullptr;
    s.textureW = s.textureH = 0;
    s.vsync = false;
    s.fullscreen = s.askedFullscreen = false;
    s.askedVsync = true;
    s.surfaceMode = false;
    s.clearedW = s.clearedH = 0;
    s.shown = nullptr;
    s.videoStarted = false;
    s.controllersStarted = false;
    s.keys.Clear();
}
