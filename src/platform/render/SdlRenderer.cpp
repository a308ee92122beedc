#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#ifdef __linux__
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "platform/log/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/ScaledCopies.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// DrawGeometry passes RenderVertex arrays to SDL by a pointer cast, so a difference in layout has
// to stop the build here.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderVertex, u) == offsetof(SDL_Vertex, tex_coord));

// ARGB8888 is what the software renderer blends fastest and every GPU backend accepts.
constexpr Uint32 kGpuFormat = SDL_PIXELFORMAT_ARGB8888;

// The name of the GL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa Intel(R) UHD Graphics"),
// read on a hidden window; empty without GL.
std::string GlRendererName() {
    // A GL context can only be made on a window, so one hidden pixel serves.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned);
        // Looked up through SDL after the context exists, so the program needs no link to a GL
        // library of its own.
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned kGlRenderer = 0x1F01;
        // The text belongs to the driver, so it is copied into `name` before the context goes.
        if (const unsigned char* text = getString ? getString(kGlRenderer) : nullptr)
            name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return name;
}

// Whether GL would draw on the CPU, as on a machine with no GPU or under a virtual X server. There
// SDL's software renderer writing into the window's own framebuffer
// costs less CPU than GL and leaves the GL driver unloaded (some 70 MB with LLVM). A driver stays
// loaded once it made a context, so a child process asks, before this one starts its video.
bool GlDrawsOnCpu() {
#ifdef __linux__
    if (SDL_WasInit(SDL_INIT_VIDEO)) return false;  // the child would share this one's display connection
    const pid_t child = fork();
    // Without a child there is no answer, and the caller goes on to try an accelerated renderer.
    if (child < 0) return false;
    if (child == 0) {
        // Where video does not start or GL is absent there is no name to match, and the answer is
        // no.
        const bool cpu =
            SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SdlRenderer::IsCpuRasteriser(GlRendererName());
        // _exit skips the exit handlers and buffered output inherited from the parent, which must
        // run in the parent alone.
        _exit(cpu ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait; giving up then would leave `status` at 0, read as a no, and
    // the child unreaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal, say in a crashing driver, did not exit by itself and counts as a
    // no.
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
#else
    return false;  // elsewhere GL is the platform's own and drawn by the GPU
#endif
}

// Without X or Wayland to reach, only a console's screen is left: asking for it alone spares the
// player the other drivers' own complaints before the game says what is wrong.
void PreferTheConsoleWithoutADisplayServer() {
#ifdef __linux__
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
#endif
}

// SDL's video started on a driver that puts windows on a screen. Its fallbacks draw off screen,
// which is only right when the player asked for them by name.
void RequireAScreen(bool driverChosenByPlayer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw NoDisplayError(std::string("no display to open a window on (") + SDL_GetError() + ")");
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!driverChosenByPlayer && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError("no display to open a window on (only SDL's " + driver +
                             " video driver started)");
    }
}

Uint8 Byte(float c) {
    return static_cast<Uint8>(c <= 0 ? 0 : c >= 1 ? 255 : c * 255.0f + 0.5f);
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software";
}

// Textures upload without conversion where the renderer takes our RGBA pixels as they are.
Uint32 TextureFormatFor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || IsSoftware(renderer)) return kGpuFormat;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return SDL_PIXELFORMAT_RGBA32;
    }
    return kGpuFormat;
}

// An SDL texture that frees itself only while the renderer that made it lives: destroying the
// renderer frees all of its textures at once.
class SdlTextureHandle {
public:
    SdlTextureHandle(SDL_Texture* texture, std::weak_ptr<int> alive)
        : texture_(texture), alive_(std::move(alive)) {}
    ~SdlTextureHandle() {
        // DestroyBackend drops the token before it destroys the renderer, so an expired token
        // means the texture goes with the renderer.
        if (!alive_.expired()) SDL_DestroyTexture(texture_);
    }
    // A copy would destroy the same texture a second time.
    SdlTextureHandle(const SdlTextureHandle&) = delete;
    SdlTextureHandle& operator=(const SdlTextureHandle&) = delete;
    SDL_Texture* Get() const { return texture_; }
    // A handle from an earlier backend locks to null and does not match. `alive` must be set,
    // since two nulls would compare equal.
    bool MadeBy(const std::shared_ptr<int>& alive) const { return alive_.lock() == alive; }

private:
    SDL_Texture* texture_;
    std::weak_ptr<int> alive_;
};

class SdlGpuTexture : public GpuTexture, public SdlTextureHandle {
public:
    SdlGpuTexture(SDL_Texture* texture, const std::shared_ptr<int>& alive)
        : SdlTextureHandle(texture, alive), copies(alive) {}
    ScaledCopies copies;  // the software renderer's ready-scaled images of its sprites
};

// The rectangle of untextured quad `q` if it is an upright rectangle of one colour.
std::optional<SDL_Rect> FlatRectangle(std::span<const RenderVertex> v, std::span<const int> indices,
                                      size_t q) {
    const int* ix = &indices[q * 6];
    const int b = ix[0];
    if (b < 0 || static_cast<size_t>(b) + 3 >= v.size() || ix[1] != b + 1 || ix[2] != b + 2 || ix[3] != b ||
        ix[4] != b + 2 || ix[5] != b + 3)
        return std::nullopt;
    for (int k = 0; k < 4; ++k) {
        const RenderVertex& c = v[b + k];
        if (c.a != v[b].a || c.r != v[b].r || c.g != v[b].g || c.b != v[b].b) return std::nullopt;
    }
    const RenderVertex &p0 = v[b], &p1 = v[b + 1], &p2 = v[b + 2], &p3 = v[b + 3];
    const bool rowsFirst = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
    const bool columnsFirst = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
    if (!rowsFirst && !columnsFirst) return std::nullopt;
    const float x0 = std::min(p0.x, p2.x), x1 = std::max(p0.x, p2.x);
    const float y0 = std::min(p0.y, p2.y), y1 = std::max(p0.y, p2.y);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                    static_cast<int>(y1 - y0)};
}

class SdlTarget : public RenderTarget, public SdlTextureHandle {
public:
    SdlTarget(SDL_Texture* texture, std::weak_ptr<int> alive, int width, int height)
        : SdlTextureHandle(texture, std::move(alive)), width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    int width_;
    int height_;
};

// The cast is unchecked, so only targets made by SdlRenderer may come in. Null stays null, which
// SDL takes as its default target.
SDL_Texture* NativeOf(RenderTarget* target) {
    return target ? static_cast<SdlTarget*>(target)->Get() : nullptr;
}

// Whether `c` is a whole pixel already (the layer's bricks are), told without a call to round it.
bool OnWholePixel(float c) {
    return std::fabs(c) < 1e7f && static_cast<float>(static_cast<int>(c)) == c;
}

}  // namespace

// Searches for a substring because drivers add versions and details to the name: "llvmpipe (LLVM
// 15.0.6, 256 bits)" matches on "llvmpipe". Case counts, and an empty name matches nothing.
bool SdlRenderer::IsCpuRasteriser(std::string_view glRenderer) {
    for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (glRenderer.find(cpu) != std::string_view::npos) return true;
    }
    return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateHeadless(int width, int height) {
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->MakeOffscreen(width, height);
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const std::string& title, int width, int height,
                                                         bool keepFrames) {
    const bool driverChosenByPlayer = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    PreferTheConsoleWithoutADisplayServer();
    // A renderer named in SDL_RENDER_DRIVER is the player's choice and is not second-guessed.
    const bool software = !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && GlDrawsOnCpu();
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    RequireAScreen(driverChosenByPlayer);
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->videoStarted_ = true;
    r->keepFrames_ = keepFrames;
    // High-DPI: the output is the screen's own pixels (a phone's browser has 2 or 3 per CSS pixel),
    // so text and sprites are drawn at the size they are seen; input maps through the window size.
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!r->window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    if (!software)
        r->renderer_ =
            SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
    r->textureFormat_ = TextureFormatFor(r->renderer_);
    r->software_ = IsSoftware(r->renderer_);
    r->alive_ = std::make_shared<int>(0);
    SDL_GetRendererOutputSize(r->renderer_, &r->width_, &r->height_);
    r->MakeFrameTarget();
    SDL_AddEventWatch(&SdlRenderer::WatchResets, r.get());
    return r;
}

// SDL says so with an event when a window's render targets lost their pixels or the whole device
// was reset (Direct3D on Windows, a GL context lost).
int SdlRenderer::WatchResets(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlRenderer*>(self)->TargetsLost();
    return 0;
}

SdlRenderer::~SdlRenderer() {
    if (window_) SDL_DelEventWatch(&SdlRenderer::WatchResets, this);
    DestroyBackend();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::DestroyBackend() {
    frame_.reset();
    probe_.reset();
    ground_.reset();
    alive_.reset();  // every upload and target of this backend is freed with it, below
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (offscreen_) SDL_FreeSurface(offscreen_);
    offscreen_ = nullptr;
}

void SdlRenderer::MakeOffscreen(int width, int height) {
    DestroyBackend();
    TargetsLost();  // freed with the old backend
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kGpuFormat);
    if (!offscreen_) throw std::runtime_error(std::string("offscreen image: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (!renderer_) throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    textureFormat_ = kGpuFormat;
    software_ = true;
    alive_ = std::make_shared<int>(0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Screen::SetSize(width_, height_);
}

void SdlRenderer::MakeFrameTarget() {
    frame_.reset();
    if (keepFrames_) {
        // If no target can be made, frame_ stays null: frames go straight to the window and
        // SaveScreenshot refuses.
        frame_ = CreateTarget(width_, height_);
        // The copy in EndFrame is to replace the window's pixels, not blend with what is there.
        SDL_SetTextureBlendMode(NativeOf(frame_.get()), SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Screen::SetSize(width_, height_);
}

SDL_Texture* SdlRenderer::FrameTexture() const {
    // Null when no copy is kept, which makes SDL draw into the window or the offscreen surface
    // directly.
    return NativeOf(frame_.get());
}

void SdlRenderer::SetOutputSize(int width, int height) {
    if (!window_) {
        MakeOffscreen(width, height);
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    // Reads the size back, since the window system may grant another one than was asked for.
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    MakeFrameTarget();
}

void SdlRenderer::BeginFrame(Color background) {
    if (window_) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w != width_ || h != height_) {
            width_ = w;
            height_ = h;
            MakeFrameTarget();
        }
    }
    SDL_SetRenderTarget(renderer_, FrameTexture());
    intoTarget_ = false;
    ground_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
    auto* gpu = dynamic_cast<SdlGpuTexture*>(texture.Gpu().get());
    const bool current = gpu && gpu->MadeBy(alive_) && texture.GpuVersion() == texture.Version();
    if (current) return gpu->Get();
    SDL_Surface* pixels = texture.Pixels();
    if (!pixels) {
        if (!reportedDrawError_)
            Log::Error("render: " + texture.Name() + ": its pixels were given up at upload");
        reportedDrawError_ = true;
        return nullptr;
    }
    if (!gpu || !gpu->MadeBy(alive_)) {
        // A software texture is a plain surface; streaming lets the upload convert straight into it.
        const int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
        SDL_Texture* native =
            SDL_CreateTexture(renderer_, textureFormat_, access, texture.Width(), texture.Height());
        if (!native) return nullptr;
        SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
        texture.Gpu() = std::make_unique<SdlGpuTexture>(native, alive_);
        gpu = static_cast<SdlGpuTexture*>(texture.Gpu().get());
    }
    gpu->copies.Clear();
    void* locked = nullptr;
    int lockedPitch = 0;
    if (pixels->format->format == textureFormat_) {
        SDL_UpdateTexture(gpu->Get(), nullptr, pixels->pixels, pixels->pitch);
    } else if (software_ && SDL_LockTexture(gpu->Get(), nullptr, &locked, &lockedPitch) == 0) {
        // No 10 MB staging buffer and no second copy for the atlas at the first frame.
        SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                          textureFormat_, locked, lockedPitch);
        SDL_UnlockTexture(gpu->Get());
    } else {
        std::vector<Uint32> converted(static_cast<size_t>(pixels->w) * pixels->h);
        SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                          textureFormat_, converted.data(), pixels->w * 4);
        SDL_UpdateTexture(gpu->Get(), nullptr, converted.data(), pixels->w * 4);
    }
    texture.SetGpuVersion(texture.Version());
    if (window_) texture.ReleasePixels();
    return gpu->Get();
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                               std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* native = texture ? Upload(*texture) : nullptr;
    if (texture && !native) return;
    const std::span<const RenderVertex> given = vertices;
    const bool onWholePixels = std::all_of(vertices.begin(), vertices.end(), [](const RenderVertex& v) {
        return OnWholePixel(v.x) && OnWholePixel(v.y);
    });
    if (software_ && !onWholePixels) {
        snapped_.assign(vertices.begin(), vertices.end());
        for (RenderVertex& v : snapped_) {
            v.x = std::round(v.x);
            v.y = std::round(v.y);
        }
        vertices = snapped_;
    }
    int result = 0;
    for (size_t q = 0; intoTarget_ && texture && ground_ && q < indices.size() / 6; ++q)
        DrawnOver(vertices, indices.subspan(q * 6, 6));
    if (software_ && !texture && intoTarget_) {
        result = DrawWithFlatFills(vertices, indices);
    } else if (software_ && native && !intoTarget_) {
        // Into a cached target (a layer repainting itself) nothing repeats often enough to be worth it.
        auto* gpu = static_cast<SdlGpuTexture*>(texture->Gpu().get());
        result = gpu->copies.Draw(renderer_, native, given, vertices, indices, frames_,
                                  CurrentStats().copiedQuads);
    } else {
        result = SDL_RenderGeometry(renderer_, native, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                                    static_cast<int>(vertices.size()), indices.data(),
                                    static_cast<int>(indices.size()));
    }
    if (result != 0 && !reportedDrawError_) {
        reportedDrawError_ = true;
        Log::Error(std::string("render: drawing failed: ") + SDL_GetError());
    }
    RenderStats& stats = CurrentStats();
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(indices.size() / 3);
}

int SdlRenderer::DrawWithFlatFills(std::span<const RenderVertex> vertices, std::span<const int> indices) {
    // A layer of pixel-art bricks is thousands of small flat rectangles: SDL fills each far faster
    // than it rasterises, samples and blends two triangles, with the same pixels.
    size_t runStart = 0;  // first index of the geometry not yet drawn
    int result = 0;
    auto drawRun = [&](size_t end) {
        if (end > runStart && result == 0)
            result =
                SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                                   static_cast<int>(vertices.size()), indices.data() + runStart,
                                   static_cast<int>(end - runStart));
    };
    const size_t quads = indices.size() / 6;
    int& filled = CurrentStats().filledQuads;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (size_t q = 0; q < quads && result == 0; ++q) {
        const std::optional<SDL_Rect> rect = FlatRectangle(vertices, indices, q);
        const RenderVertex& c = vertices[indices[q * 6]];
        Rgba colour{c.r, c.g, c.b, c.a};
        bool fill = rect && c.a == 255;  // an opaque colour is left exactly as it is
        if (rect && c.a > 0 && c.a < 255 && ground_) {
            // Blended onto pixels all of the ground's colour, it leaves one colour too.
            IntRect drawn{rect->x, rect->y, rect->w, rect->h};
            if (clip_) drawn = IntRect::Intersect(drawn, *clip_);
            const bool onGround = drawn.Inside(ground_->area) &&
                                  std::none_of(ground_->drawnOver.begin(), ground_->drawnOver.end(),
                                               [&](const IntRect& over) { return drawn.Overlaps(over); });
            if (onGround) {
                colour = BlendedOnto(ground_->colour, colour);
                fill = true;
            }
        }
        if (ground_) {
            if (rect) {
                DrawnOver({rect->x, rect->y, rect->w, rect->h});
            } else {
                DrawnOver(vertices, indices.subspan(q * 6, 6));
            }
        }
        if (!fill) continue;
        if (q * 6 > runStart) {
            DrawPendingFills(result);  // before the geometry that came after them
            drawRun(q * 6);
        }
        runStart = (q + 1) * 6;
        const IntRect area{rect->x, rect->y, rect->w, rect->h};
        const bool overlaps =
            std::any_of(pendingFills_.begin(), pendingFills_.end(),
                        [&](const PendingFill& other) { return other.rect.Overlaps(area); });
        if (overlaps || pendingFills_.size() >= kMaxPendingFills) DrawPendingFills(result);
        pendingFills_.push_back({area, colour});
        ++filled;
    }
    DrawPendingFills(result);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawRun(indices.size());
    return result;
}

// No two of them overlap, so each pixel gets the colour of its own fill whatever the order: they
// go to SDL a colour at a time (a brick's shades are a few colours over ten rectangles).
void SdlRenderer::DrawPendingFills(int& result) {
    for (size_t first = 0; first < pendingFills_.size(); ++first) {
        if (pendingFills_[first].drawn) continue;
        const Rgba colour = pendingFills_[first].colour;
        sameColour_.clear();
        for (size_t k = first; k < pendingFills_.size(); ++k) {
            if (pendingFills_[k].drawn || pendingFills_[k].colour != colour) continue;
            const IntRect& r = pendingFills_[k].rect;
            sameColour_.push_back({r.x, r.y, r.w, r.h});
            pendingFills_[k].drawn = true;
        }
        SDL_SetRenderDrawColor(renderer_, colour[0], colour[1], colour[2], colour[3]);
        if (result == 0)
            result = SDL_RenderFillRects(renderer_, sameColour_.data(), static_cast<int>(sameColour_.size()));
    }
    pendingFills_.clear();
}

SdlRenderer::Rgba SdlRenderer::BlendedOnto(Rgba under, Rgba over) {
    const auto key = std::make_pair(under, over);
    if (auto known = blends_.find(key); known != blends_.end()) return known->second;
    SDL_Texture* drawingInto = SDL_GetRenderTarget(renderer_);
    if (!probe_) probe_ = CreateTarget(1, 1);
    Rgba blended = over;
    if (probe_) {
        SDL_SetRenderTarget(renderer_, NativeOf(probe_.get()));
        SDL_SetRenderDrawColor(renderer_, under[0], under[1], under[2], under[3]);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const SDL_Vertex corners[4] = {{{0, 0}, {over[0], over[1], over[2], over[3]}, {0, 0}},
                                       {{1, 0}, {over[0], over[1], over[2], over[3]}, {0, 0}},
                                       {{1, 1}, {over[0], over[1], over[2], over[3]}, {0, 0}},
                                       {{0, 1}, {over[0], over[1], over[2], over[3]}, {0, 0}}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, corners, 4, order, 6);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, blended.data(), 4);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, drawingInto);
    SetClip(clip_ ? &*clip_ : nullptr);  // changing targets dropped it
    blends_.emplace(key, blended);
    return blended;
}

void SdlRenderer::DrawnOver(const IntRect& area) {
    // A handful: the backdrop is drawn first, after at most the walls around it.
    constexpr size_t kMaxDrawnOver = 8;
    if (!ground_ || !area.Overlaps(ground_->area)) return;
    if (ground_->drawnOver.size() >= kMaxDrawnOver) {
        ground_.reset();
        return;
    }
    ground_->drawnOver.push_back(area);
}

void SdlRenderer::DrawnOver(std::span<const RenderVertex> vertices, std::span<const int> indices) {
    if (!ground_ || indices.empty()) return;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t k = 0; k < indices.size(); ++k) {
        if (indices[k] < 0 || static_cast<size_t>(indices[k]) >= vertices.size()) {
            ground_.reset();
            return;
        }
        const RenderVertex& v = vertices[static_cast<size_t>(indices[k])];
        x0 = k == 0 ? v.x : std::min(x0, v.x), y0 = k == 0 ? v.y : std::min(y0, v.y);
        x1 = k == 0 ? v.x : std::max(x1, v.x), y1 = k == 0 ? v.y : std::max(y1, v.y);
    }
    // The corners are on whole pixels already: SDL covers no pixel outside them.
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    DrawnOver(
        IntRect{left, top, static_cast<int>(std::ceil(x1)) - left, static_cast<int>(std::ceil(y1)) - top});
}

void SdlRenderer::SetClip(const IntRect* clip) {
    clip_ = clip ? std::optional<IntRect>(*clip) : std::nullopt;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

std::unique_ptr<RenderTarget> SdlRenderer::CreateTarget(int width, int height) {
    SDL_Texture* native = SDL_CreateTexture(renderer_, kGpuFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!native) {
        Log::Error(std::string("render: cannot make a render target: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    // Clearing needs the new texture as the current target, so the one in use is remembered and
    // put back; a target can thus be made in the middle of a frame.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, native);
    // A new SDL texture has undefined contents, so it is cleared to fully transparent.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return std::make_unique<SdlTarget>(native, alive_, width, height);
}

void SdlRenderer::SetTarget(RenderTarget* target) {
    SDL_SetRenderTarget(renderer_, target ? NativeOf(target) : FrameTexture());
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    ground_.reset();
    intoTarget_ = target != nullptr;
    if (target) ++CurrentStats().targetRedraws;
}

void SdlRenderer::ClearRect(const IntRect& area, Color color) {
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    const Rgba colour{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    ground_.reset();
    if (intoTarget_ && software_ && colour[3] == 255)
        ground_ = KnownGround{clip_ ? IntRect::Intersect(area, *clip_) : area, colour, {}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour[0], colour[1], colour[2], colour[3]);
    SDL_RenderFillRect(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawTarget(RenderTarget& target, const IntRect& area, bool opaque) {
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_Texture* native = NativeOf(&target);
    if (intoTarget_) ground_.reset();
    SDL_SetTextureBlendMode(native, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, native, &rect, &rect);
    ++CurrentStats().drawCalls;
}

void SdlRenderer::EndFrame() {
    if (window_ && frame_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, FrameTexture(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    ++frames_;
    FinishStats();
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    if (window_ && !frame_) {
        Log::Error("render: " + path + ": this window keeps no copy of its frames to save");
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, FrameTexture());
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    std::string error;
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                           shot->pitch) == 0;
    if (!ok) error = path + ": cannot read the frame (" + SDL_GetError() + ")";
    // A frame is opaque as the screen shows it; the alpha left in its pixels (a cached layer copied
    // over them whole) is no part of the picture.
    for (int y = 0; ok && y < height_; ++y) {
        auto* row = static_cast<Uint8*>(shot->pixels) + y * shot->pitch;
        for (int x = 0; x < width_; ++x) row[x * 4 + 3] = 255;
    }
    ok = ok && WritePng(shot, path, error);
    SDL_FreeSurface(shot);
    SDL_SetRenderTarget(renderer_, previous);
    if (!ok) Log::Error("render: " + error);
    return ok;
}

}  // namespace engine
