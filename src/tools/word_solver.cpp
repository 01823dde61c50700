/*
 * Searches the dictionary for the words a main word's letters can spell, spread over frames by
 * coroutines. A typed word or a batch sets busy_ and runs StartFinding, which starts
 * FindValidWords beside itself and waits until result_valid holds a value. The result is then
 * copied into word_finder, from which the rows are made and SaveWords writes. A start while busy_
 * is set is dropped, not queued, because both kinds of search share these fields and the row list.
 */
#include "tools/word_solver.h"

#include <spdlog/spdlog.h>

#include "core/item_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_field.h"
#include "platform/engine/label.h"
#include "platform/engine/scroll_content.h"
#include "platform/engine/templates.h"
#include "platform/engine/utf8.h"
#include "tools/found_words_file.h"

namespace {
const std::string kCountText = "تعداد کلمات:  ";
}

void WordSolver::Start() { LoadDictionary(); }

// A search cut off here does not reach its own reset of busy_, and without this one later starts
// would be refused.
void WordSolver::OnDisable() { busy_ = false; }

void WordSolver::LoadDictionary() {
  dict = SubWordFinder::Load(dic_list, letters_list);
  // With no list loaded an empty finder takes its place, so a search still runs to its end and
  // counts 0 words.
  if (!dict) dict.emplace(std::vector<std::string>(), letters_list);
  spdlog::info("Dic Words: {}", dict->size());
}

void WordSolver::StartFindInput(const std::string& word_input) {
  if (engine::utf8::Length(word_input) <= 2) return;
  if (busy_) {
    spdlog::info("a search is running; '{}' waits for its end", word_input);
    return;
  }
  busy_ = true;
  StartCoroutine(FindTyped(word_input));
}

void WordSolver::StartFindAuto() {
  if (busy_) {
    spdlog::info("a search is running; the batch waits for its end");
    return;
  }
  // Read before busy_ is set, so a batch without a list leaves the screen free for the next
  // search.
  std::optional<std::vector<std::string>> words = BatchSearch::ReadList(batchList);
  if (!words) return;
  busy_ = true;
  StartCoroutine(FindAuto(std::move(*words)));
}

bool WordSolver::SaveWords(const std::string& main_word) {
  return FoundWordsFile::Save(word_finder, resultFolder, main_word.empty() ? f_word : main_word);
}

engine::Routine WordSolver::FindTyped(std::string main) {
  co_await StartFinding(std::move(main));
  busy_ = false;
}

engine::Routine WordSolver::FindAuto(std::vector<std::string> words) {
  for (const std::string& word : words) {
    text_input->SetText(word);
    co_await StartFinding(word);
    SaveWords(word);
    // StartFinding has just hidden the sign; showing it again keeps it up between the words of a
    // batch.
    loading->SetActive(true);
  }
  loading->SetActive(false);
  busy_ = false;
}

engine::Routine WordSolver::StartFinding(std::string main) {
  loading->SetActive(true);
  if (!dict) LoadDictionary();
  for (ItemScript* row : words_button) row->gameObject().Destroy();
  words_button.clear();
  word_len->SetText(kCountText + "--");
  // Must come before the new search starts: a value left from the last word would end the wait
  // below at once, with the old result.
  result_valid.reset();
  StartCoroutine(FindValidWords(main));
  f_word = main;
  const auto published = [this] { return result_valid.has_value(); };
  co_await engine::WaitUntil(published);

  const int count = static_cast<int>(result_valid->size());
  word_finder = wordFind{main, count, *result_valid};
  word_len->SetText(kCountText + std::to_string(count));
  spdlog::info("{}", word_len->text());
  ShowRows();
  for (const std::string& word : word_finder.words) spdlog::info("{}", word);
  spdlog::info("[COMPLETED FIND WORDS BY LETTERS]");
  loading->SetActive(false);
}

// One frame per accepted word keeps the screen drawing while a long list is scanned.
engine::Routine WordSolver::FindValidWords(std::string main) {
  const SubWordFinder::Letters letters = dict->Count(main);
  co_await engine::NextFrame{};
  std::vector<std::string> found;
  // With matches at 2 and 5 in a list of 6 words, FindNext is asked from 0, 3 and 6; an index that
  // is not below size() ends the loop.
  for (std::size_t i = dict->FindNext(letters, 0); i < dict->size(); i = dict->FindNext(letters, i + 1)) {
    found.emplace_back(dict->word(i));
    co_await engine::NextFrame{};
  }
  spdlog::info("[FINISHED!]");
  // Published in one step at the end, so the waiting routine does not meet a partial list.
  result_valid = std::move(found);
}

void WordSolver::ShowRows() {
  int number = 0;
  for (const std::string& word : word_finder.words) {
    engine::GameObject* row = engine::Templates::Instantiate(word_list, *list_parent);
    if (!row) break;
    row->SetName("Word_" + std::to_string(++number));
    row->localScale = {1, 1};
    row->localPosition = {0, 0};
    auto* item = row->GetComponent<ItemScript>();
    item->SetText(word);
    item->SetMainText(std::to_string(number) + ".");
    words_button.push_back(item);
  }
  // The height follows the number of words: 5 words give 600.
  list_parent->size.y = static_cast<float>(word_finder.words.size()) * kRowHeight;
  if (auto* scroll = list_parent->GetComponentInParent<engine::ScrollContent>()) scroll->SetNormalizedPosition(0);
}
