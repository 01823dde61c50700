/*
 * Drives one SDL2 window: it turns SDL events into the engine's input events, draws a DrawList of
 * bitmaps and meshes onto a logical canvas, and wraps sound, clipboard, screen mode and
 * screenshots. All SDL handles live in Impl, which the constructor fills in dependency order and
 * which its destructor releases. Present draws through a texture cache keyed by bitmap id,
 * re-uploads a bitmap when its version changes, then frees textures that have been idle for too
 * long. PollEvents marks the window as damaged when its content is lost; NeedsRedraw reports that
 * mark until the next Present clears it. Capture draws the last presented list again, so that list
 * must outlive the call.
 */
#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "platform/headless/recording_audio_device.h"
#include "platform/sdl/open_al_audio_device.h"

namespace engine {

namespace {

InputEvent Event(InputEvent::Kind kind, Vec2 position = {}, Key key = Key::None) {
  InputEvent e;
  e.kind = kind;
  e.position = position;
  e.key = key;
  return e;
}

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128, where a plain cast would give 127.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// Returns a device in either case, so audio() can dereference the pointer without a check and
// callers need no branch for a machine without sound.
std::unique_ptr<AudioDevice> OpenAudio() {
  if (auto device = OpenAlAudioDevice::Open()) return device;
  spdlog::warn("audio: no OpenAL device, sound is off");
  return std::make_unique<RecordingAudioDevice>();
}

}  // namespace

struct SdlBackend::Impl {
  struct Texture {
    SDL_Texture* texture = nullptr;
    // The bitmap version whose pixels the texture holds; it is set by Upload and compared in
    // TextureFor.
    std::uint64_t version = 0;
    int width = 0, height = 0;
    // The value of the frame counter when the texture was last asked for; EvictUnused measures
    // idleness from it.
    std::int64_t lastUsed = 0;
  };

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<AudioDevice> audio;
  std::unordered_map<std::uint64_t, Texture> textures;
  // Borrowed from the last Present and read again by Capture. The caller must keep that list alive
  // for as long as a screenshot may be taken.
  const DrawList* presented = nullptr;
  std::int64_t frame = 0;
  // The window's content was lost (uncovered, resized, shown again) since the last present.
  bool damaged = true;
  // Bitmaps are premultiplied; where the renderer cannot blend that way they are uploaded straight.
  SDL_BlendMode bitmapBlend = SDL_BLENDMODE_BLEND;
  bool premultiplied = false;
  // Scratch storage that keeps its capacity between calls, so uploads and draws need not allocate
  // each time. Its contents mean nothing once the call that filled it has ended.
  std::vector<std::uint32_t> straight;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  // The order matters: textures belong to the renderer, and the renderer to the window. Destroying
  // the renderer first would free its textures and leave the handles in the map dangling. The null
  // checks let the destructor also serve a constructor that failed halfway.
  ~Impl() {
    for (auto& [id, t] : textures) SDL_DestroyTexture(t.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Composing a blend mode does not tell whether the renderer supports it; only setting it on one
  // of its textures does. A 1x1 texture is therefore made for the test and destroyed at once. If
  // it cannot be created, the standard blend with straight alpha is used. This must run before the
  // first upload, because cached pixels are stored in the chosen form.
  void ChooseBitmapBlend() {
    const SDL_BlendMode custom =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    premultiplied = probe && SDL_SetTextureBlendMode(probe, custom) == 0;
    bitmapBlend = premultiplied ? custom : SDL_BLENDMODE_BLEND;
    if (probe) SDL_DestroyTexture(probe);
  }

  // Copies the pixels into an existing texture of the same size, first dividing the colours by
  // alpha if the renderer needs straight alpha. That path reads and writes the pixels as one run
  // of width times height, so it needs rows without padding.
  void Upload(Texture& t, const Bitmap& bitmap) {
    const std::uint32_t* pixels = bitmap.Pixels();
    if (!premultiplied) {
      const std::size_t count = static_cast<std::size_t>(bitmap.width()) * bitmap.height();
      straight.resize(count);
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i], a = p >> 24;
        // Alpha 0 must not reach the division below, and at alpha 255 both forms are the same, so
        // these pixels skip the arithmetic.
        if (a == 0 || a == 255) {
          straight[i] = a == 0 ? 0 : p;
          continue;
        }
        // Adding a / 2 rounds to nearest: alpha 128 with a stored channel of 64 gives (16320 + 64)
        // / 128 = 128. The cap at 255 matters for a channel larger than its alpha, which would
        // otherwise spill into the neighbouring channel's bits.
        auto channel = [&](int shift) { return std::min(255u, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
        straight[i] = (a << 24) | channel(16) | channel(8) | channel(0);
      }
      pixels = straight.data();
    }
    SDL_UpdateTexture(t.texture, nullptr, pixels, bitmap.stride());
    t.version = bitmap.Version();
  }

  // Finds or makes the texture for a bitmap and brings its pixels up to date. A change of size
  // needs a new texture, while a change of version only needs an upload. Returns null when SDL
  // cannot create one. The handle stays owned by the cache, so callers must not destroy or keep
  // it.
  SDL_Texture* TextureFor(const Bitmap& bitmap) {
    Texture& t = textures[bitmap.Id()];
    if (!t.texture || t.width != bitmap.width() || t.height != bitmap.height()) {
      if (t.texture) SDL_DestroyTexture(t.texture);
      t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap.width(),
                                    bitmap.height());
      if (!t.texture) {
        spdlog::error("sdl: no texture for a {}x{} bitmap: {}", bitmap.width(), bitmap.height(), SDL_GetError());
        // Removes the entry that operator[] has just made or found. Its old texture is already
        // destroyed, and an entry left behind would hold no usable handle. The reference t is
        // invalid from here on.
        textures.erase(bitmap.Id());
        return nullptr;
      }
      t.width = bitmap.width();
      t.height = bitmap.height();
      // Forgets the version of the previous texture, so that the comparison below uploads into the
      // new one, whose pixels are still undefined, for any bitmap version other than 0.
      t.version = 0;
      SDL_SetTextureBlendMode(t.texture, bitmapBlend);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    if (t.version != bitmap.Version()) Upload(t, bitmap);
    t.lastUsed = frame;
    return t.texture;
  }

  // A texture last used in frame 10 survives frame 40, as 40 - 10 is not above 30, and goes in
  // frame 41. This is also how textures of bitmaps that no longer exist are reclaimed. Note that
  // erase hands back the next iterator, so the loop advances in only one of the branches.
  void EvictUnused() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastUsed > kTextureKeepFrames) {
        SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The premultiplied blend adds the source colour unscaled, so the tint's alpha has to be
  // multiplied into its colour here. White at alpha 0.5 becomes 128, 128, 128, 128 in that form
  // and 255, 255, 255, 128 in the straight one.
  SDL_Color VertexColor(Color c, bool premultiply) const {
    if (premultiply) return {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(c.a)};
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  }

  void DrawBitmap(const DrawCommand& c) {
    const Bitmap& bitmap = *c.bitmap;
    // No outline means the whole bitmap; one or two points cut it to nothing.
    if (bitmap.empty() || (c.outlineCount > 0 && c.outlineCount < 3)) return;
    SDL_Texture* texture = TextureFor(bitmap);
    if (!texture) return;
    // Outline points are fractions of the bitmap. The same numbers serve as texture coordinates
    // and, scaled by width and height, as positions before the transform, so cutting a shape out
    // does not shift the picture inside it.
    static constexpr Vec2 kFull[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec2* outline = c.outlineCount == 0 ? kFull : c.outline.data();
    const int count = c.outlineCount == 0 ? 4 : c.outlineCount;
    const SDL_Color color = VertexColor(c.tint, premultiplied);
    const float w = static_cast<float>(bitmap.width()), h = static_cast<float>(bitmap.height());
    vertices.clear();
    indices.clear();
    for (int i = 0; i < count; ++i) {
      const Vec2 p = c.transform.Apply({outline[i].x * w, outline[i].y * h});
      vertices.push_back({{p.x, p.y}, color, {outline[i].x, outline[i].y}});
    }
    // Fans triangles out from point 0: five points give 0-1-2, 0-2-3 and 0-3-4. This covers the
    // shape exactly when the outline is convex.
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }

  // Every three mesh vertices form one triangle; one or two left over at the end are dropped.
  // Without a texture SDL blends geometry by the renderer's draw blend mode, which Draw has set to
  // none for the background, so it is set again here. That mode is the standard one, hence the
  // straight colours.
  void DrawMesh(const DrawCommand& c) {
    vertices.clear();
    for (std::size_t i = 0; i + 2 < c.mesh.size(); i += 3)
      for (std::size_t k = i; k < i + 3; ++k)
        vertices.push_back({{c.mesh[k].position.x, c.mesh[k].position.y}, VertexColor(c.mesh[k].color * c.tint, false),
                            {0, 0}});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  }

  // Paints the whole frame from nothing and does not show it, which lets Present and Capture share
  // it. Commands are drawn in list order, so later ones cover earlier ones.
  void Draw(const DrawList& list) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);  // the letterbox bars
    const Color bg = list.background;
    // Without blending the background replaces the black below it, whatever its alpha.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), Byte(bg.a));
    const SDL_FRect canvas{0, 0, kCanvasWidth, kCanvasHeight};
    SDL_RenderFillRectF(renderer, &canvas);

    // Tells whether the last drawn command left a clip rectangle set. Fully transparent commands
    // are skipped before they touch the clip, so the flag stays in step with the renderer.
    bool clipped = false;
    for (const DrawCommand& c : list.commands()) {
      if (c.tint.a <= 0) continue;
      if (c.clipped) {
        // Rounds outwards so that no partly covered pixel column or row is lost: x 10.5 with width
        // 20 runs from 10 to 31, a width of 21.
        const int x0 = static_cast<int>(std::floor(c.clip.x)), y0 = static_cast<int>(std::floor(c.clip.y));
        const SDL_Rect rect{x0, y0, static_cast<int>(std::ceil(c.clip.x + c.clip.w)) - x0,
                            static_cast<int>(std::ceil(c.clip.y + c.clip.h)) - y0};
        SDL_RenderSetClipRect(renderer, &rect);
      } else if (clipped) {
        SDL_RenderSetClipRect(renderer, nullptr);
      }
      clipped = c.clipped;
      if (c.isMesh())
        DrawMesh(c);
      else
        DrawBitmap(c);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
  }
};

// Each step needs the one before it: video, window, renderer, then the blend test on that
// renderer. The SDL error is copied before the teardown, since the SDL calls made there may
// replace it.
SdlBackend::SdlBackend(const std::string& title, int width, int height) : impl_(std::make_unique<Impl>()) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const std::string error = SDL_GetError();
    impl_.reset();
    throw std::runtime_error("sdl: no video: " + error);
  }
  Impl& m = *impl_;
  m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m.window) {
    const std::string error = SDL_GetError();
    impl_.reset();
    throw std::runtime_error("sdl: no window: " + error);
  }
  m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The software renderer is the fallback when no accelerated one with vertical sync can be made.
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  if (!m.renderer) {
    const std::string error = SDL_GetError();
    impl_.reset();
    throw std::runtime_error("sdl: no renderer: " + error);
  }
  // SDL scales and letterboxes the canvas and maps mouse (and touch, as mouse) events back onto it.
  SDL_RenderSetLogicalSize(m.renderer, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  m.ChooseBitmapBlend();
  SDL_StartTextInput();
  m.audio = OpenAudio();
  spdlog::info("sdl: renderer {}, {} blending", RendererName(), m.premultiplied ? "premultiplied" : "straight");
}

SdlBackend::~SdlBackend() = default;

// Appends to the caller's vector without clearing it, and empties SDL's queue in one call.
// Positions are already in canvas units because of the logical size set in the constructor.
void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
  using Kind = InputEvent::Kind;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: out.push_back(Event(Kind::Quit)); break;
      case SDL_APP_WILLENTERBACKGROUND: out.push_back(Event(Kind::Pause)); break;
      case SDL_APP_DIDENTERFOREGROUND: out.push_back(Event(Kind::Resume)); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // A minimised or hidden window is the desktop's background; the engine tells only a change.
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: out.push_back(Event(Kind::Pause)); break;
          // Back on screen, the window shows nothing of its own until a frame is presented again.
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            out.push_back(Event(Kind::Resume));
            impl_->damaged = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: impl_->damaged = true; break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          out.push_back(Event(e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                              {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
      case SDL_MOUSEMOTION:
        // Sent whether or not the button is held, so the receiver has to remember the press itself
        // to recognise a drag.
        out.push_back(Event(Kind::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        break;
      case SDL_TEXTINPUT:
        out.push_back(Event(Kind::Text));
        out.back().text = e.text.text;
        break;
      // Only editing and navigation keys are handled here; typed characters arrive as text events.
      // SDL's repeats are not filtered out, so a held Backspace yields a series of KeyDown events.
      case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
          case SDLK_ESCAPE:
          case SDLK_AC_BACK: out.push_back(Event(Kind::Back)); break;
          case SDLK_BACKSPACE: out.push_back(Event(Kind::KeyDown, {}, Key::Backspace)); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: out.push_back(Event(Kind::KeyDown, {}, Key::Enter)); break;
          case SDLK_LEFT: out.push_back(Event(Kind::KeyDown, {}, Key::Left)); break;
          case SDLK_RIGHT: out.push_back(Event(Kind::KeyDown, {}, Key::Right)); break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

void SdlBackend::Present(const DrawList& list) {
  Impl& m = *impl_;
  // Counted before drawing so that the textures used now carry the new number. Eviction comes
  // last, when everything on screen has just been marked as used.
  ++m.frame;
  m.presented = &list;
  m.Draw(list);
  SDL_RenderPresent(m.renderer);
  m.damaged = false;
  m.EvictUnused();
}

bool SdlBackend::NeedsRedraw() const { return impl_->damaged; }

void SdlBackend::WaitForEvents(float seconds) {
  const int ms = static_cast<int>(std::lround(seconds * 1000));
  // The null event leaves whatever arrives in the queue for PollEvents. Waits that round to zero
  // or below return at once; SDL would take a timeout of -1 as waiting for ever.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

bool SdlBackend::Capture(const std::string& pngPath) {
  Impl& m = *impl_;
  if (!m.presented) {
    spdlog::error("sdl: nothing presented yet; no screenshot {}", pngPath);
    return false;
  }
  // The back buffer is undefined after a present, so the last frame is drawn again and read
  // before anything is shown.
  m.Draw(*m.presented);
  int w = 0, h = 0;
  // Asks for the size in pixels, which on a high-DPI screen is larger than the window size.
  SDL_GetRendererOutputSize(m.renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  bool ok = surface != nullptr;
  if (ok) {
    // The whole window is read, letterbox bars included: that is what the screen shows.
    SDL_RenderSetLogicalSize(m.renderer, 0, 0);
    ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0 &&
         IMG_SavePNG(surface, pngPath.c_str()) == 0;
    // Restored even when reading or saving failed, because later drawing and the mapping of mouse
    // positions depend on it.
    SDL_RenderSetLogicalSize(m.renderer, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  }
  if (!ok) spdlog::error("sdl: screenshot {} failed: {}", pngPath, SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

AudioDevice& SdlBackend::audio() { return *impl_->audio; }

void SdlBackend::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) spdlog::warn("sdl: clipboard not set: {}", SDL_GetError());
}

bool SdlBackend::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  spdlog::warn("sdl: cannot open {}: {}", url, SDL_GetError());
  return false;
}

ScreenMode SdlBackend::screenSize() const {
  SDL_DisplayMode mode;
  // The display index is negative on failure; the first display is used then. If its mode cannot
  // be read either, the window's own size at 60 Hz stands in.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(impl_->window));
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h, 60};
  }
  return {mode.w, mode.h, mode.refresh_rate};
}

void SdlBackend::SetScreenMode(const ScreenMode& mode) {
  // The mode is stored first because exclusive fullscreen takes its resolution from it. If storing
  // fails, the switch to fullscreen is not attempted.
  const SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, mode.width, mode.height, mode.refreshRate, nullptr};
  if (SDL_SetWindowDisplayMode(impl_->window, &wanted) != 0 ||
      SDL_SetWindowFullscreen(impl_->window, SDL_WINDOW_FULLSCREEN) != 0)
    spdlog::warn("sdl: cannot switch to {}x{} at {} Hz: {}", mode.width, mode.height, mode.refreshRate,
                 SDL_GetError());
}

void SdlBackend::SetVsync(bool everyBlank) {
  if (SDL_RenderSetVSync(impl_->renderer, everyBlank ? 1 : 0) != 0)
    spdlog::warn("sdl: cannot change vertical sync: {}", SDL_GetError());
}

void SdlBackend::KeepScreenOn(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

std::string SdlBackend::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(impl_->renderer, &info) == 0 ? info.name : "unknown";
}

std::uint32_t SdlBackend::WindowId() const { return SDL_GetWindowID(impl_->window); }

// Includes textures that are idle but not yet evicted.
std::size_t SdlBackend::CachedTextures() const { return impl_->textures.size(); }

void SdlBackend::ShowError(const std::string& title, const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
    spdlog::warn("sdl: no message box: {}", SDL_GetError());
}

}  // namespace engine
