#include "tools/level_generator.h"

#include <algorithm>
#include <set>

#include "tools/word_list.h"

namespace {

// Draws tried for one level before the chapter gives up.
constexpr int kDrawsPerLevel = 400;
// One level in this many carries a coin row.
constexpr std::size_t kCoinLevelOdds = 5;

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
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    const std::size_t la = Letters(a), lb = Letters(b);
    return la != lb ? la < lb : a < b;
  });
}

}  // namespace

std::optional<chapterM> LevelGenerator::Chapter(const std::string& id, int count, std::size_t minLetters,
                                                std::size_t maxLetters) {
  return MakeChapter(id, count, minLetters, maxLetters, false);
}

std::optional<chapterM> LevelGenerator::ChallengeChapter(const std::string& id, int count, std::size_t minLetters,
                                                         std::size_t maxLetters) {
  return MakeChapter(id, count, minLetters, maxLetters, true);
}

std::optional<chapterM> LevelGenerator::MakeChapter(const std::string& id, int count, std::size_t minLetters,
                                                    std::size_t maxLetters, bool challenge) {
  chapterM chapter;
  std::set<std::u32string> circlesOfChapter;
  for (int number = 1; number <= count; ++number) {
    const std::size_t letters = minLetters + random_.Below(maxLetters - minLetters + 1);
    std::optional<wordCA> level;
    for (int draw = 0; draw < kDrawsPerLevel && !level; ++draw) {
      const std::u32string* circle = Draw(letters);
      if (!circle) return std::nullopt;
      if (circlesOfChapter.contains(Sorted(*circle))) continue;
      level = challenge ? ChallengeLevel(*circle) : Level(*circle);
      if (level) circlesOfChapter.insert(Sorted(*circle));
    }
    if (!level) return std::nullopt;
    level->id = id + "-" + std::to_string(number);
    chapter.levels.push_back(std::move(*level));
  }
  return chapter;
}

const std::u32string* LevelGenerator::Draw(std::size_t letters) {
  Deck& deck = decks_[letters];
  if (deck.next == deck.order.size()) {
    deck.order = lexicon_.Circles(letters);
    if (deck.order.empty()) return nullptr;
    random_.Shuffle(deck.order);
    deck.next = 0;
  }
  return &deck.order[deck.next++];
}

std::vector<std::string> LevelGenerator::PickAnswers(const std::u32string& circle, std::size_t shortest) {
  std::vector<std::string> full, others;
  std::set<std::string> seen;
  for (std::string& word : lexicon_.answerFinder().Find(WordList::ToUtf8(circle))) {
    const std::size_t letters = Letters(word);
    if (letters < shortest || !seen.insert(WordList::FoldAlef(word)).second) continue;
    (letters == circle.size() ? full : others).push_back(std::move(word));
  }
  if (full.empty()) return {};
  std::vector<std::string> answers{full[random_.Below(full.size())]};
  for (std::string& word : full)
    if (word != answers.front()) others.push_back(std::move(word));
  random_.Shuffle(others);
  for (std::size_t i = 0; i < others.size() && answers.size() < kMaxAnswers; ++i) answers.push_back(others[i]);
  return answers;
}

std::optional<wordCA> LevelGenerator::Level(const std::u32string& circle) {
  // Small circles spell too few longer words; two-letter answers keep them playable.
  std::vector<std::string> answers = PickAnswers(circle, circle.size() <= 4 ? 2 : 3);
  if (answers.size() < kMinAnswers) return std::nullopt;
  OrderByLength(answers);
  wordCA level;
  std::u32string letters = circle;
  random_.Shuffle(letters);
  level.mainWordText = WordList::ToUtf8(letters);
  level.starsNumber = random_.Below(kCoinLevelOdds) == 0 ? 1 : 0;
  level.hiddenWord = ExtraWords(circle, answers, Letters(answers.front()), circle.size());
  level.words = std::move(answers);
  return level;
}

std::optional<wordCA> LevelGenerator::ChallengeLevel(const std::u32string& circle) {
  std::vector<std::string> answers = PickAnswers(circle, kChallengeStart);
  // The letter missing in the first half: the one that leaves the most words to score.
  std::u32string firstHalf;
  std::size_t firstHalfWords = 0;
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
  if (firstHalfWords < kMinAnswers || static_cast<std::size_t>(secondHalfWords) < kMinAnswers) return std::nullopt;
  // Special words pay by length up to eight letters.
  std::vector<std::string> specials = ExtraWords(circle, answers, kChallengeStart, std::min<std::size_t>(8, circle.size()));
  if (specials.size() < 2) return std::nullopt;
  random_.Shuffle(specials);
  specials.resize(std::min<std::size_t>(specials.size(), 2 + random_.Below(4)));
  OrderByLength(specials);
  OrderByLength(answers);

  wordCA level;
  std::u32string shown = firstHalf.substr(0, firstHalf.size() - 1);
  random_.Shuffle(shown);
  level.mainWordText = WordList::ToUtf8(shown + firstHalf.back());
  level.startChallenge = kChallengeStart;
  level.endChallenge = kChallengeEnd;
  level.words = std::move(answers);
  level.hiddenWord = std::move(specials);
  return level;
}

std::vector<std::string> LevelGenerator::ExtraWords(const std::u32string& circle, const std::vector<std::string>& answers,
                                                    std::size_t shortest, std::size_t longest) const {
  std::set<std::string> seen = Folded(answers);
  std::vector<std::string> extras;
  for (std::string& word : lexicon_.answerFinder().Find(WordList::ToUtf8(circle))) {
    const std::size_t letters = Letters(word);
    if (letters >= shortest && letters <= longest && seen.insert(WordList::FoldAlef(word)).second)
      extras.push_back(std::move(word));
    if (extras.size() == kMaxHiddenWords) break;
  }
  return extras;
}
