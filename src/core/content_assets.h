#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/ex_chapter_first.h"

// The content the game ships with. Fixed once loaded; the boot object owns the set of the run and
// makes it Current().
class ContentAssets {
 public:
  std::string allchapters;                     // level count per chapter: "20,25,30"
  std::string allchapters_split;               // the chapter summary, encrypted
  std::vector<std::string> chapters;           // Persian-mode chapter files, encrypted
  std::vector<std::string> englishChapter;     // non-Persian-mode chapter files, plain
  std::vector<ex_chapter_first> extraChapters;  // variants of chapters, plain
  std::vector<std::string> challenges;         // challenge files
  std::string allwords;                        // the extra-word list

  // Reads FOLDER/manifest.json: each key is a field name above, each value a path relative to the
  // folder (a list of paths for the lists, a list of lists for extraChapters). A missing or
  // unreadable file leaves its asset empty, with a log line; a path that is absolute or contains ".."
  // is refused the same way. A missing or bad manifest gives an empty set.
  static ContentAssets LoadFolder(const std::filesystem::path& folder);

  // The set of this run, or an empty one before any is set.
  static const ContentAssets& Current();
  // Not owned; must outlive its use. nullptr clears it.
  static void SetCurrent(const ContentAssets* assets);
};
