#include "tools/sub_word_finder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include <spdlog/spdlog.h>

namespace {

constexpr std::uint8_t kNotALetter = 0;
constexpr std::uint64_t kNeverSpelled = 1;  // bit 0 is never among a main word's letters
constexpr char32_t kAlefMadda = U'آ';
constexpr char32_t kAlef = U'ا';
constexpr char32_t kMalformed = 0xFFFD;

// Decodes one code point at `p` and moves past it; malformed bytes give kMalformed. Persian
// letters take two bytes, so that case comes first.
inline char32_t NextCodePoint(const unsigned char*& p, const unsigned char* end) {
  const unsigned char lead = *p;
  if (lead < 0x80) {
    ++p;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
    const char32_t c = (char32_t{lead & 0x1Fu} << 6) | (p[1] & 0x3Fu);
    p += 2;
    return c;
  }
  const std::ptrdiff_t length = (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || end - p < length) {
    ++p;
    return kMalformed;
  }
  char32_t c = lead & (0x7F >> length);
  for (std::ptrdiff_t k = 1; k < length; ++k) {
    if ((p[k] & 0xC0) != 0x80) {
      ++p;
      return kMalformed;
    }
    c = (c << 6) | (p[k] & 0x3F);
  }
  p += length;
  return c;
}

bool ReadWhole(const std::filesystem::path& file, std::string& text) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), std::fclose);
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (!f || error) return false;
  text.resize(size);
  text.resize(std::fread(text.data(), 1, size, f.get()));
  return !std::ferror(f.get());
}

}  // namespace

SubWordFinder::SubWordFinder(std::u32string alphabet)
    : alphabet_(std::move(alphabet)), bmpPositions_(0x10000, kNotALetter) {
  if (alphabet_.size() > 64) throw std::invalid_argument("SubWordFinder: an alphabet of more than 64 positions");
  // Later duplicates keep the first position, as a search from the start would find.
  for (std::size_t k = alphabet_.size(); k-- > 1;)
    if (alphabet_[k] < bmpPositions_.size()) bmpPositions_[alphabet_[k]] = static_cast<std::uint8_t>(k);
  if (!alphabet_.empty() && alphabet_[0] < bmpPositions_.size()) bmpPositions_[alphabet_[0]] = kNotALetter;
  wordBegin_.push_back(0);
  extraBegin_.push_back(0);
}

SubWordFinder::SubWordFinder(std::vector<std::string> dictionary, std::u32string alphabet)
    : SubWordFinder(std::move(alphabet)) {
  std::size_t bytes = 0;
  for (const std::string& w : dictionary) bytes += w.size();
  text_.reserve(bytes);
  Reserve(dictionary.size());
  for (const std::string& w : dictionary) {
    AddMasks(w);
    text_.append(w);
    wordBegin_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
}

void SubWordFinder::Reserve(std::size_t words) {
  wordBegin_.reserve(words + 1);
  firstMasks_.reserve(words);
  extraBegin_.reserve(words + 1);
}

std::optional<SubWordFinder> SubWordFinder::Load(const std::filesystem::path& file, std::u32string alphabet) {
  std::string text;
  if (!ReadWhole(file, text)) {
    spdlog::error("cannot read the word list '{}'", file.string());
    return std::nullopt;
  }
  const bool hunspell = file.extension() == ".dic";
  SubWordFinder finder(std::move(alphabet));
  // Room for lines of 16 bytes on average (Persian words run longer); a count would cost more.
  finder.Reserve(text.size() / 16);
  // The words move to the front of the file's own text, which then becomes text_: fresh memory
  // costs more than the scan here.
  std::size_t start = hunspell ? std::min(text.size(), text.find('\n')) + 1 : 0;
  std::size_t kept = 0;
  while (start < text.size()) {
    const std::size_t eol = std::min(text.size(), text.find('\n', start));
    std::string_view line(text.data() + start, eol - start);
    start = eol + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (hunspell) line = line.substr(0, line.find('/'));
    if (line.empty()) continue;
    finder.AddMasks(line);
    std::memmove(text.data() + kept, line.data(), line.size());
    kept += line.size();
    finder.wordBegin_.push_back(static_cast<std::uint32_t>(kept));
  }
  text.resize(kept);
  finder.text_ = std::move(text);
  if (finder.size() == 0) {
    spdlog::error("no words in '{}'", file.string());
    return std::nullopt;
  }
  return finder;
}

std::filesystem::path SubWordFinder::PersianList() { return "/usr/share/hunspell/fa_IR.dic"; }

std::uint8_t SubWordFinder::PositionOutsideBmp(char32_t c) const {
  for (std::size_t k = 1; k < alphabet_.size(); ++k)
    if (alphabet_[k] == c) return static_cast<std::uint8_t>(k);
  return kNotALetter;
}

void SubWordFinder::AddMasks(std::string_view word) {
  // Letters seen once, twice and three times, kept without branches: most words use no letter
  // more than three times, and the rest are counted again below.
  std::uint64_t once = 0, twice = 0, thrice = 0, more = 0;
  bool spelled = !word.empty();  // an empty line spells no word
  const auto* p = reinterpret_cast<const unsigned char*>(word.data());
  const auto* end = p + word.size();
  while (p < end) {
    char32_t c = NextCodePoint(p, end);
    if (c == kAlefMadda) c = kAlef;
    const std::uint8_t k = Position(c);
    if (k == kNotALetter) {
      spelled = false;
      break;
    }
    const std::uint64_t bit = std::uint64_t{1} << k;
    more |= thrice & bit;
    thrice |= twice & bit;
    twice |= once & bit;
    once |= bit;
  }
  firstMasks_.push_back(spelled ? once : kNeverSpelled);
  if (spelled && more) {
    AddManyRepeats(word);
  } else if (spelled) {
    if (twice) extraMasks_.push_back(twice);
    if (thrice) extraMasks_.push_back(thrice);
  }
  extraBegin_.push_back(static_cast<std::uint32_t>(extraMasks_.size()));
}

void SubWordFinder::AddManyRepeats(std::string_view word) {
  std::array<std::uint8_t, 64> used{};
  const std::size_t start = extraMasks_.size();
  const auto* p = reinterpret_cast<const unsigned char*>(word.data());
  const auto* end = p + word.size();
  while (p < end) {
    char32_t c = NextCodePoint(p, end);
    if (c == kAlefMadda) c = kAlef;
    const std::uint8_t k = Position(c);
    const std::size_t level = used[k]++;
    if (level == 0) continue;
    if (start + level > extraMasks_.size()) extraMasks_.push_back(0);
    extraMasks_[start + level - 1] |= std::uint64_t{1} << k;
  }
}

SubWordFinder::Letters SubWordFinder::Count(std::string_view mainWord) const {
  std::array<std::uint8_t, 64> avail{};
  Letters letters;
  const auto* p = reinterpret_cast<const unsigned char*>(mainWord.data());
  const auto* end = p + mainWord.size();
  while (p < end) {
    const std::uint8_t k = Position(NextCodePoint(p, end));
    if (k == kNotALetter) continue;
    const std::size_t level = avail[k]++;
    if (level == letters.atLeast.size()) letters.atLeast.push_back(0);
    letters.atLeast[level] |= std::uint64_t{1} << k;
  }
  return letters;
}

std::size_t SubWordFinder::FindNext(const Letters& letters, std::size_t from) const {
  if (letters.atLeast.empty()) return size();
  const std::uint64_t missing = ~letters.atLeast[0];
  const std::size_t levels = letters.atLeast.size();
  for (std::size_t i = from; i < firstMasks_.size(); ++i) {
    if (firstMasks_[i] & missing) continue;
    const std::uint32_t begin = extraBegin_[i], end = extraBegin_[i + 1];
    if (end - begin >= levels) continue;  // uses some letter more often than any occurs
    bool fits = true;
    for (std::uint32_t e = begin; e < end && fits; ++e)
      fits = (extraMasks_[e] & ~letters.atLeast[e - begin + 1]) == 0;
    if (fits) return i;
  }
  return size();
}

std::vector<std::string> SubWordFinder::Find(std::string_view mainWord) const {
  const Letters letters = Count(mainWord);
  std::vector<std::string> found;
  for (std::size_t i = FindNext(letters, 0); i < size(); i = FindNext(letters, i + 1))
    found.emplace_back(word(i));
  return found;
}

std::size_t SubWordFinder::size() const { return firstMasks_.size(); }

std::u32string SubWordFinder::PersianAlphabet() {
  // "آ" has no place of its own: the dictionary's is read as "ا". The hamza forms are those the
  // Persian list of myspell-fa uses.
  return U"*ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیءأؤ";
}
