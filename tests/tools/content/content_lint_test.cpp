// Each case makes a small content set with one fault and checks that lint names it; the figures of
// stats over the same kind of set.
#include "tools/content_linter.h"
#include "tools/challenge_halves.h"
#include "tools/content_stats.h"
#include "tools/english_answer_filter.h"

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "platform/settings.h"
#include "tools/word_list.h"
#include "wordtool_run.h"

namespace {

namespace fs = std::filesystem;

// Fills the three fields that most cases need and leaves the others at their defaults; a test
// about the two halves of a challenge sets startChallenge and endChallenge itself. Answers go to
// words, extra words to hiddenWord.
wordCA Level(std::string circle, std::vector<std::string> words, std::vector<std::string> extras = {}) {
  wordCA level;
  level.mainWordText = std::move(circle);
  level.words = std::move(words);
  level.hiddenWord = std::move(extras);
  return level;
}

// Level n of the circle "سبا" with n letters more (none for 0), so that no two levels share their
// letters; none of them is "ی", which the faults below spell with.
wordCA Tagged(std::size_t n) {
  // The 28 letters left of the alphabet without those of "سبا" and without "ی". A letter from the
  // base circle here could make an added letter look like a repeated one.
  const std::u32string tags = U"پتثجچحخدذرزژشصضطظعغفقکگلمنوه";
  // The letter cycles through tags and its number grows by one after each full round: n = 1 gives
  // one "پ", n = 28 one "ه", n = 29 two "پ", n = 100 four "ط" (99 / 28 + 1 = 4, 99 % 28 = 15). So
  // the pair of letter and count differs for every n.
  const std::u32string extra = n == 0 ? U"" : std::u32string((n - 1) / tags.size() + 1, tags[(n - 1) % tags.size()]);
  // The words use the three base letters alone, so they can be spelled whatever n adds. Since the
  // same words stand in every such level, the totals are easy to work out: three answers and one
  // extra word a level.
  return Level("سبا" + WordList::ToUtf8(extra), {"با", "آب", "سبا"}, {"باس"});
}

// Levels first, first + 1, ... of Tagged.
chapterM Chapter(std::size_t levels, std::size_t first = 100) {
  // The default start of 100 keeps a chapter swapped in by a case clear of levels 0 to 16, which
  // TinyContent uses, so that it brings no repeated letter set of its own. Even 51 levels from
  // there end at n = 150, with six added letters and nine on the circle, below the limit of 14.
  chapterM chapter;
  for (std::size_t l = 0; l < levels; ++l) chapter.levels.push_back(Tagged(first + l));
  return chapter;
}

// Two chapters of 2 and 1 levels, one extra chapter, one challenge file, one English chapter; the
// second level of the first chapter is the plain "سبا".
struct TinyContent {
  // Kept by hand apart from chapters: a case that changes the number of levels must change this
  // too, unless the disagreement is what it tests.
  std::string sizeList = "2,1";
  // Level numbers in messages count from 1, indexes here from 0: levels[1] of the first chapter is
  // "level 2", the plain circle. The numbers given to Tagged and Chapter run on through variants
  // (3 to 6) and challenges (7 to 16), so no letter set comes twice until a case makes it so.
  std::vector<chapterM> chapters{chapterM{{Tagged(1), Tagged(0)}}, Chapter(1, 2)};
  std::vector<chapterM> variants{Chapter(2, 3), Chapter(2, 5)};
  std::vector<chapterM> challenges{Chapter(10, 7)};
  std::vector<chapterM> english{chapterM{{Level("tac", {"act", "cat"})}}};
  std::string allwords = "اب\nبا\n";
  // Called with the finished summary just before it is written, so a case can make the summary
  // disagree while the chapter files stay right.
  std::function<void(chStr&)> editSummary = [](chStr&) {};
  // The paths repeat the names that Write gives its files; changing one side means changing the
  // other. extraChapters is spelled with json::array because a bare list holding one pair of
  // strings would become a JSON object, with the first path as its key.
  nlohmann::json manifest = {{"allchapters", "allchapters.txt"},
                             {"allchapters_split", "allchapters_split.txt"},
                             {"chapters", {"chapters/chapter_1.txt", "chapters/chapter_2.txt"}},
                             {"englishChapter", {"english/chapter_1.json"}},
                             {"extraChapters", nlohmann::json::array({nlohmann::json::array(
                                                   {"extra/chapter_1_variant_1.json", "extra/chapter_1_variant_2.json"})})},
                             {"challenges", {"challenges/challenge_1.txt"}},
                             {"allwords", "allwords.txt"}};

  // Writes files by the vectors and not by the manifest, so an entry erased from the manifest
  // leaves its file in the folder. The summary, chapters and challenges are encrypted with lock;
  // the size list, variants, English chapter, word list and manifest are plain.
  void Write(const fs::path& folder, const std::string& lock) const {
    const auto encrypted = [&](const std::string& text) { return AssetCrypto::Encrypt(text, lock); };
    chStr summary;
    // The summary is computed from the chapters as edited, so a case that adds a word does not
    // also upset the totals. Variants, challenges and English levels stay out of it: the untouched
    // set gives levels [2,1], 9 words and 3 hideWords.
    for (const chapterM& chapter : chapters) {
      summary.levels.push_back(static_cast<int>(chapter.levels.size()));
      for (const wordCA& level : chapter.levels) {
        summary.words += static_cast<int>(level.words.size());
        summary.hideWords += static_cast<int>(level.hiddenWord.size());
      }
    }
    editSummary(summary);
    WriteAll(folder / "allchapters.txt", sizeList);
    WriteAll(folder / "allchapters_split.txt", encrypted(ContentJson::ToJson(summary)));
    for (std::size_t i = 0; i < chapters.size(); ++i)
      WriteAll(folder / ("chapters/chapter_" + std::to_string(i + 1) + ".txt"), encrypted(ContentJson::ToJson(chapters[i])));
    // Every variant is one of chapter 1, so each needs as many levels as that chapter has in the
    // size list, two here.
    for (std::size_t i = 0; i < variants.size(); ++i)
      WriteAll(folder / ("extra/chapter_1_variant_" + std::to_string(i + 1) + ".json"), ContentJson::ToJson(variants[i]));
    for (std::size_t i = 0; i < challenges.size(); ++i)
      WriteAll(folder / ("challenges/challenge_" + std::to_string(i + 1) + ".txt"),
               encrypted(ContentJson::ToJson(challenges[i])));
    // Writes the first English chapter alone, the one the manifest names; a second one added to
    // the vector would need a loop here.
    WriteAll(folder / "english/chapter_1.json", ContentJson::ToJson(english[0]));
    WriteAll(folder / "allwords.txt", allwords);
    WriteAll(folder / "manifest.json", manifest.dump(2));
  }
};

// The lock comes from the fixture's settings, and tests pass the same value to Write and to Lint.
// With two different values the encrypted files could not be read back.
std::string PassLock() { return platform::BuildSettings::LoadFolder(FixtureSettings()).GetString("MyPassLock"); }

std::string Joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

// Ordered pairs of two different letters, taken first letter by first letter, so no pair repeats
// as long as the alphabet has no letter twice. For 14 letters and a count of 37: 13 pairs starting
// with "ا", 13 with "ب" and 11 with "پ". An alphabet too short for the count gives fewer pairs, at
// most n * (n - 1).
std::vector<std::string> Letters(const char* alphabet, std::size_t count) {
  const std::u32string letters = WordList::ToU32(alphabet);
  std::vector<std::string> pairs;
  for (std::size_t i = 0; i < letters.size() && pairs.size() < count; ++i)
    for (std::size_t j = 0; j < letters.size() && pairs.size() < count; ++j)
      if (i != j) pairs.push_back(WordList::ToUtf8(std::u32string{letters[i], letters[j]}));
  return pairs;
}

// The ground the fault cases stand on: if the unedited set had faults of its own, a case could no
// longer tell which one its edit caused.
TEST(ContentLintTest, TinyContentIsClean) {
  const fs::path folder = FreshFolder("lint_clean");
  TinyContent().Write(folder, PassLock());
  const ContentLinter::Result result = ContentLinter::Lint(folder, PassLock());
  EXPECT_TRUE(result.faults.empty()) << Joined(result.faults);
  // The summary line counts the levels of the chapters, 2 + 1, without those of the variants,
  // challenges and English chapter.
  EXPECT_NE(result.summary.find("2 chapters, 3 levels"), std::string::npos) << result.summary;
}

// edit changes the set in memory before it is written, and Write keeps the summary in step with
// it. afterWrite is for what Write cannot produce: a deleted file, a link, another lock, plain
// text where encrypted text belongs.
struct FaultCase {
  const char* name;
  std::function<void(TinyContent&)> edit;
  std::function<void(const fs::path&)> afterWrite;  // may be empty
  std::string fault;                                 // a line of the output holds it
};

// Arrays 100,000 deep: once a stack overflow of whatever read them.
const std::string kNested = std::string(100'000, '[') + std::string(100'000, ']');

// Writes nested JSON where the set has a document: the manifest, or a chapter that decrypts to it.
void NestedManifest(const fs::path& folder) { WriteAll(folder / "manifest.json", kNested); }
// Encrypted with the right lock, so that decryption succeeds and the nested text gets as far as
// the JSON reader; written plain, it would be refused a step earlier.
void NestedChapter(const fs::path& folder) {
  WriteAll(folder / "chapters/chapter_1.txt", AssetCrypto::Encrypt(R"({"levels": )" + kNested + "}", PassLock()));
}

// An expected text may be just the start of a message, since it is searched for within the output.
// An edit should break one rule and keep the others: "بابا", for instance, uses letters that are
// all on the circle "سبا", but needs two "ب" and two "ا" where the circle has one of each.
const FaultCase kFaultCases[] = {
    {"answer not on the circle", [](TinyContent& c) { c.chapters[0].levels[1].words.push_back("سیب"); }, {},
     "chapters/chapter_1.txt: level 2: answer word \"سیب\" is not spelled by the circle \"سبا\""},
    {"letter used more often than on the circle", [](TinyContent& c) { c.chapters[0].levels[1].words.push_back("بابا"); },
     {}, "chapters/chapter_1.txt: level 2: answer word \"بابا\" is not spelled"},
    {"extra word not on the circle", [](TinyContent& c) { c.chapters[1].levels[0].hiddenWord.push_back("سیب"); }, {},
     "chapters/chapter_2.txt: level 1: extra word \"سیب\" is not spelled"},
    {"duplicate answer", [](TinyContent& c) { c.chapters[0].levels[0].words.push_back("با"); }, {},
     "chapters/chapter_1.txt: level 1: \"با\" appears twice"},
    {"extra word repeating an answer once alef is folded",
     [](TinyContent& c) { c.chapters[0].levels[0].hiddenWord.push_back("اب"); }, {},
     "chapters/chapter_1.txt: level 1: \"اب\" appears twice"},
    {"no answer words", [](TinyContent& c) { c.chapters[0].levels[0].words.clear(); }, {},
     "chapters/chapter_1.txt: level 1: no answer words"},
    {"more rows than the grid has",
     [](TinyContent& c) {
       // The circle has exactly 14 letters, the most allowed, and the 37 pairs are distinct and
       // spelled by it, which leaves the number of rows as the one thing wrong with the level.
       c.chapters[0].levels[0] = Level("ابپتثجچحخدذرزژ", Letters("ابپتثجچحخدذرزژ", 37));
     },
     {}, "chapters/chapter_1.txt: level 1: 37 answer words, more than the grid's 36 rows"},
    {"more letters than the circle has room for",
     [](TinyContent& c) { c.chapters[0].levels[0] = Level("ابپتثجچحخدذرزژس", {"اب", "پت", "ثج"}); }, {},
     "chapters/chapter_1.txt: level 1: 15 letters on the circle, more than 14"},
    {"chapter of 51 levels",
     [](TinyContent& c) {
       c.chapters[1] = Chapter(51);
       // The size list follows the new chapter; otherwise the case would also report that the two
       // disagree.
       c.sizeList = "2,51";
     },
     {}, "chapters/chapter_2.txt: 51 levels, more than 50"},
    {"size list disagreeing with a chapter file", [](TinyContent& c) { c.sizeList = "3,1"; }, {},
     "chapters/chapter_1.txt: 2 levels, but allchapters.txt lists 3 for chapter 1"},
    {"size list with a space", [](TinyContent& c) { c.sizeList = "2, 1"; }, {},
     "allchapters.txt: not decimal counts separated by single commas"},
    {"size list with an empty item", [](TinyContent& c) { c.sizeList = "2,,1"; }, {},
     "allchapters.txt: not decimal counts separated by single commas"},
    {"size list with a count past int", [](TinyContent& c) { c.sizeList = "2,99999999999"; }, {},
     "allchapters.txt: \"99999999999\" is no level count"},
    {"summary levels disagreeing", [](TinyContent& c) { c.editSummary = [](chStr& s) { s.levels = {2, 2}; }; }, {},
     "allchapters_split.txt: levels [2,2] differ from the size list [2,1]"},
    {"summary totals disagreeing", [](TinyContent& c) { c.editSummary = [](chStr& s) { s.hideWords += 1; }; }, {},
     "allchapters_split.txt: 9 words and 4 hideWords, but the chapter files hold 9 and 3"},
    {"fewer chapter files than listed", [](TinyContent& c) { c.manifest["chapters"].erase(1); }, {},
     "manifest.json: 1 chapter files, but allchapters.txt lists 2 chapters"},
    {"variant with the wrong level count", [](TinyContent& c) { c.variants[1] = Chapter(1); }, {},
     "extra/chapter_1_variant_2.json: 1 levels, but allchapters.txt lists 2 for chapter 1"},
    {"challenge file of 9 levels", [](TinyContent& c) { c.challenges[0] = Chapter(9); }, {},
     "challenges/challenge_1.txt: 9 levels, but a challenge file holds 10"},
    {"challenge level not solvable", [](TinyContent& c) { c.challenges[0].levels[4].words.push_back("سیب"); }, {},
     "challenges/challenge_1.txt: level 5: answer word \"سیب\" is not spelled"},
    {"English level not solvable", [](TinyContent& c) { c.english[0].levels[0].words.push_back("dog"); }, {},
     "english/chapter_1.json: level 1: answer word \"dog\" is not spelled by the circle \"tac\""},
    {"extra-word list not folded", [](TinyContent& c) { c.allwords += "آب\n"; }, {},
     "allwords.txt: line 3: \"آب\" is not folded"},
    {"path leaving the folder",
     [](TinyContent& c) { c.manifest["chapters"][1] = "../outside.txt"; },
     [](const fs::path& folder) { WriteAll(folder.parent_path() / "outside.txt", "{}"); },
     "manifest.json: \"../outside.txt\" is not a path inside the content folder"},
    {"absolute path", [](TinyContent& c) { c.manifest["allwords"] = "/etc/hostname"; }, {},
     "manifest.json: \"/etc/hostname\" is not a path inside the content folder"},
    {"link leaving the folder", [](TinyContent&) {},
     [](const fs::path& folder) {
       // The target exists and holds a folded word, so the link is refused for where it leads and
       // not for what is behind it.
       WriteAll(folder.parent_path() / "outside_words.txt", "اب\n");
       // The link takes the name of the real file, and create_symlink throws when that name is
       // still in use.
       fs::remove(folder / "allwords.txt");
       fs::create_symlink(folder.parent_path() / "outside_words.txt", folder / "allwords.txt");
     },
     "manifest.json: \"allwords.txt\" is not a path inside the content folder"},
    {"missing file", [](TinyContent&) {}, [](const fs::path& folder) { fs::remove(folder / "chapters/chapter_2.txt"); },
     "chapters/chapter_2.txt: missing"},
    {"manifest without a key", [](TinyContent& c) { c.manifest.erase("challenges"); }, {},
     "manifest.json: \"challenges\" is not a list of paths"},
    {"no manifest", [](TinyContent&) {}, [](const fs::path& folder) { fs::remove(folder / "manifest.json"); },
     "manifest.json: missing"},
    {"chapter under another pass lock", [](TinyContent&) {},
     [](const fs::path& folder) {
       // Two levels, as the size list says, and valid JSON: the lock is the only difference from a
       // good file.
       WriteAll(folder / "chapters/chapter_1.txt", AssetCrypto::Encrypt(ContentJson::ToJson(Chapter(2)), "another lock"));
     },
     "chapters/chapter_1.txt: cannot be decrypted with the pass lock"},
    {"chapter left plain", [](TinyContent&) {},
     [](const fs::path& folder) { WriteAll(folder / "chapters/chapter_2.txt", ContentJson::ToJson(Chapter(1))); },
     "chapters/chapter_2.txt: cannot be decrypted with the pass lock"},
    {"same letters in another order in a challenge",
     [](TinyContent& c) { c.challenges[0].levels[3].mainWordText = "باس"; }, {},
     "challenges/challenge_1.txt: level 4: the same letters as chapters/chapter_1.txt: level 2"},
    {"same letters in two variants", [](TinyContent& c) { c.variants[1].levels[1] = Level("ثابس", {"با", "سبا"}); },
     {}, "extra/chapter_1_variant_2.json: level 2: the same letters as extra/chapter_1_variant_1.json: level 1"},
    {"manifest nested too deep", [](TinyContent&) {}, NestedManifest, "manifest.json: not JSON"},
    {"chapter nested too deep", [](TinyContent&) {}, NestedChapter, "chapters/chapter_1.txt: "},
    {"special word no half takes",
     [](TinyContent& c) {
       // Level 1 of the challenge file is Tagged(7), and the seventh tag is "خ", so it stands last
       // on the circle.
       wordCA& level = c.challenges[0].levels[0];  // "سبا" and "خ", the letter the first half lacks
       // With 4 here, the three letters of "خبا" are too few for the second half, while its "خ"
       // rules out the first. The circle as a whole does spell the word, so the ordinary spelling
       // check has nothing to say about it.
       level.endChallenge = 4;
       level.hiddenWord = {"خبا"};
     },
     {}, "challenges/challenge_1.txt: level 1: special word \"خبا\" is taken by neither half"},
    {"variant that is no chapter", [](TinyContent&) {},
     [](const fs::path& folder) { WriteAll(folder / "extra/chapter_1_variant_1.json", "[1, 2]"); },
     "extra/chapter_1_variant_1.json: not a chapter file"},
};

// The first half lacks the circle's last letter, the second refuses words shorter than its own
// shortest; a special word must suit one of them.
TEST(ContentLintTest, ASpecialWordIsOneAHalfTakes) {
  wordCA level = Level("سباخ", {"سبا", "باس", "ساب"});
  // These two are set by hand because Level does not touch them. The words below are chosen around
  // the lengths 3 and 4.
  level.startChallenge = 3;
  level.endChallenge = 4;
  struct Case {
    const char* word;
    bool findable;
  };
  for (const Case& c : {Case{"بسا", true},     // the first half's letters, long enough there
                        Case{"خبسا", true},    // needs the last letter, long enough for the second half
                        Case{"خبا", false},    // needs the last letter, too short for the second half
                        Case{"با", false}}) {  // shorter than the level's first answer
    SCOPED_TRACE(c.word);
    EXPECT_EQ(ChallengeHalves::Findable(level, c.word), c.findable);
  }
}

// A case passes when its expected text is among the faults; others beside it do not fail the case,
// as some edits break more than one rule. The whole list is printed when the text is not found.
TEST(ContentLintTest, EachFaultIsNamedWithItsFileAndLevel) {
  std::size_t index = 0;
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    // The set lies one folder down because some cases write next to it, through parent_path().
    // With "content" in between, those files stay in the case's own numbered folder and cannot
    // reach another case.
    const fs::path folder = FreshFolder("lint_case_" + std::to_string(index++)) / "content";
    // A new set for every case, so that edits do not add up.
    TinyContent content;
    c.edit(content);
    content.Write(folder, PassLock());
    // Has to follow Write, which would otherwise put the spoiled file right again. The check is
    // needed because calling an empty std::function throws.
    if (c.afterWrite) c.afterWrite(folder);
    const ContentLinter::Result result = ContentLinter::Lint(folder, PassLock());
    const std::string faults = Joined(result.faults);
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
}

// An English answer is a plain word: the list marks names and possessives, what it holds without a
// single form of its own is an abbreviation or slang, and what its small list of common words leaves out
// is an abbreviation or a clipping with a plural, or a rare word. Lint refuses what the content build
// leaves out.
TEST(ContentLintTest, EnglishAnswersArePlainWords) {
  const std::vector<std::string> plain = {"mat", "two", "bake", "fly", "hot", "airy", "rude"};
  // Gives every plain word some form of its own: "mats", "two's", "baking", "flies", "hotter",
  // "airier", "rudely". "inter", "mind" and "mass" are there as traps: they begin like "int",
  // "min" and "mas" but are not forms of them.
  std::vector<std::string> list = {"mat's", "mats", "amt", "wot", "two's", "baking", "flies", "Boston", "Boston's",
                                   "can't", "ox", "oxen", "tam", "tam's", "hotter", "airier", "rudely", "int", "inter",
                                   "min", "mind", "mas", "mass", "alt", "alts", "doc", "doc's", "docs", "inc", "incs",
                                   "gen", "gens", "mil", "mil's", "mils"};
  list.insert(list.end(), plain.begin(), plain.end());
  std::vector<std::string> common = plain;
  // "wot" is common here yet has no form in the list, and is still refused; "tam" has "tam's" as
  // well and passes. A word needs both, so "alt", with "alts" but not common, is refused too.
  common.insert(common.end(), {"mind", "mass", "tam", "wot"});
  const EnglishAnswerFilter filter(list, common);
  struct Case {
    const char* word;
    const char* refusal;  // a part of it; empty: a plain word
  };
  for (const Case& c : {Case{"mat", ""}, Case{"two", ""}, Case{"bake", ""}, Case{"fly", ""}, Case{"hot", ""},
                        Case{"airy", ""}, Case{"rude", ""}, Case{"tam", ""},
                        Case{"amt", "without any inflection"}, Case{"wot", "without any inflection"},
                        Case{"int", "without any inflection"}, Case{"min", "without any inflection"},
                        Case{"mas", "without any inflection"},
                        Case{"alt", "not among the common words"}, Case{"doc", "not among the common words"},
                        Case{"inc", "not among the common words"}, Case{"gen", "not among the common words"},
                        Case{"mil", "not among the common words"},
                        Case{"Boston", "lowercase"}, Case{"boston", "not in the English list"},
                        Case{"can't", "lowercase"}, Case{"ox", "shorter than 3"}, Case{"cat", "not in the English list"}}) {
    SCOPED_TRACE(c.word);
    const std::string refusal = filter.Refusal(c.word);
    // A plain word needs its own comparison: searching for an empty string finds it at position 0
    // of any text, so the other branch would accept every refusal.
    if (*c.refusal == '\0') EXPECT_EQ(refusal, "");
    else EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  }

  const fs::path folder = FreshFolder("lint_english");
  TinyContent content;
  // All four words can be spelled from "tamdoc", so that nothing but the English filter can object
  // to them: to "amt" for having no form, to "doc" for not being common.
  content.english[0].levels[0] = Level("tamdoc", {"amt", "doc", "mat", "tam"});
  content.Write(folder, PassLock());
  // The filter is an optional last argument; without it the same folder passes, which shows that
  // the faults below come from the filter.
  EXPECT_TRUE(ContentLinter::Lint(folder, PassLock()).faults.empty()) << "without a list nothing is checked";
  const std::string faults = Joined(ContentLinter::Lint(folder, PassLock(), &filter).faults);
  EXPECT_NE(faults.find("english/chapter_1.json: level 1: answer word \"amt\": listed without any inflection"),
            std::string::npos)
      << faults;
  EXPECT_NE(faults.find("answer word \"doc\": not among the common words"), std::string::npos) << faults;
  // The quotes are part of the search: they keep "tam" from matching the start of the circle
  // "tamdoc".
  EXPECT_EQ(faults.find("\"mat\""), std::string::npos) << faults;
  EXPECT_EQ(faults.find("\"tam\""), std::string::npos) << faults;

  // The command checks against the English list of a --lists folder, or the installed one.
  const WordtoolRun listed = WordtoolRun::With("lint " + folder.string() + " --lists " + NISO_CONTENT_FIXTURES +
                                               "/small_lists " + PassLockOption());
  EXPECT_EQ(listed.exitCode, 1);
  // The reason tells which list was used: the small one does not hold "amt" at all, while the
  // filter above knew the word and refused it for having no form.
  EXPECT_NE(listed.out.find("answer word \"amt\": not in the English list"), std::string::npos) << listed.out;
  const WordtoolRun installed = WordtoolRun::With("lint " + folder.string() + " " + PassLockOption());
  EXPECT_EQ(installed.exitCode, 1);
  // Rests on the real installed list: this fails if that list gains a form of "amt", and the next
  // check if "doc" joins the common words.
  EXPECT_NE(installed.out.find("answer word \"amt\": listed without any inflection"), std::string::npos)
      << installed.out;
  EXPECT_NE(installed.out.find("answer word \"doc\": not among the common words"), std::string::npos)
      << installed.out;
}

TEST(ContentLintTest, CommandExitsOneAndPrintsEveryFaultOrOneSummaryLine) {
  const fs::path clean = FreshFolder("lint_command_clean");
  TinyContent().Write(clean, PassLock());
  const WordtoolRun ok = WordtoolRun::With("lint " + clean.string() + " " + PassLockOption());
  EXPECT_EQ(ok.exitCode, 0) << ok.out;
  // One line break means the summary line and nothing else in the captured output.
  EXPECT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 1) << ok.out;

  const fs::path broken = FreshFolder("lint_command_broken");
  TinyContent content;
  // Two faults of different kinds in two files: both must be printed, so lint may not stop at the
  // first file that has one. The second word is already an answer of its level.
  content.chapters[0].levels[0].words.push_back("سیب");
  content.chapters[1].levels[0].words.push_back("با");
  content.Write(broken, PassLock());
  const WordtoolRun bad = WordtoolRun::With("lint " + broken.string() + " " + PassLockOption());
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.out.find("chapters/chapter_1.txt: level 1: answer word \"سیب\""), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("chapters/chapter_2.txt: level 1: \"با\" appears twice"), std::string::npos) << bad.out;
  EXPECT_EQ(bad.out.find("content clean"), std::string::npos) << bad.out;

  // The set is fine, the pass lock is not: every encrypted file is a fault.
  const WordtoolRun wrongLock =
      WordtoolRun::With("lint " + clean.string() + " --pass-lock-from " + NISO_CONTENT_FIXTURES + "/other_settings");
  EXPECT_EQ(wrongLock.exitCode, 1) << wrongLock.out;
}

TEST(ContentStatsTest, CountsAnswersOncePerLevelAndNamesEveryLevelOfARepeatedLetterSet) {
  TinyContent content;
  // Same three letters as the plain "سبا" in another order, as is the challenge circle set next.
  // With level 2 of the first chapter that makes one letter set on three levels.
  content.variants[0].levels[1].mainWordText = "ساب";
  content.challenges[0].levels[2].mainWordText = "باس";
  content.chapters[0].levels[0].words.push_back("سب");
  content.chapters[1].levels[0].words.push_back("اب");  // the same answer as "آب" once folded
  // The process number keeps two runs of the tests at the same time out of each other's folder.
  const fs::path folder = FreshFolder("stats_tiny_" + std::to_string(::getpid()));
  content.Write(folder, PassLock());

  std::string error;
  const std::optional<ContentStats> stats = ContentStats::Collect(folder, PassLock(), error);
  // ASSERT and not EXPECT, here and at the size checks below: the lines after them dereference the
  // optional or index the vectors, which must not happen when they are empty.
  ASSERT_TRUE(stats) << error;
  EXPECT_EQ(stats->levels, 3);
  EXPECT_EQ(stats->extraLevels, 4);
  EXPECT_EQ(stats->challengeLevels, 10);
  // "با", "آب", "سبا" and "سب". The answers of variants and challenges are not counted; with them
  // the first three would stand on 17 levels and not on 3.
  ASSERT_EQ(stats->answers.size(), 4u);
  EXPECT_EQ(stats->AnswersInMoreThan(2), 3u);
  // The answer on the fewest levels comes last: "سب" was added to a single level.
  EXPECT_EQ(stats->answers.back().word, "سب");
  EXPECT_EQ(stats->answers.back().levels, 1);
  // Three and not four: the second chapter's level holds both "آب" and "اب", which count once
  // there. The entry keeps the spelling "آب".
  EXPECT_TRUE(std::any_of(stats->answers.begin(), stats->answers.end(),
                          [](const ContentStats::Answer& a) { return a.word == "آب" && a.levels == 3; }));

  ASSERT_EQ(stats->repeated.size(), 1u);
  EXPECT_EQ(stats->repeated[0].levels,
            (std::vector<std::string>{"chapters/chapter_1.txt: level 2", "extra/chapter_1_variant_1.json: level 2",
                                      "challenges/challenge_1.txt: level 3"}));
  // The first level with a letter set does not count as repeating, the two after it do. Neither of
  // those lies in a chapter file, hence the 0 on the next line.
  EXPECT_EQ(stats->RepeatingLevels(), 2u);
  EXPECT_EQ(stats->repeatingInChapters, 0);

  ASSERT_EQ(stats->chapters.size(), 2u);
  // The circles of chapter 1 are "سباپ" and "سبا", 4 and 3 letters, mean 3.5. Its rows are the
  // answers of a level: 4 in the first, with the added "سب", and 3 in the second.
  EXPECT_EQ(stats->chapters[0].minLetters, 3u);
  EXPECT_EQ(stats->chapters[0].maxLetters, 4u);
  EXPECT_DOUBLE_EQ(stats->chapters[0].meanLetters, 3.5);
  EXPECT_EQ(stats->chapters[0].minRows, 3u);
  EXPECT_EQ(stats->chapters[0].maxRows, 4u);
  EXPECT_NE(stats->Format().find("repeated letter sets: 1 (2 levels repeat"), std::string::npos) << stats->Format();
}

TEST(ContentStatsTest, ADocumentNestedTooDeepIsAnErrorNotACrash) {
  const struct {
    const char* what;
    // The same two functions that spoil the set for lint, so both readers of a content folder are
    // held to the same input.
    void (*spoil)(const fs::path&);
  } cases[] = {{"manifest", NestedManifest}, {"chapter", NestedChapter}};
  for (const auto& [what, spoil] : cases) {
    SCOPED_TRACE(what);
    const fs::path folder = FreshFolder(std::string("stats_nested_") + what);
    TinyContent().Write(folder, PassLock());
    // Overwrites one file of a good set, so the nested document is the one reason for Collect to
    // fail.
    spoil(folder);
    std::string error;
    EXPECT_FALSE(ContentStats::Collect(folder, PassLock(), error));
    // Returning no figures is not enough: the caller also needs a message to show.
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
