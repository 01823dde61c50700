/*
 * Builds chapters of word levels from the lexicon's letter circles. MakeChapter settles a circle
 * size for each level and asks Choose for a level of that size; Choose walks a shuffled deck of
 * circles, has Level or ChallengeLevel build candidates from PickAnswers, and keeps the one with
 * the least used answers. The used letter sets, the answer counts and the decks last from one
 * chapter to the next, so later chapters depend on earlier ones. Every draw comes from one random
 * source, so changing the order of calls or draws changes the content a seed gives.
 */
#include "tools/level_generator.h"

#include <algorithm>
#include <set>

#include "tools/challenge_halves.h"
#include "tools/word_list.h"

namespace {

// One level in each run of this many carries a coin row, so that every chapter has some.
constexpr std::size_t kCoinLevelRun = 5;

// Counts code points, not bytes: a Persian letter takes two bytes in UTF-8.
std::size_t Letters(std::string_view word) { return WordList::ToU32(word).size(); }

std::u32string Sorted(std::u32string letters) {
  std::sort(letters.begin(), letters.end());
  return letters;
}

std::set<std::string> Folded(const std::vector<std::string>& words) {
  std::set<std::string> folded;
  for (const std::string& word : words) folded.insert(WordList::FoldAlef(word));
  return folded;
}

// Rows run from the shortest word to the longest, so the coin row is a full-length word.
void OrderByLength(std::vector<std::string>& words) {
  // Words of equal length fall back to byte order. Without that, std::sort could leave ties in an
  // order that differs between standard libraries, and a seed would no longer give the same bytes.
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    const std::size_t la = Letters(a), lb = Letters(b);
    return la != lb ? la < lb : a < b;
  });
}

}  // namespace

LevelGenerator::LevelGenerator(const ContentLexicon& lexicon, ContentRandom& random)
    : lexicon_(lexicon), random_(random) {}

LevelGenerator::~LevelGenerator() = default;

std::optional<chapterM> LevelGenerator::Chapter(const std::string& id, int count, std::size_t minLetters,
                                                std::size_t maxLetters, bool opening) {
  return MakeChapter(id, DrawSizes(count, minLetters, maxLetters), minLetters, maxLetters, false, opening);
}

std::optional<chapterM> LevelGenerator::Chapter(const std::string& id, std::vector<std::size_t> letters,
                                                bool opening) {
  // An empty list has no minimum or maximum to read, so it gives an empty chapter here.
  if (letters.empty()) return chapterM{};
  const auto [shortest, longest] = std::minmax_element(letters.begin(), letters.end());
  // Copied out before the list is moved, since the iterators point into it.
  const std::size_t minLetters = *shortest, maxLetters = *longest;
  return MakeChapter(id, std::move(letters), minLetters, maxLetters, false, opening);
}

std::optional<chapterM> LevelGenerator::ChallengeChapter(const std::string& id, int count, std::size_t minLetters,
                                                         std::size_t maxLetters) {
  return MakeChapter(id, DrawSizes(count, minLetters, maxLetters), minLetters, maxLetters, true);
}

// Draws each size evenly from the range, both ends included: 4 to 7 letters gives 4 + Below(4).
// maxLetters must not be less than minLetters.
std::vector<std::size_t> LevelGenerator::DrawSizes(int count, std::size_t minLetters, std::size_t maxLetters) {
  std::vector<std::size_t> sizes;
  for (int i = 0; i < count; ++i) sizes.push_back(minLetters + random_.Below(maxLetters - minLetters + 1));
  return sizes;
}

// Counts distinct letter sets, so words that are anagrams of each other count once. As no two
// levels share a set, this is also the most levels that circles of this size can give.
std::size_t LevelGenerator::CircleCount(std::size_t letters) const {
  std::set<std::u32string> sets;
  for (const std::u32string& circle : lexicon_.Circles(letters)) sets.insert(Sorted(circle));
  return sets.size();
}

std::optional<chapterM> LevelGenerator::MakeChapter(const std::string& id, std::vector<std::size_t> letters,
                                                    std::size_t minLetters, std::size_t maxLetters, bool challenge,
                                                    bool opening) {
  chapterM chapter;
  // Few rows of the longest words the chapter has: the first swipes are full-length words and their
  // beginnings.
  if (opening && !letters.empty()) letters.front() = maxLetters;
  std::size_t coinLevel = 0;
  for (int number = 1; number <= static_cast<int>(letters.size()); ++number) {
    const std::size_t drawn = letters[static_cast<std::size_t>(number - 1)];
    // The drawn size, then the others of the range nearest first, then smaller circles: no two levels
    // may share their letters, and the long circles run out. Used-up answers come in only when the
    // range gives no level without them.
    std::vector<std::size_t> sizes{drawn};
    // With a range of 4 to 7 and a drawn size of 5, the order is 5, 6, 4, 7. The lower bound is
    // tested by adding, because subtracting from an unsigned size could wrap.
    for (std::size_t step = 1; step <= maxLetters - minLetters; ++step) {
      if (drawn + step <= maxLetters) sizes.push_back(drawn + step);
      if (drawn >= minLetters + step) sizes.push_back(drawn - step);
    }
    std::vector<std::size_t> smaller;
    // At most two sizes below the range and never under three letters: a minimum of 6 gives 5 and
    // 4, a minimum of 4 gives only 3.
    for (std::size_t size = minLetters - 1; size >= 3 && size + 2 >= minLetters; --size) smaller.push_back(size);
    Choice choice;
    for (const auto& [range, usedUp] : {std::pair{&sizes, false}, std::pair{&sizes, true}, std::pair{&smaller, false},
                                        std::pair{&smaller, true}}) {
      // Once a size has given a level, the remaining sizes are passed over without touching their
      // decks.
      for (std::size_t size : *range)
        if (!choice.level) choice = Choose(size, challenge, usedUp, number, opening);
      if (choice.level) break;
    }
    // One level that cannot be made gives up the whole chapter. The letter sets and answer counts
    // of the levels before it stay recorded.
    if (!choice.level) return std::nullopt;
    // Recorded for chapters and challenges alike, so neither can repeat the other's letters. The
    // circle pointer leads into a deck whose entries stay in place once dealt.
    usedLetterSets_.insert(choice.circle->letterSet);
    // Only chapter levels wear answers out; challenges read these counts but do not raise them.
    if (!challenge)
      for (const std::string& word : Folded(choice.level->words)) ++answerLevels_[word];
    if (!challenge) {
      const std::size_t index = static_cast<std::size_t>(number - 1);
      // At the start of each run the coin level is drawn for the whole run. The last run may be
      // shorter: with 12 levels it starts at index 10 and draws from two, so the coin cannot fall
      // past the end.
      if (index % kCoinLevelRun == 0)
        coinLevel = index + random_.Below(std::min(kCoinLevelRun, letters.size() - index));
      choice.level->starsNumber = index == coinLevel ? 1 : 0;
      const std::vector<std::string>& answers = choice.level->words;
      // Level has sorted the answers, so the front one is the shortest, and no hidden word is
      // shorter than it.
      choice.level->hiddenWord = ExtraWords(choice.circle->letters, answers, Letters(answers.front()),
                                            choice.circle->letters.size());
    }
    choice.level->id = id + "-" + std::to_string(number);
    chapter.levels.push_back(std::move(*choice.level));
  }
  return chapter;
}

// Builds up to kCandidates levels from circles of one size and returns the least worn, or a Choice
// without a level when no circle fits.
LevelGenerator::Choice LevelGenerator::Choose(std::size_t letters, bool challenge, bool usedUp, int number,
                                              bool opening) {
  Deck& deck = decks_[letters];
  if (!deck.dealt) {
    deck.dealt = true;
    // One entry per answer word: a set of letters that several answers spell comes up as often as
    // they do, as it would in a draw of answer words, and so do the many rows such sets have.
    for (const std::u32string& circle : lexicon_.Circles(letters)) deck.order.push_back({circle, Sorted(circle)});
    random_.Shuffle(deck.order);
  }
  Choice best;
  std::size_t candidates = 0;
  // The first circle has the rows a circle drawn at random has; the others compete with the same
  // rows, so that choosing the least used answers changes neither the rows nor their curve.
  std::size_t rows = 0;
  // Starts where the last full search stopped and wraps around, looking at each circle at most
  // once.
  for (std::size_t step = 0; step < deck.order.size() && candidates < kCandidates; ++step) {
    Circle& circle = deck.order[(deck.next + step) % deck.order.size()];
    bool& fails = circle.fails[challenge][usedUp];
    // A failure is remembered by kind of level and by whether used-up answers were allowed, since
    // a circle that fails without them may work with them. For a chapter level it is lasting:
    // answer counts only grow, so the choice of answers never widens.
    if (usedLetterSets_.contains(circle.letterSet) || fails) continue;
    std::optional<wordCA> level = challenge ? ChallengeLevel(circle.letters, usedUp) : Level(circle.letters, usedUp);
    if (!level) {
      fails = true;
      continue;
    }
    // Not marked as a failure: a circle with too many rows for the first level can still serve a
    // later one.
    if (opening && !FitsOpening(number, circle.letters, *level)) continue;
    ++candidates;
    if (candidates == 1) rows = level->words.size();
    const double wear = Wear(*level);
    // If three candidates have 7, 6 and 7 rows and wear 2.0, 0.5 and 1.5, the third wins: the
    // second is out for its rows.
    if (level->words.size() == rows && (!best.level || wear < best.wear)) best = {std::move(level), &circle, wear};
    // Moves on past every circle looked at, the losing candidates included. When the deck runs out
    // before enough candidates are found, the starting point stays.
    if (candidates == kCandidates) deck.next = (deck.next + step + 1) % deck.order.size();
  }
  return best;
}

bool LevelGenerator::FitsOpening(int number, const std::u32string& circle, const wordCA& level) {
  if (number == 1) return level.words.size() <= kFirstLevelRows;
  if (number != kBookLevel) return true;
  // Built on first use, as only the book level of an opening chapter needs it. It searches the
  // whole dictionary, not just the words that may be answers.
  if (!dictionaryFinder_)
    dictionaryFinder_ = std::make_unique<SubWordFinder>(lexicon_.dictionary(), SubWordFinder::PersianAlphabet());
  std::set<std::string> extras;
  const std::set<std::string> answers = Folded(level.words);
  for (const std::string& word : dictionaryFinder_->Find(WordList::ToUtf8(circle)))
    if (!answers.contains(WordList::FoldAlef(word))) extras.insert(WordList::FoldAlef(word));
  return extras.size() >= kBookLevelExtraWords;
}

int LevelGenerator::MostLevelsOfAnAnswer() const {
  int most = 0;
  for (const auto& [word, levels] : answerLevels_) most = std::max(most, levels);
  return most;
}

int LevelGenerator::Uses(const std::string& word) const {
  const auto found = answerLevels_.find(WordList::FoldAlef(word));
  return found == answerLevels_.end() ? 0 : found->second;
}

// The mean number of levels the answers already stand in: counts of 0, 3 and 3 give 2.0.
double LevelGenerator::Wear(const wordCA& level) const {
  double uses = 0;
  for (const std::string& word : level.words) uses += Uses(word);
  return level.words.empty() ? 0 : uses / static_cast<double>(level.words.size());
}

// Puts one full-length word first, then fills up to kMaxAnswers with the least used of the rest.
// Returns nothing when no word uses the whole circle.
std::vector<std::string> LevelGenerator::PickAnswers(const std::u32string& circle, std::size_t shortest,
                                                     bool usedUp) {
  struct Word {
    std::string text;
    int uses;
  };
  std::vector<Word> full, others;
  std::set<std::string> seen;
  for (std::string& word : lexicon_.answerFinder().Find(WordList::ToUtf8(circle))) {
    const std::size_t letters = Letters(word);
    if (letters < shortest) continue;
    std::string folded = WordList::FoldAlef(word);
    // Looked up before folded is moved into the seen set below. Of several alef spellings of a
    // word, only the first found can be taken.
    const auto found = answerLevels_.find(folded);
    const int uses = found == answerLevels_.end() ? 0 : found->second;
    if (!seen.insert(std::move(folded)).second || (!usedUp && uses >= kMaxLevelsPerAnswer)) continue;
    (letters == circle.size() ? full : others).push_back({std::move(word), uses});
  }
  if (full.empty()) return {};
  const auto lessUsed = [](const Word& a, const Word& b) { return a.uses < b.uses; };
  random_.Shuffle(full);
  // The shuffle followed by a stable sort leaves words of equal use in random order: counts of 2,
  // 0, 1, 0 become 0, 0, 1, 2, with chance deciding which 0 leads.
  std::stable_sort(full.begin(), full.end(), lessUsed);
  std::vector<std::string> answers{std::move(full.front().text)};
  // The full-length words not chosen compete with the shorter ones on equal terms. The first is
  // skipped because its text has been moved out.
  others.insert(others.end(), std::make_move_iterator(full.begin() + 1), std::make_move_iterator(full.end()));
  random_.Shuffle(others);
  std::stable_sort(others.begin(), others.end(), lessUsed);
  for (std::size_t i = 0; i < others.size() && answers.size() < kMaxAnswers; ++i)
    answers.push_back(std::move(others[i].text));
  return answers;
}

std::optional<wordCA> LevelGenerator::Level(const std::u32string& circle, bool usedUp) {
  // Small circles spell too few longer words; two-letter answers keep them playable.
  std::vector<std::string> answers = PickAnswers(circle, circle.size() <= 4 ? 2 : 3, usedUp);
  if (answers.size() < kMinAnswers) return std::nullopt;
  OrderByLength(answers);
  wordCA level;
  // Shuffles a copy, as the circle itself belongs to the deck.
  std::u32string letters = circle;
  random_.Shuffle(letters);
  level.mainWordText = WordList::ToUtf8(letters);
  level.words = std::move(answers);
  return level;
}

std::optional<wordCA> LevelGenerator::ChallengeLevel(const std::u32string& circle, bool usedUp) {
  std::vector<std::string> answers = PickAnswers(circle, kChallengeStart, usedUp);
  // The letter missing in the first half: the one that leaves the most words to score.
  std::u32string firstHalf;
  std::size_t firstHalfWords = 0;
  // Leaves out one letter at a time and counts the answers the rest still spells. A tie keeps the
  // earlier position. The missing letter goes to the end: if "abcd" does best without "b",
  // firstHalf is "acdb".
  for (std::size_t i = 0; i < circle.size(); ++i) {
    std::u32string without = circle;
    without.erase(i, 1);
    const auto spelled = std::count_if(answers.begin(), answers.end(),
                                       [&](const std::string& word) { return WordList::Spells(without, word); });
    if (static_cast<std::size_t>(spelled) > firstHalfWords) {
      firstHalfWords = static_cast<std::size_t>(spelled);
      firstHalf = without + circle[i];
    }
  }
  const auto secondHalfWords = std::count_if(answers.begin(), answers.end(), [](const std::string& word) {
    return Letters(word) >= static_cast<std::size_t>(kChallengeEnd);
  });
  // Has to come before firstHalf is cut below: it is empty when no answer can be spelled with a
  // letter missing, and its size less one would wrap.
  if (firstHalfWords < kMinAnswers || static_cast<std::size_t>(secondHalfWords) < kMinAnswers) return std::nullopt;
  OrderByLength(answers);
  wordCA level;
  std::u32string shown = firstHalf.substr(0, firstHalf.size() - 1);
  // Only the letters of the first half are mixed; the added letter must stay last in mainWordText.
  random_.Shuffle(shown);
  level.mainWordText = WordList::ToUtf8(shown + firstHalf.back());
  level.startChallenge = kChallengeStart;
  level.endChallenge = kChallengeEnd;
  level.words = std::move(answers);

  // Special words pay by length up to eight letters; each must be one a half can take.
  std::vector<std::string> specials =
      ExtraWords(circle, level.words, kChallengeStart, std::min<std::size_t>(8, circle.size()));
  // Findable is given the level, so its letters, limits and answers have to be filled in by now.
  std::erase_if(specials, [&level](const std::string& word) { return !ChallengeHalves::Findable(level, word); });
  if (specials.size() < 2) return std::nullopt;
  random_.Shuffle(specials);
  // Keeps two to five words, or as many as there are: with three left and a draw of five, all
  // three stay. Sorting before this cut would always keep the shortest.
  specials.resize(std::min<std::size_t>(specials.size(), 2 + random_.Below(4)));
  OrderByLength(specials);
  level.hiddenWord = std::move(specials);
  return level;
}

std::vector<std::string> LevelGenerator::ExtraWords(const std::u32string& circle, const std::vector<std::string>& answers,
                                                    std::size_t shortest, std::size_t longest) const {
  // Starting from the folded answers keeps out every answer, also in another alef spelling.
  std::set<std::string> seen = Folded(answers);
  std::vector<std::string> extras;
  for (std::string& word : lexicon_.answerFinder().Find(WordList::ToUtf8(circle))) {
    const std::size_t letters = Letters(word);
    if (letters >= shortest && letters <= longest && seen.insert(WordList::FoldAlef(word)).second)
      extras.push_back(std::move(word));
    // Stops at the limit, so the words kept are the first suitable ones in the finder's order.
    if (extras.size() == kMaxHiddenWords) break;
  }
  return extras;
}
