#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/chapter_m.h"
#include "tools/content_lexicon.h"
#include "tools/content_random.h"

// Makes levels from a lexicon: a circle is the letters of an answer word, its answers are answer
// words it spells, its extra words the other dictionary words it spells.
class LevelGenerator {
 public:
  static constexpr std::size_t kMaxAnswers = 12;
  static constexpr std::size_t kMinAnswers = 3;
  // A level's own extra words are common words only, and a handful: every level start decrypts its
  // whole chapter, so the chapter files must stay small.
  static constexpr std::size_t kMaxHiddenWords = 40;
  // Shortest scoring words of a challenge's two halves.
  static constexpr int kChallengeStart = 3;
  static constexpr int kChallengeEnd = 4;

  // An answer word stands in at most this many levels of the chapters, unless the lexicon runs short.
  static constexpr int kMaxLevelsPerAnswer = 15;
  // Circles weighed against each other for one level.
  static constexpr std::size_t kCandidates = 12;

  // The first chapter teaches the game: level 1 (the swipe) keeps its rows to one column and has the
  // chapter's longest circle, level 3 (the word book arrives) leaves dictionary words for the book.
  static constexpr std::size_t kFirstLevelRows = 4;
  static constexpr int kBookLevel = 3;
  static constexpr std::size_t kBookLevelExtraWords = 5;

  LevelGenerator(const ContentLexicon& lexicon, ContentRandom& random);
  ~LevelGenerator();

  // `count` levels with circles of `minLetters` to `maxLetters` letters, ids "<id>-<level>". No circle
  // repeats the letters of any level this generator made before; of the circles drawn for a level the
  // one whose answers stood in the fewest levels wins. Nothing when the lexicon has too few circles of
  // those sizes.
  // `opening`: a first chapter (or a variant of one), whose levels keep the rules of the first levels.
  std::optional<chapterM> Chapter(const std::string& id, int count, std::size_t minLetters, std::size_t maxLetters,
                                  bool opening = false);
  // The same with the circle size of each level given, in level order.
  std::optional<chapterM> Chapter(const std::string& id, std::vector<std::size_t> letters, bool opening = false);
  // Circles of `letters` letters the lexicon has, one per set of letters.
  std::size_t CircleCount(std::size_t letters) const;
  // The same for challenge levels: the circle's last letter is the one missing in the first half,
  // each half has at least kMinAnswers scoring words, and `hiddenWord` holds 2 to 5 special words.
  // Challenges do not count towards an answer's levels.
  std::optional<chapterM> ChallengeChapter(const std::string& id, int count, std::size_t minLetters,
                                           std::size_t maxLetters);
  // The most levels of the chapters that one answer stands in so far.
  int MostLevelsOfAnAnswer() const;

 private:
  // Every circle of one size, one per answer word (anagrams share their set of letters), in a shuffled
  // order that the levels walk round.
  struct Circle {
    std::u32string letters;
    std::u32string letterSet;  // sorted
    // No level of that kind can be made of it: without used-up answers (which only grow), at all.
    bool fails[2][2] = {};  // [challenge][usedUp]
  };
  struct Deck {
    std::vector<Circle> order;
    std::size_t next = 0;
    bool dealt = false;
  };
  struct Choice {
    std::optional<wordCA> level;
    Circle* circle = nullptr;
    double wear = 0;
  };

  // A circle of letters[l] letters for level l, or another size of minLetters to maxLetters, or a
  // smaller one, where that size has run out.
  std::optional<chapterM> MakeChapter(const std::string& id, std::vector<std::size_t> letters,
                                      std::size_t minLetters, std::size_t maxLetters, bool challenge,
                                      bool opening = false);
  std::vector<std::size_t> DrawSizes(int count, std::size_t minLetters, std::size_t maxLetters);
  // Weighs up to kCandidates unused circles of `letters` letters; nothing when none gives a level.
  // `opening`: level `number` of a first chapter.
  Choice Choose(std::size_t letters, bool challenge, bool usedUp, int number, bool opening);
  bool FitsOpening(int number, const std::u32string& circle, const wordCA& level);
  // The answer words the circle spells, one per folded spelling, a full-length word first and the
  // rest the least used first, at most kMaxAnswers. Words used up (kMaxLevelsPerAnswer) come only when
  // `usedUp` allows.
  std::vector<std::string> PickAnswers(const std::u32string& circle, std::size_t shortest, bool usedUp);
  int Uses(const std::string& word) const;
  // How much the level's answers were used before: the mean of their levels so far.
  double Wear(const wordCA& level) const;
  std::optional<wordCA> Level(const std::u32string& circle, bool usedUp);
  std::optional<wordCA> ChallengeLevel(const std::u32string& circle, bool usedUp);
  // Dictionary words the circle spells that are no answer, at least `shortest` letters long.
  std::vector<std::string> ExtraWords(const std::u32string& circle, const std::vector<std::string>& answers,
                                      std::size_t shortest, std::size_t longest) const;

  const ContentLexicon& lexicon_;
  ContentRandom& random_;
  std::map<std::size_t, Deck> decks_;
  std::unique_ptr<SubWordFinder> dictionaryFinder_;  // made when an opening needs it
  std::unordered_map<std::string, int> answerLevels_;  // folded answer, levels of the chapters
  std::set<std::u32string> usedLetterSets_;            // sorted, of every level made so far
};
