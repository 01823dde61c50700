/*
 * Backs named images, sounds and generated tones with one process-wide store, filled on first
 * request and guarded by a single mutex. A lookup takes the lock, finds or creates its slot, and
 * loads while still holding the lock, so two threads asking for the same name cause one load.
 * Failed loads end in a substitute that is stored like a real asset. Decoding a picture from
 * memory stands apart: it uses neither the store nor the lock, and reports failure to its caller.
 */
#include "platform/engine/resources.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <spdlog/spdlog.h>

#include "platform/engine/image_header.h"

namespace engine {

namespace {

using ToneKey = std::tuple<float, float, float, float, float>;

// The decoder follows the kind found in the header, so the format that gets decoded is the one
// whose size was checked. The stream is left open for the caller to close.
SDL_Surface* DecodeAs(ImageHeader::Kind kind, SDL_RWops* source) {
  switch (kind) {
    case ImageHeader::Kind::Png: return IMG_LoadPNG_RW(source);
    case ImageHeader::Kind::Jpeg: return IMG_LoadJPG_RW(source);
    case ImageHeader::Kind::Gif: return IMG_LoadGIF_RW(source);
    case ImageHeader::Kind::Bmp: return IMG_LoadBMP_RW(source);
  }
  return nullptr;
}

// The mutex covers every other field. Tones have their own map, so a tone and a sound file may
// share a name without displacing each other.
struct Store {
  std::mutex mutex;
  std::filesystem::path root = "assets";
  std::map<std::string, std::shared_ptr<const Bitmap>> images;
  std::map<std::string, ClipRef> clips;
  std::map<std::string, std::pair<ToneKey, ClipRef>> tones;
};

// A function-local static is built on first use, thread-safely, so it does not depend on the
// initialization order of other globals.
Store& TheStore() {
  static Store store;
  return store;
}

// Ids start at 1 and go up by one for each clip built, silent substitutes included. The counter is
// atomic, so it needs no help from the store's mutex.
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Names come from code, but a name must never climb out of the assets folder.
bool IsSafeName(const std::string& name) {
  // Any ".." is refused, even inside a word such as "a..b". A slash further in is allowed, so
  // "ui/button" reaches a subfolder.
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}

// Cells are 8 pixels wide, 8 to a side. Pixel (8, 0) has cell sum 1 and is black; (8, 8) has sum 2
// and is magenta.
std::shared_ptr<const Bitmap> Checkerboard() {
  constexpr int size = Resources::kFallbackImageSize, cell = 8;
  auto bitmap = std::make_shared<Bitmap>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      bitmap->Pixels()[y * size + x] = ((x / cell + y / cell) % 2 == 0) ? 0xFFFF00FFu : 0xFF000000u;
  return bitmap;
}

std::shared_ptr<const Bitmap> LoadPng(const std::filesystem::path& file) {
  // Cairo returns a surface object even on failure, with the error as its status, so the destroy
  // below runs on both paths.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  const cairo_status_t status = cairo_surface_status(surface);
  std::shared_ptr<Bitmap> bitmap;
  if (status != CAIRO_STATUS_SUCCESS) {
    spdlog::error("resources: image {} not loaded ({}); a checkerboard is shown", file.string(),
                  cairo_status_to_string(status));
  } else {
    // An opaque PNG comes as RGB24 whose unused byte is undefined: it is made opaque here.
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) {
      bitmap = std::make_shared<Bitmap>(w, h);
      for (int y = 0; y < h; ++y) {
        std::uint32_t* row = bitmap->Pixels() + static_cast<std::size_t>(y) * w;
        // Rows are copied one at a time because cairo's stride is in bytes and may include
        // padding, while the bitmap's rows are exactly w pixels apart. ARGB32 is already
        // premultiplied, so its pixels need no change.
        std::memcpy(row, data + static_cast<std::size_t>(y) * stride, static_cast<std::size_t>(w) * 4);
        if (format == CAIRO_FORMAT_RGB24)
          for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
      }
    } else {
      spdlog::error("resources: image {} has an unsupported pixel format; a checkerboard is shown", file.string());
    }
  }
  cairo_surface_destroy(surface);
  return bitmap ? std::shared_ptr<const Bitmap>(bitmap) : Checkerboard();
}

ClipRef Silence(const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // The length follows the clip's default rate: 48000 would give 2400 zero samples.
  clip->samples.assign(static_cast<std::size_t>(clip->sampleRate * Resources::kFallbackClipSeconds), 0);
  clip->id = NextClipId();
  return clip;
}

ClipRef LoadWav(const std::string& name, const std::filesystem::path& file) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
    spdlog::error("resources: sound {} not loaded ({}); it is silent", file.string(), SDL_GetError());
    return Silence(name);
  }
  SDL_AudioCVT cvt;
  // Source and target differ in sample format alone; channels and rate stay, which is why the clip
  // takes both from spec. The result is negative on error, 0 when the data is already 16-bit, and
  // 1 when a conversion is needed.
  const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                                      spec.freq);
  if (built < 0) {
    spdlog::error("resources: sound {} cannot be converted ({}); it is silent", file.string(), SDL_GetError());
    SDL_FreeWAV(buffer);
    return Silence(name);
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, not just the
  // input. For example, 1000 bytes of 8-bit audio become 2000 bytes, or 1000 samples.
  std::vector<Uint8> converted(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::memcpy(converted.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = converted.data();
  cvt.len = static_cast<int>(length);
  if (built > 0 && SDL_ConvertAudio(&cvt) < 0) {
    spdlog::error("resources: sound {} cannot be converted ({}); it is silent", file.string(), SDL_GetError());
    return Silence(name);
  }
  const int bytes = built > 0 ? cvt.len_cvt : static_cast<int>(length);
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = spec.freq;
  clip->channels = spec.channels;
  clip->samples.resize(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  std::memcpy(clip->samples.data(), converted.data(), clip->samples.size() * sizeof(std::int16_t));
  clip->id = NextClipId();
  return clip;
}

}  // namespace

void Resources::SetRoot(const std::filesystem::path& assetsRoot) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.root = assetsRoot;
  // Tones are kept, since they do not come from the assets folder.
  s.images.clear();
  s.clips.clear();
}

std::filesystem::path Resources::Root() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.root;
}

std::shared_ptr<const Bitmap> Resources::Image(const std::string& name) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto& slot = s.images[name];
  if (!slot) {
    if (IsSafeName(name)) {
      // Uses s.root directly: Root() would lock the same non-recursive mutex again.
      slot = LoadPng(s.root / "images" / (name + ".png"));
    } else {
      spdlog::error("resources: image name \"{}\" refused; a checkerboard is shown", name);
      // The substitute fills the slot, so later requests neither retry nor log again until SetRoot
      // clears the map.
      slot = Checkerboard();
    }
  }
  return slot;
}

std::shared_ptr<Bitmap> Resources::DecodeImage(std::string_view bytes, int maxSide, std::string* error) {
  auto fail = [error](std::string why) -> std::shared_ptr<Bitmap> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (bytes.empty()) return fail("no bytes");
  // SDL_RWFromConstMem takes its length as an int, so a larger size could not be passed on intact.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return fail("too many bytes");
  const std::optional<ImageHeader> header = ReadImageHeader(bytes);
  if (!header) return fail("not a PNG, JPEG, GIF or BMP picture with a readable size");
  if (header->width < 1 || header->height < 1) return fail("the header gives a picture without pixels");
  if (header->width > maxSide || header->height > maxSide)
    return fail(fmt::format("the picture is {} x {}, larger than {} on a side", header->width, header->height, maxSide));
  // The stream reads the caller's bytes without copying them; it is closed before this function
  // returns.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return fail(SDL_GetError());
  SDL_Surface* decoded = DecodeAs(header->kind, source);
  SDL_RWclose(source);
  if (!decoded) return fail(std::string("not a picture: ") + IMG_GetError());
  // ARGB8888 is a packed format: each pixel a native 32-bit 0xAARRGGBB, as Bitmap holds it.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return fail(SDL_GetError());
  auto bitmap = std::make_shared<Bitmap>(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Steps by pitch, which is in bytes and may exceed four times the width.
    const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                            static_cast<std::size_t>(y) * argb->pitch);
    std::uint32_t* out = bitmap->Pixels() + static_cast<std::size_t>(y) * argb->w;
    for (int x = 0; x < argb->w; ++x) {
      const std::uint32_t p = in[x], a = p >> 24;
      if (a == 0xFF) {
        out[x] = p;
        continue;
      }
      // Bitmap pixels hold colour already multiplied by alpha, unlike SDL's. Adding 127 rounds to
      // nearest: colour 200 at alpha 128 gives 25727 / 255 = 100. Opaque pixels would come out
      // unchanged, so they skip this.
      auto premultiply = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (premultiply((p >> 16) & 0xFF) << 16) | (premultiply((p >> 8) & 0xFF) << 8) |
               premultiply(p & 0xFF);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return bitmap;
}

ClipRef Resources::Clip(const std::string& name) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto& slot = s.clips[name];
  if (!slot) {
    if (IsSafeName(name)) {
      slot = LoadWav(name, s.root / "sounds" / (name + ".wav"));
    } else {
      spdlog::error("resources: sound name \"{}\" refused; it is silent", name);
      slot = Silence(name);
    }
  }
  return slot;
}

ClipRef Resources::Synthesize(const std::string& name, float frequencyHz, float seconds, float volume,
                              float attackSeconds, float releaseSeconds) {
  const ToneKey key{frequencyHz, seconds, volume, attackSeconds, releaseSeconds};
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto found = s.tones.find(name);
  // The shape is compared exactly. A different shape under the same name builds a new clip that
  // replaces the stored one.
  if (found != s.tones.end() && found->second.first == key) return found->second.second;

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  const int rate = clip->sampleRate;
  // A negative duration counts as zero and gives a clip without samples.
  const std::size_t count = static_cast<std::size_t>(std::max(0.f, seconds) * rate);
  clip->samples.resize(count);
  const double twoPi = 6.283185307179586;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Since i stays below count, this is at least one sample long and the unsigned subtraction
    // cannot wrap.
    const double remaining = static_cast<double>(count - i) / rate;
    double envelope = 1;
    if (attackSeconds > 0 && t < attackSeconds) envelope = t / attackSeconds;
    // Where attack and release overlap in a short tone, the lower ramp wins, so the volume does
    // not jump. With a 0.05 s release, 0.025 s before the end the envelope is 0.5.
    if (releaseSeconds > 0 && remaining < releaseSeconds) envelope = std::min(envelope, remaining / releaseSeconds);
    const double value = std::sin(twoPi * frequencyHz * t) * envelope * std::clamp(volume, 0.f, 1.f);
    // With envelope and volume both at most 1, scaling by 32767 keeps either sign within 16 bits.
    clip->samples[i] = static_cast<std::int16_t>(std::lround(value * 32767));
  }
  clip->id = NextClipId();
  s.tones[name] = {key, clip};
  return clip;
}

}  // namespace engine
