#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "tools/batch_search.h"
#include "tools/sub_word_finder.h"
#include "tools/word_find.h"

class ItemScript;

namespace engine {
class GameObject;
class InputField;
class Label;
}  // namespace engine

// The sub-word finder's tool screen: type a main word, see every dictionary word it spells.
class WordSolver : public engine::Component {
 public:
  std::string f_word = "زرافه";
  std::filesystem::path dic_list;
  std::u32string letters_list = SubWordFinder::PersianAlphabet();
  engine::InputField* text_input = nullptr;
  engine::Label* word_len = nullptr;
  std::string word_list;  // the result row's template
  engine::GameObject* list_parent = nullptr;
  engine::GameObject* loading = nullptr;
  std::vector<ItemScript*> words_button;
  std::optional<SubWordFinder> dict;
  wordFind word_finder;
  std::optional<std::vector<std::string>> result_valid;

  // Where the batch list and the result files are.
  std::filesystem::path batchList = BatchSearch::kListName;
  std::filesystem::path resultFolder = ".";

  static constexpr float kRowHeight = 120;

  void Start() override;
  void OnDisable() override;  // the routines stop with the object
  // Main words of 2 characters or fewer are not searched, nor anything while a search runs.
  void StartFindInput(const std::string& word_input);
  void StartFindAuto();
  // Saves word_finder as the result file of main_word (of f_word when main_word is empty).
  bool SaveWords(const std::string& main_word);
  bool busy() const { return busy_; }

 private:
  void LoadDictionary();
  engine::Routine FindTyped(std::string main);
  engine::Routine StartFinding(std::string main);
  engine::Routine FindValidWords(std::string main);
  engine::Routine FindAuto(std::vector<std::string> words);
  void ShowRows();

  bool busy_ = false;
};
