/*
 * Checks how images and sounds are loaded by name from an assets folder, and what comes back when
 * that fails. The fixture makes an empty folder and points the loader at it; tests write files
 * there, ask for them by name and compare pixels or samples. Bad input yields a usable fallback, a
 * checkerboard or a short silence, and not an error. Asking again for the same thing returns the
 * same object, fallbacks included. Synthesized tones need no file and are checked by their shape.
 */
#include "platform/engine/resources.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <cairo.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh assets folder per test.
class ResourcesTest : public testing::Test {
 protected:
  ResourcesTest() {
    // The process id keeps test programs that run at the same time apart; leftovers under the same
    // name are cleared first.
    root = fs::temp_directory_path() / ("niso_resources_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "images");
    fs::create_directories(root / "sounds");
    Resources::SetRoot(root);
  }
  ~ResourcesTest() override { fs::remove_all(root); }

  void WriteFile(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // A canonical PCM WAV file.
  void WriteWav(const std::string& name, int rate, int channels, int bits, const std::string& data) {
    // Copies the bytes as they lie in memory; WAV is little-endian, so this needs a little-endian
    // host.
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const int block = channels * bits / 8;
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the data. Format 1 is plain PCM. For 16-bit stereo at 44100,
    // block is 4 and the byte rate 176400.
    const std::string bytes = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(channels) +
                              u32(rate) + u32(rate * block) + u16(block) + u16(bits) + "data" + u32(data.size()) +
                              data;
    WriteFile(root / "sounds" / (name + ".wav"), bytes);
  }

  fs::path root;
};

void ExpectCheckerboard(const Bitmap& bitmap) {
  ASSERT_EQ(bitmap.width(), Resources::kFallbackImageSize);
  ASSERT_EQ(bitmap.height(), Resources::kFallbackImageSize);
  EXPECT_EQ(bitmap.Pixels()[0], 0xFFFF00FFu);
  EXPECT_EQ(bitmap.Pixels()[8], 0xFF000000u);
  // Pixel (8, 8) in rows of 64: one tile right and one down, so the first colour is back.
  EXPECT_EQ(bitmap.Pixels()[8 * 64 + 8], 0xFFFF00FFu);
}

TEST_F(ResourcesTest, ImageLoadsPremultipliedAndIsShared) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  // Cairo gives the stride in bytes, and a pixel has 4.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  // Each colour channel is 0 or equal to its alpha. PNG stores colours without premultiplying, and
  // such values survive the trip exactly: red 0x80 at alpha 0x80 is saved as 0xFF and read back as
  // 0x80.
  const std::uint32_t pixels[6] = {0xFFFF0000u, 0xFF00FF00u, 0x80800000u, 0x00000000u, 0xFF0000FFu, 0x40404040u};
  for (int i = 0; i < 6; ++i) data[(i / 3) * stride + i % 3] = pixels[i];
  // Cairo must be told about pixels written directly before it uses the surface again.
  cairo_surface_mark_dirty(surface);
  cairo_surface_write_to_png(surface, (root / "images" / "dot.png").c_str());
  cairo_surface_destroy(surface);

  const auto image = Resources::Image("dot");
  ASSERT_EQ(image->width(), 3);
  ASSERT_EQ(image->height(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(image->Pixels()[i], pixels[i]) << "pixel " << i;
  EXPECT_EQ(Resources::Image("dot"), image);
}

TEST_F(ResourcesTest, OpaqueImageLoadsOpaque) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, (root / "images" / "blue.png").c_str());
  cairo_surface_destroy(surface);
  // The last of the four pixels; an image without alpha must load with alpha 0xFF.
  EXPECT_EQ(Resources::Image("blue")->Pixels()[3], 0xFF0000FFu);
}

TEST_F(ResourcesTest, MissingBadOrUnsafeImageShowsTheCheckerboard) {
  WriteFile(root / "images" / "broken.png", "not a png at all");
  WriteFile(root / "secret.png", "");
  // Among these are a name with no file, a file that is not a PNG and a path that climbs out of
  // the images folder.
  for (const std::string name : {"missing", "broken", "../secret", ""}) {
    SCOPED_TRACE(name);
    const auto image = Resources::Image(name);
    ExpectCheckerboard(*image);
    EXPECT_EQ(Resources::Image(name), image);
  }
}

struct WavCase {
  const char* label;
  int rate, channels, bits;
  // The raw bytes of the data chunk, then the 16-bit values expected from them, with channels
  // interleaved.
  std::string data;
  std::vector<std::int16_t> samples;
};

// Mixes in only the parameter interface, as ResourcesTest already derives from testing::Test;
// TestWithParam would add a second Test base.
class ResourcesWav : public ResourcesTest, public testing::WithParamInterface<WavCase> {};

TEST_P(ResourcesWav, ClipComesAs16BitPcm) {
  const WavCase& c = GetParam();
  WriteWav("tone", c.rate, c.channels, c.bits, c.data);
  const ClipRef clip = Resources::Clip("tone");
  EXPECT_EQ(clip->name, "tone");
  EXPECT_EQ(clip->sampleRate, c.rate);
  EXPECT_EQ(clip->channels, c.channels);
  // Stops on a size mismatch before the loop indexes both lists. The tolerance of 256 is one step
  // of an 8-bit sample widened to 16 bits.
  ASSERT_EQ(clip->samples.size(), c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->samples[i], c.samples[i], 256) << i;
  EXPECT_NE(clip->id, 0u);
  EXPECT_EQ(Resources::Clip("tone"), clip);
}

std::string Int16s(std::vector<std::int16_t> v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * 2);
}

// Eight-bit WAV is unsigned with its middle at 128: 0x80 gives 0, 0xff gives 127 * 256 = 32512 and
// 0x00 gives -128 * 256 = -32768. The explicit length 3 keeps the final zero byte, which would
// otherwise end the string. Labels become test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, ResourcesWav,
    testing::Values(WavCase{"pcm16_stereo", 44100, 2, 16, Int16s({1000, -1000, 32767, -32768}),
                            {1000, -1000, 32767, -32768}},
                    WavCase{"pcm8_mono", 22050, 1, 8, std::string("\x80\xff\x00", 3), {0, 32512, -32768}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResourcesTest, MissingOrBadClipIsShortSilence) {
  WriteFile(root / "sounds" / "broken.wav", "RIFF garbage");
  const ClipRef missing = Resources::Clip("missing");
  const ClipRef broken = Resources::Clip("broken");
  for (const ClipRef& clip : {missing, broken}) {
    EXPECT_NEAR(clip->Length(), Resources::kFallbackClipSeconds, 0.001f);
    EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](std::int16_t s) { return s == 0; }));
  }
  EXPECT_EQ(missing->name, "missing");
  // Both are silent, yet each name has a clip and id of its own.
  EXPECT_NE(missing->id, broken->id);
  EXPECT_EQ(Resources::Clip("missing"), missing);
}

TEST_F(ResourcesTest, SynthesizedToneHasItsPitchLengthAndEnvelope) {
  const ClipRef tone = Resources::Synthesize("beep", 441, 0.5f, 0.5f);
  EXPECT_EQ(tone->name, "beep");
  EXPECT_NEAR(tone->Length(), 0.5f, 0.001f);
  int crossings = 0, peak = 0;
  for (std::size_t i = 1; i < tone->samples.size(); ++i) {
    // Zero counts as not negative, so 5, 0, -3 is one crossing, not two.
    if ((tone->samples[i - 1] < 0) != (tone->samples[i] < 0)) ++crossings;
    peak = std::max(peak, std::abs(int(tone->samples[i])));
  }
  EXPECT_NEAR(crossings, 441, 3);  // two a period, half a second
  // Volume 0.5 of the 16-bit full scale of 32768 is 16384.
  EXPECT_NEAR(peak, 16384, 200);
  EXPECT_LT(std::abs(tone->samples.front()), 100);
  EXPECT_LT(std::abs(tone->samples.back()), 100);

  EXPECT_EQ(Resources::Synthesize("beep", 441, 0.5f, 0.5f), tone);
  const ClipRef higher = Resources::Synthesize("beep", 882, 0.5f, 0.5f);
  // Same name, other pitch: the name alone does not identify a tone.
  EXPECT_NE(higher->id, tone->id);
}

}  // namespace
}  // namespace engine
