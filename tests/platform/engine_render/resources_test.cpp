/*
 * Runs the resource loader on real files in a temporary folder, on encoded pictures held in memory
 * and on tones made from numbers. Loading by name gives a substitute, a checkerboard or a short
 * silence, when the file is missing or unusable, while decoding from memory gives no picture and
 * an error text. A repeated request is expected to return the very same object, which the tests
 * check by comparing pointers. The fixture sets the loader's root, so a test writes its files
 * first and then asks for them by name.
 */
#include "platform/engine/resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <cairo.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A fresh assets folder per test.
class ResourcesTest : public testing::Test {
 protected:
  ResourcesTest() {
    // The process id keeps test processes that run at the same time out of each other's folder;
    // the removal below clears what an interrupted run with the same id left behind.
    root = fs::temp_directory_path() / ("niso_resources_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "images");
    fs::create_directories(root / "sounds");
    Resources::SetRoot(root);
  }
  ~ResourcesTest() override { fs::remove_all(root); }

  void WriteFile(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // loader looks for them.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // A canonical PCM WAV file.
  void WriteWav(const std::string& name, int rate, int channels, int bits, const std::string& data) {
    // Copies the bytes as they lie in memory, which gives the little-endian fields of a WAV file
    // on a little-endian host.
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // Bytes in one frame across all channels: 16-bit stereo gives 2 * 16 / 8 = 4, 8-bit mono gives
    // 1.
    const int block = channels * bits / 8;
    // The RIFF size counts what follows its own field: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's head make 36, plus the samples. Four 16-bit samples give 36 + 8 =
    // 44.
    const std::string bytes = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(channels) +
                              u32(rate) + u32(rate * block) + u16(block) + u16(bits) + "data" + u32(data.size()) +
                              data;
    WriteFile(root / "sounds" / (name + ".wav"), bytes);
  }

  fs::path root;
};

void ExpectCheckerboard(const Bitmap& bitmap) {
  // The size is asserted first, because the pixel reads below would run past a smaller bitmap.
  ASSERT_EQ(bitmap.width(), Resources::kFallbackImageSize);
  ASSERT_EQ(bitmap.height(), Resources::kFallbackImageSize);
  EXPECT_EQ(bitmap.Pixels()[0], 0xFFFF00FFu);
  EXPECT_EQ(bitmap.Pixels()[8], 0xFF000000u);
  // One square right and one down has the first colour again. The index takes a row to be 64
  // pixels wide.
  EXPECT_EQ(bitmap.Pixels()[8 * 64 + 8], 0xFFFF00FFu);
}

TEST_F(ResourcesTest, ImageLoadsPremultipliedAndIsShared) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  // Cairo gives the stride in bytes and may pad a row, so rows are found by the stride in pixels,
  // not by the width.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  // Colours are already multiplied by alpha, so no channel exceeds it. These values survive the
  // PNG's unmultiplied form exactly: 0x80 of 0x80 is stored as 255 and comes back as 0x80.
  const std::uint32_t pixels[6] = {0xFFFF0000u, 0xFF00FF00u, 0x80800000u, 0x00000000u, 0xFF0000FFu, 0x40404040u};
  for (int i = 0; i < 6; ++i) data[(i / 3) * stride + i % 3] = pixels[i];
  // Cairo has to be told that the pixels were written directly, not through its own drawing calls.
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
  // This format has no alpha channel, so the loader has to supply the full alpha that the last
  // check expects.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 2);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, (root / "images" / "blue.png").c_str());
  cairo_surface_destroy(surface);
  EXPECT_EQ(Resources::Image("blue")->Pixels()[3], 0xFF0000FFu);
}

TEST_F(ResourcesTest, MissingBadOrUnsafeImageShowsTheCheckerboard) {
  WriteFile(root / "images" / "broken.png", "not a png at all");
  WriteFile(root / "secret.png", "");
  for (const std::string name : {"missing", "broken", "../secret", ""}) {
    SCOPED_TRACE(name);
    const auto image = Resources::Image(name);
    ExpectCheckerboard(*image);
    // A substitute is shared too: asking again while it is held gives the same bitmap.
    EXPECT_EQ(Resources::Image(name), image);
  }
}

// A PNG of that size, as cairo writes it.
std::string PngBytes(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  std::string bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* out, const unsigned char* data, unsigned int length) {
        // Cairo hands over the file in pieces, so each call appends to the string passed as the
        // closure.
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

// PNG stores numbers with the high byte first: 40000 is 0x9C40 and becomes 00 00 9C 40. Building
// from a list of characters keeps the zero bytes, where a C string would end.
std::string BigEndian32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string LittleEndian16(unsigned v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string LittleEndian32(std::uint32_t v) { return LittleEndian16(v & 0xFFFF) + LittleEndian16(v >> 16); }

// A few hundred bytes once claimed gigabytes: the decoder allocated the whole picture before it found
// the rows missing or looked at its size.
TEST(DecodeImage, ThePictureSizeIsReadFromTheHeaderBeforeAnythingIsDecoded) {
  // 13 is the length of the header's data: two sizes of 4 bytes and 5 more, which the 40000 x
  // 40000 case fills with zeros.
  const std::string pngHeader = std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian32(13) + "IHDR";
  const std::string gifScreen = "GIF89a" + LittleEndian16(10) + LittleEndian16(10) + std::string("\x80\0\0", 3) +
                                std::string(6, '\0');  // a global table of two colours
  // Where a GIF's image and screen differ, the larger of each side counts: a 10 x 10 screen with a
  // 60000 x 5 image is reported as 60000 x 10. A negative BMP height only marks the row order, so
  // -50000 is reported as 50000.
  const struct {
    const char* name;
    std::string bytes;
    const char* refusal;  // empty: decodes
  } cases[] = {
      {"a PNG within the limit", PngBytes(64, 3), ""},
      {"a PNG at the limit", PngBytes(64, 64), ""},
      {"a PNG over the limit", PngBytes(65, 2), "the picture is 65 x 2, larger than 64 on a side"},
      {"a PNG header of 40000 x 40000", pngHeader + BigEndian32(40000) + BigEndian32(40000) + std::string(5, '\0'),
       "the picture is 40000 x 40000, larger than 64 on a side"},
      {"a PNG header of no pixels", pngHeader + BigEndian32(0) + BigEndian32(7), "without pixels"},
      {"a PNG cut inside its header", pngHeader + BigEndian32(4), "with a readable size"},
      {"a JPEG frame of 30000 x 40000 after an APP0 segment",
       std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xFF\xC0\x00\x11\x08\x9C\x40\x75\x30\x03", 19),
       "the picture is 30000 x 40000, larger than 64 on a side"},
      {"a JPEG with no frame", std::string("\xFF\xD8\xFF\xD9", 4), "with a readable size"},
      {"a GIF whose first image is larger than its screen",
       gifScreen + "\x21\xF9\x04" + std::string(4, '\0') + '\0' + "\x2C" + std::string(4, '\0') +
           LittleEndian16(60000) + LittleEndian16(5) + '\0',
       "the picture is 60000 x 10, larger than 64 on a side"},
      {"a BMP stored top row first", "BM" + std::string(12, '\0') + LittleEndian32(40) + LittleEndian32(50000) +
                                         LittleEndian32(static_cast<std::uint32_t>(-50000)),
       "the picture is 50000 x 50000, larger than 64 on a side"},
      {"bytes of no kind read", "P6\n40000 40000\n255\n", "not a PNG, JPEG, GIF or BMP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto picture = Resources::DecodeImage(c.bytes, 64, &error);
    // An empty refusal marks a picture that must decode. The limit includes its own value and
    // holds for either side: 64 x 64 passes and 65 x 2 does not.
    if (*c.refusal == '\0') {
      ASSERT_TRUE(picture) << error;
      EXPECT_LE(std::max(picture->width(), picture->height()), 64);
    } else {
      EXPECT_FALSE(picture);
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
  }
}

// The data holds the sample bytes as they stand in the file, the samples what the clip must hold
// after conversion.
struct WavCase {
  const char* label;
  int rate, channels, bits;
  std::string data;
  std::vector<std::int16_t> samples;
};

// Takes only the parameter interface, since the fixture already brings the test base class.
class ResourcesWav : public ResourcesTest, public testing::WithParamInterface<WavCase> {};

TEST_P(ResourcesWav, ClipComesAs16BitPcm) {
  const WavCase& c = GetParam();
  WriteWav("tone", c.rate, c.channels, c.bits, c.data);
  const ClipRef clip = Resources::Clip("tone");
  EXPECT_EQ(clip->name, "tone");
  EXPECT_EQ(clip->sampleRate, c.rate);
  EXPECT_EQ(clip->channels, c.channels);
  ASSERT_EQ(clip->samples.size(), c.samples.size());
  // 256 is one 8-bit step on the 16-bit scale. Unsigned 8-bit samples have their zero at 128, so
  // 255 becomes (255 - 128) * 256 = 32512, and a loader that stretches it to 32767 passes as well.
  for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->samples[i], c.samples[i], 256) << i;
  EXPECT_NE(clip->id, 0u);
  EXPECT_EQ(Resources::Clip("tone"), clip);
}

std::string Int16s(std::vector<std::int16_t> v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * 2);
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits
// and underscores.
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
  // Two failed names give two clips, each with its own id, although both hold the same silence.
  EXPECT_NE(missing->id, broken->id);
  EXPECT_EQ(Resources::Clip("missing"), missing);
}

TEST_F(ResourcesTest, SynthesizedToneHasItsPitchLengthAndEnvelope) {
  const ClipRef tone = Resources::Synthesize("beep", 441, 0.5f, 0.5f);
  EXPECT_EQ(tone->name, "beep");
  EXPECT_NEAR(tone->Length(), 0.5f, 0.001f);
  int crossings = 0, peak = 0;
  for (std::size_t i = 1; i < tone->samples.size(); ++i) {
    // Zero counts as positive, so a wave passing exactly through it, as in 1, 0, -1, is one
    // crossing and not two.
    if ((tone->samples[i - 1] < 0) != (tone->samples[i] < 0)) ++crossings;
    peak = std::max(peak, std::abs(int(tone->samples[i])));
  }
  EXPECT_NEAR(crossings, 441, 3);  // two a period, half a second
  // Half volume of the 16-bit range: 0.5 * 32767 is about 16384.
  EXPECT_NEAR(peak, 16384, 200);
  EXPECT_LT(std::abs(tone->samples.front()), 100);
  EXPECT_LT(std::abs(tone->samples.back()), 100);

  EXPECT_EQ(Resources::Synthesize("beep", 441, 0.5f, 0.5f), tone);
  // The same name at another pitch must be a new clip, so the name alone cannot decide what is
  // shared.
  const ClipRef higher = Resources::Synthesize("beep", 882, 0.5f, 0.5f);
  EXPECT_NE(higher->id, tone->id);
}

}  // namespace
}  // namespace engine
