#include "tools/content_lexicon.h"

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <unordered_set>

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include "tools/english_answer_filter.h"
#include "tools/word_list.h"

namespace {

// An ending that turns a stem into an inflected form, with what replaces it to give the stem back.
struct Inflection {
  std::string_view ending;
  std::string_view stemEnding;
  std::size_t shortestStem;  // in letters
  // On a long word it mostly makes a word of its own: an adjective, an abstract noun, a plural that
  // stands alone. Long circles are few, and these words make more of them.
  bool derives = false;
};

// Words from this many letters on, where the long circles run short.
constexpr std::size_t kLongWord = 7;
// A stem ending in one of them takes the ending as a glide: the word is inflected.
constexpr std::u32string_view kPersianVowelLetters = U"اوی";

// Plurals, comparatives, possessive and verb endings; one-letter endings only after longer stems, since
// short words ending in them are mostly words of their own.
constexpr Inflection kPersianSuffixes[] = {
    {"هایمان", "", 2}, {"هایتان", "", 2}, {"هایشان", "", 2}, {"هایی", "", 2}, {"هایم", "", 2}, {"هایت", "", 2},
    {"هایش", "", 2},   {"های", "", 2},    {"ها", "", 2},     {"ترین", "", 2}, {"تری", "", 2},  {"تر", "", 2},
    {"یمان", "", 2},   {"یتان", "", 2},   {"یشان", "", 2},   {"مان", "", 2},  {"تان", "", 2},  {"شان", "", 2},
    {"ایم", "", 2},    {"اید", "", 2},    {"اند", "", 2},    {"ان", "", 2},   {"ات", "", 2, true},
    {"ام", "", 2},     {"اش", "", 2},     {"ای", "", 2},     {"یی", "", 2},   {"ین", "", 2},   {"یم", "", 2},
    {"ید", "", 2},     {"یت", "", 2, true}, {"یش", "", 2},   {"ند", "", 2},   {"ی", "", 3, true},
    {"م", "", 3},      {"ت", "", 3},      {"ش", "", 3},      {"د", "", 3}};
constexpr std::string_view kPersianPrefixes[] = {"نمی", "می"};

constexpr Inflection kEnglishSuffixes[] = {
    {"s", "", 3},   {"es", "", 3},  {"ies", "y", 2}, {"ed", "", 3},  {"d", "", 3},   {"ied", "y", 2},
    {"ing", "", 3}, {"ing", "e", 2}, {"er", "", 3},   {"r", "", 3},   {"est", "", 3}, {"st", "", 3},
    {"ly", "", 3}};

using WordSet = std::unordered_set<std::string>;

std::size_t Letters(std::string_view word) { return WordList::ToU32(word).size(); }

// `ownWords`: a long word whose ending derives is a word of its own (unless its stem is inflected).
bool IsInflected(const std::string& word, const WordSet& words, std::span<const Inflection> suffixes,
                 std::span<const std::string_view> prefixes, bool ownWords = true) {
  for (const Inflection& inflection : suffixes) {
    if (!word.ends_with(inflection.ending)) continue;
    std::string stem = word.substr(0, word.size() - inflection.ending.size());
    if (Letters(stem) < inflection.shortestStem) continue;
    stem += inflection.stemEnding;
    if (!words.contains(stem)) continue;
    // اجتماعی and محدودیت stand alone; اتفاقاتی (a plural's) and استودیوی (after a vowel) do not.
    const bool ownWord = ownWords && inflection.derives && Letters(word) >= kLongWord &&
                         kPersianVowelLetters.find(WordList::ToU32(stem).back()) == std::u32string_view::npos &&
                         !IsInflected(stem, words, suffixes, prefixes, false);
    if (!ownWord) return true;
  }
  for (std::string_view prefix : prefixes) {
    if (!word.starts_with(prefix)) continue;
    const std::string stem = word.substr(prefix.size());
    if (Letters(stem) >= 2 && words.contains(stem)) return true;
  }
  return false;
}

std::vector<std::string> WithoutInflections(const std::vector<std::string>& words,
                                            std::span<const Inflection> suffixes,
                                            std::span<const std::string_view> prefixes) {
  const WordSet all(words.begin(), words.end());
  std::vector<std::string> kept;
  for (const std::string& word : words)
    if (!IsInflected(word, all, suffixes, prefixes)) kept.push_back(word);
  return kept;
}

void SortUnique(std::vector<std::string>& words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

// Words spelled only with the alphabet's letters (alef folded), at least `shortest` letters long.
bool Spellable(std::string_view word, std::u32string_view letters, std::size_t shortest) {
  const std::u32string folded = WordList::ToU32(WordList::FoldAlef(word));
  return folded.size() >= shortest &&
         std::all_of(folded.begin(), folded.end(), [&](char32_t c) { return letters.find(c) != letters.npos; });
}

// A Persian list as answer or dictionary words: normalised, no zero-width non-joiner (no circle
// spells it), only letters of the alphabet.
std::vector<std::string> PersianWords(const std::vector<std::string>& raw, std::u32string_view letters) {
  std::vector<std::string> words;
  words.reserve(raw.size());
  for (const std::string& entry : raw) {
    std::string word = WordList::Normalize(entry);
    if (!WordList::HasZeroWidthNonJoiner(word) && Spellable(word, letters, 2)) words.push_back(std::move(word));
  }
  SortUnique(words);
  return words;
}

std::string Utf8(const icu::UnicodeString& text) {
  std::string utf8;
  return text.toUTF8String(utf8);
}

constexpr std::u32string_view kEnglishAlphabet = U" abcdefghijklmnopqrstuvwxyz";

}  // namespace

std::vector<std::string> ContentLexicon::PersianLocaleNames() {
  const icu::Locale persian("fa");
  std::vector<std::string> names;
  const auto add = [&names](const icu::UnicodeString& name) {
    names.push_back(WordList::FoldAlef(WordList::Normalize(Utf8(name))));
  };
  icu::UnicodeString name;
  for (const char* const* country = icu::Locale::getISOCountries(); *country; ++country)
    add(icu::Locale("", *country).getDisplayCountry(persian, name));
  for (const char* const* language = icu::Locale::getISOLanguages(); *language; ++language)
    add(icu::Locale(*language).getDisplayLanguage(persian, name));
  for (int script = 0; script < USCRIPT_CODE_LIMIT; ++script)
    if (const char* code = uscript_getShortName(static_cast<UScriptCode>(script)))
      add(icu::Locale((std::string("und_") + code).c_str()).getDisplayScript(persian, name));
  SortUnique(names);
  return names;
}

ContentLexicon ContentLexicon::Persian(const WordListSources& lists) {
  const std::u32string alphabet = SubWordFinder::PersianAlphabet();
  const std::u32string_view letters = std::u32string_view(alphabet).substr(1);
  std::vector<std::string> dictionary = PersianWords(lists.persianDictionary, letters);
  std::vector<std::string> common;
  for (std::string& word : PersianWords(lists.persianGeneric, letters))
    if (std::binary_search(dictionary.begin(), dictionary.end(), word)) common.push_back(std::move(word));
  // A country, language or script name is a fact to know, not a word to find: it stays an extra word.
  const std::vector<std::string> names = PersianLocaleNames();
  std::vector<std::string> answers = WithoutInflections(common, kPersianSuffixes, kPersianPrefixes);
  std::erase_if(answers, [&names](const std::string& word) {
    return std::binary_search(names.begin(), names.end(), WordList::FoldAlef(word));
  });
  return ContentLexicon(std::move(answers), std::move(dictionary), alphabet);
}

ContentLexicon ContentLexicon::English(const WordListSources& lists) {
  // Capitalised entries are names and abbreviations; apostrophes are possessives.
  std::vector<std::string> dictionary;
  for (const std::string& word : lists.english)
    if (Spellable(word, kEnglishAlphabet.substr(1), 3)) dictionary.push_back(word);
  SortUnique(dictionary);
  // Any listed word may be an extra word; an answer must be one a player knows.
  const EnglishAnswerFilter plain(lists.english, lists.englishCommon);
  std::vector<std::string> answers = WithoutInflections(dictionary, kEnglishSuffixes, {});
  std::erase_if(answers, [&plain](const std::string& word) { return !plain.Refusal(word).empty(); });
  return ContentLexicon(std::move(answers), dictionary, std::u32string(kEnglishAlphabet));
}

ContentLexicon::ContentLexicon(std::vector<std::string> answers, std::vector<std::string> dictionary,
                               std::u32string alphabet)
    : answers_(std::move(answers)),
      dictionary_(std::move(dictionary)),
      answerFinder_(std::make_unique<SubWordFinder>(answers_, alphabet)) {
  std::set<std::u32string> circles;
  for (const std::string& word : answers_) circles.insert(WordList::ToU32(WordList::FoldAlef(word)));
  for (const std::u32string& circle : circles) circles_[circle.size()].push_back(circle);
}

const std::vector<std::u32string>& ContentLexicon::Circles(std::size_t letters) const {
  static const std::vector<std::u32string> kNone;
  const auto found = circles_.find(letters);
  return found == circles_.end() ? kNone : found->second;
}
