#include "tools/word_list.h"

#include <gtest/gtest.h>

#include "tools/content_lexicon.h"
#include "tools/word_list_sources.h"

namespace {

TEST(WordListTest, NormalizesArabicFormsDiacriticsAndTatweel) {
  struct Case {
    const char* raw;
    const char* normalized;
  } cases[] = {
      {"سيب", "سیب"},    // Arabic yeh
      {"كتاب", "کتاب"},  // Arabic kaf
      {"موسى", "موسی"},  // alef maksura
      {"بَرگ", "برگ"},    // fatha
      {"کـتاب", "کتاب"}, // tatweel
      {"آب", "آب"},      // alef madda stays until folded
      {"cat", "cat"},
  };
  for (const Case& c : cases) EXPECT_EQ(WordList::Normalize(c.raw), c.normalized) << c.raw;
  EXPECT_EQ(WordList::FoldAlef("آبادان"), "ابادان");
}

TEST(WordListTest, SpellsCountsLettersAndFoldsTheWord) {
  const std::u32string circle = U"سبا";
  EXPECT_TRUE(WordList::Spells(circle, "آب"));
  EXPECT_TRUE(WordList::Spells(circle, "سبا"));
  EXPECT_FALSE(WordList::Spells(circle, "بابا"));  // one ب, one ا on the circle
  EXPECT_FALSE(WordList::Spells(circle, "سیب"));
  EXPECT_FALSE(WordList::Spells(U"آب", "اب"));     // circles use the plain alef
}

TEST(WordListTest, ReadsHunspellWithoutCountLineAndFlags) {
  const auto words = WordList::ReadDic(std::string(NISO_CONTENT_FIXTURES) + "/small_lists/fa_IR.dic");
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "کتاب");
  EXPECT_EQ(WordList::ReadDic("/nonexistent/fa_IR.dic"), std::vector<std::string>{});
}

TEST(ContentLexiconTest, AnswersAreCommonUninflectedWordsAndTheDictionaryIsNormalized) {
  std::string error;
  const auto lists = WordListSources::Load(std::string(NISO_CONTENT_FIXTURES) + "/small_lists", error);
  ASSERT_TRUE(lists) << error;

  const ContentLexicon persian = ContentLexicon::Persian(*lists);
  // کتابها, دستان and کتابی are inflected forms of other answers; آب is only in the generic list; words
  // with a zero-width non-joiner are never answers; نپال and آلمان are countries, common words but no
  // answers. Long words that derive from an answer stay (اجتماعی, محدودیت, اتفاقات), unless they derive
  // from an inflected form (اتفاقاتی) or take the ending after a vowel (استودیوی).
  EXPECT_EQ(persian.answers(), (std::vector<std::string>{"اتفاق", "اتفاقات", "اجتماع", "اجتماعی", "استودیو", "برگ",
                                                         "دست", "سیب", "محدود", "محدودیت", "کتاب"}));
  EXPECT_EQ(persian.dictionary(),
            (std::vector<std::string>{"آلمان", "اتفاق", "اتفاقات", "اتفاقاتی", "اجتماع", "اجتماعی", "استودیو",
                                      "استودیوی", "برگ", "دست", "دستان", "رگ", "سیب", "محدود", "محدودیت", "نپال",
                                      "کتاب", "کتابها", "کتابی"}));
  EXPECT_EQ(persian.Circles(3).size(), 3u);

  const ContentLexicon english = ContentLexicon::English(*lists);
  // Names, possessives and words under three letters are out; plurals and past forms are not answers.
  EXPECT_EQ(english.answers(), (std::vector<std::string>{"bake", "cat", "dog"}));
  EXPECT_EQ(english.dictionary(), (std::vector<std::string>{"bake", "baked", "cat", "cats", "dog", "dogs"}));
}

TEST(ContentLexiconTest, MissingListIsNamed) {
  std::string error;
  EXPECT_FALSE(WordListSources::Load(std::filesystem::path("/nonexistent"), error));
  EXPECT_NE(error.find("/nonexistent/fa_IR.dic"), std::string::npos) << error;
}

}  // namespace
