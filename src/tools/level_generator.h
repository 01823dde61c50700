#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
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

  LevelGenerator(const ContentLexicon& lexicon, ContentRandom& random) : lexicon_(lexicon), random_(random) {}

  // `count` levels with circles of `minLetters` to `maxLetters` letters, ids "<id>-<level>". No circle
  // repeats within the chapter, and circles not drawn before come first. Nothing when the lexicon has
  // too few circles of those sizes.
  std::optional<chapterM> Chapter(const std::string& id, int count, std::size_t minLetters, std::size_t maxLetters);
  // The same for challenge levels: the circle's last letter is the one missing in the first half,
  // each half has at least kMinAnswers scoring words, and `hiddenWord` holds 2 to 5 special words.
  std::optional<chapterM> ChallengeChapter(const std::string& id, int count, std::size_t minLetters,
                                           std::size_t maxLetters);

 private:
  // Every circle of one size, in a shuffled order that is dealt through before any comes again.
  struct Deck {
    std::vector<std::u32string> order;
    std::size_t next = 0;
  };

  std::optional<chapterM> MakeChapter(const std::string& id, int count, std::size_t minLetters,
                                      std::size_t maxLetters, bool challenge);
  const std::u32string* Draw(std::size_t letters);
  // The answer words the circle spells, one per folded spelling, a full-length word first and the
  // rest in random order; at most kMaxAnswers.
  std::vector<std::string> PickAnswers(const std::u32string& circle, std::size_t shortest);
  std::optional<wordCA> Level(const std::u32string& circle);
  std::optional<wordCA> ChallengeLevel(const std::u32string& circle);
  // Dictionary words the circle spells that are no answer, at least `shortest` letters long.
  std::vector<std::string> ExtraWords(const std::u32string& circle, const std::vector<std::string>& answers,
                                      std::size_t shortest, std::size_t longest) const;

  const ContentLexicon& lexicon_;
  ContentRandom& random_;
  std::map<std::size_t, Deck> decks_;
};
