/*
 * Builds finders from small lists, from files and from an installed Persian dictionary, and checks
 * which entries the letters of a main word can spell. A finder is made once from a dictionary and
 * an alphabet, then asked about one main word after another. Expected answers are written by hand
 * for the rules; for the installed list they come from a slow, plain version of the same test,
 * which serves as the reference.
 */
#include "tools/sub_word_finder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/utf8.h"

namespace {

const std::u32string kLatin = U"*abcdefghijklmnopqrstuvwxyz";

struct Case {
  const char* mainWord;
  std::vector<std::string> found;
  // Makes a failing case print its main word instead of the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.mainWord; }
};

class SubWordFinderRules : public ::testing::TestWithParam<Case> {};

TEST_P(SubWordFinderRules, FindsExactlyTheWordsTheLettersSpell) {
  // Empty line, "-" and capitals are outside the alphabet; "*" is its non-letter; "baaaa" uses a
  // letter four times.
  const SubWordFinder finder({"tea", "ate", "tee", "teat", "tax", "", "te-a", "TEA", "eat", "at", "a*", "baaaa"},
                             kLatin);
  // Order counts in this comparison: words come back in dictionary order. "teat" needs two t's, so
  // "teeat" gives it and "eat" does not.
  EXPECT_EQ(finder.Find(GetParam().mainWord), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubWordFinderRules,
    ::testing::Values(Case{"eat", {"tea", "ate", "eat", "at"}},            // one of each letter
                      Case{"teeat", {"tea", "ate", "tee", "teat", "eat", "at"}},  // repeats allowed
                      Case{"eat*", {"tea", "ate", "eat", "at"}},           // the non-letter lends nothing
                      Case{"aaaab", {"baaaa"}},
                      Case{"aaabt", {"at"}},                               // one "a" short
                      Case{"xyz", {}}, Case{"", {}}));

TEST(SubWordFinderPersian, AlefMaddaInTheDictionaryCountsAsAlef) {
  const SubWordFinder finder({"آب", "اب", "آبا", "باب"}, SubWordFinder::PersianAlphabet());
  // Folded, "آبا" needs two alefs and one "ب", just what the main word has; "باب" needs a second
  // "ب".
  EXPECT_EQ(finder.Find("ابا"), (std::vector<std::string>{"آب", "اب", "آبا"}));
  // The main word's own letters are not folded: its "آ" is no "ا".
  EXPECT_EQ(finder.Find("آبب"), std::vector<std::string>{});
}

TEST(SubWordFinderPersian, ZeroWidthNonJoinerRejectsTheWord) {
  const SubWordFinder finder({"کتاب‌ها", "کتابها"}, SubWordFinder::PersianAlphabet());
  // The main word carries the non-joiner too, so the first entry is refused for containing one,
  // not because the main word lacks it.
  EXPECT_EQ(finder.Find("کتابها‌"), std::vector<std::string>{"کتابها"});
}

TEST(SubWordFinderLoad, ReadsHunspellAndPlainLists) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "sub_word_finder_load";
  std::filesystem::create_directories(folder);
  // The count line, the flags after the slash, the carriage return and the blank line must all go,
  // which leaves three words.
  std::ofstream(folder / "words.dic") << "3\nآب/AB\nزر\r\n\nفرا/X\n";
  std::ofstream(folder / "words.txt") << "زر\nرز/1\n";

  const auto dic = SubWordFinder::Load(folder / "words.dic", SubWordFinder::PersianAlphabet());
  ASSERT_TRUE(dic);
  EXPECT_EQ(dic->size(), 3u);
  EXPECT_EQ(dic->Find("فرابز"), (std::vector<std::string>{"آب", "زر", "فرا"}));

  const auto plain = SubWordFinder::Load(folder / "words.txt", SubWordFinder::PersianAlphabet());
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->word(1), "رز/1");  // only a .dic file has flags
  EXPECT_FALSE(SubWordFinder::Load(folder / "missing.dic", SubWordFinder::PersianAlphabet()));
}

// The test as written out: alphabet positions by search, fold, count, compare.
std::vector<std::string> Straightforward(const std::vector<std::string>& dict, const std::vector<std::u32string>& decoded,
                                         const std::u32string& alphabet, const std::string& mainWord) {
  // Counters are indexed by alphabet position, so the alphabet may have at most 64 characters.
  std::array<int, 64> avail{};
  for (char32_t c : engine::utf8::Decode(mainWord)) {
    const std::size_t k = alphabet.find(c);
    if (k != std::u32string::npos) ++avail[k];
  }
  std::vector<std::string> found;
  for (std::size_t i = 0; i < dict.size(); ++i) {
    std::array<int, 64> used{};
    // An empty entry would leave this true, while the finder leaves empty words out, so the
    // reference suits only lists without them.
    bool ok = true;
    for (char32_t c : decoded[i]) {
      if (c == U'آ') c = U'ا';
      const std::size_t k = alphabet.find(c);
      // Position 0 is the alphabet's non-letter. Counting while comparing stops at the first
      // letter in excess: a fifth "ن" against "ننننه" makes 5 > 4.
      if (k == std::u32string::npos || k < 1 || ++used[k] > avail[k]) {
        ok = false;
        break;
      }
    }
    if (ok) found.push_back(dict[i]);
  }
  return found;
}

TEST(SubWordFinderPersianList, AgreesWithTheStraightforwardTest) {
  const std::filesystem::path list = SubWordFinder::PersianList();
  if (!std::filesystem::exists(list)) GTEST_SKIP() << "needs myspell-fa";
  const auto loaded = SubWordFinder::Load(list, SubWordFinder::PersianAlphabet());
  ASSERT_TRUE(loaded);
  std::vector<std::string> words;
  std::vector<std::u32string> decoded;
  for (std::size_t i = 0; i < loaded->size(); ++i) {
    words.emplace_back(loaded->word(i));
    // Decoded once and kept in step with the words, since the reference pairs the two by index and
    // runs for each main word.
    decoded.push_back(engine::utf8::Decode(words.back()));
  }
  const SubWordFinder built(words, SubWordFinder::PersianAlphabet());

  for (const char* mainWord : {"زرافه", "استخراجکنندگان", "کتابخانه", "مهربانی", "آزادی", "ننننه", "سلام‌ها",
                               "پدربزرگ", "بابابابا", "مؤسسه", "شیءها"}) {
    SCOPED_TRACE(mainWord);
    const auto expected = Straightforward(words, decoded, SubWordFinder::PersianAlphabet(), mainWord);
    // Two empty results would agree without testing anything.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(loaded->Find(mainWord), expected);
    EXPECT_EQ(built.Find(mainWord), expected);
  }
}

}  // namespace
