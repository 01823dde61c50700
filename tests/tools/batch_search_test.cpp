/*
 * Follows a batch search from the list file to the JSON records: ReadList picks the main words,
 * Run looks up each one with a loaded SubWordFinder, and one file per word lands in the results
 * folder. The second test covers a missing list and record names that would leave that folder.
 */
#include "tools/batch_search.h"

#include <gtest/gtest.h>

#include "tools/found_words_file.h"
#include "tools/sub_word_finder.h"
#include "tools_files.h"

namespace {

using BatchSearchFiles = ToolsFiles;

TEST_F(BatchSearchFiles, OneIndentedRecordPerMainWord) {
  const auto finder = SubWordFinder::Load(dictionary, SubWordFinder::PersianAlphabet());
  ASSERT_TRUE(finder);
  const auto words = BatchSearch::ReadList(batchList);
  ASSERT_TRUE(words);
  EXPECT_EQ(*words, (std::vector<std::string>{"زرافه", "کتاب"}));  // "اب" is too short

  // Run returns the number of main words it handled, here both.
  EXPECT_EQ(BatchSearch::Run(*finder, *words, results), 2);
  EXPECT_EQ(ReadText(results / "زرافه.json"),
            "{\n"
            "    \"mainWordText\": \"زرافه\",\n"
            "    \"totalFindWords\": 3,\n"
            "    \"words\": [\n"
            "        \"زر\",\n"
            "        \"فرا\",\n"
            "        \"هرز\"\n"
            "    ]\n"
            "}\n");
  EXPECT_NE(ReadText(results / "کتاب.json").find("\"totalFindWords\": 2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(results / "اب.json"));
}

TEST_F(BatchSearchFiles, NoListNoPathsOutsideTheFolder) {
  EXPECT_FALSE(BatchSearch::ReadList(folder / "missing.txt"));
  const wordFind record{"x", 0, {}};
  // The name becomes part of a file path, so a separator, ".." or an empty name must be refused
  // before anything is written.
  for (const char* bad : {"../escape", "a/b", "..", ""}) EXPECT_FALSE(FoundWordsFile::Save(record, results, bad)) << bad;
  EXPECT_FALSE(std::filesystem::exists(folder / "escape.json"));
}

}  // namespace
