/*
 * Runs the word solver screen on a headless engine and checks what a user would see: rows, count
 * label, loading indicator and saved files. The fixture registers a scene whose builder hands back
 * the solver, then each test feeds input or starts a batch and ticks frames until the solver is
 * idle. The search is spread over frames, so nothing can be read as final before that.
 */
#include "tools/word_solver.h"

#include <gtest/gtest.h>

#include "core/item_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_field.h"
#include "platform/engine/label.h"
#include "platform/headless/headless_backend.h"
#include "tools/word_solver_screen.h"
#include "tools_files.h"

namespace {

class WordSolverScreenRun : public ToolsFiles {
 protected:
  // The scene must be registered before it is loaded, and solver stays null until the builder
  // callback has run.
  void SetUp() override {
    ToolsFiles::SetUp();
    engine.scenes().Register("WordSolver", [this](engine::Scene& scene) {
      solver = &WordSolverScreen::Build(scene, {dictionary, batchList, results});
    });
    engine.scenes().LoadScene(0);
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(1.f / 60);
  }

  // Both events are queued before the single tick, so the text and the Enter that submits it are
  // handled in the same frame.
  void Type(const std::string& text) {
    engine.Inject({engine::InputEvent::Kind::Text, {}, text});
    engine.Inject({engine::InputEvent::Kind::KeyDown, {}, "", engine::Key::Enter});
    Frames(1);
  }

  // Frames until the search ends; -1 when it does not within `limit`.
  int FramesUntilIdle(int limit = 1000) {
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (!solver->busy()) return n;
    }
    return -1;
  }

  // Pairs each row's object name with its number and word joined by a space, such as "1. زر". Rows
  // marked destroyed are skipped because they remain among the children until the frame ends.
  std::vector<std::pair<std::string, std::string>> Rows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& child : solver->list_parent->children()) {
      if (child->destroyed()) continue;
      const ItemScript* item = child->GetComponent<ItemScript>();
      rows.emplace_back(child->name(), item->mainTextUI->text() + " " + item->textUI->text());
    }
    return rows;
  }

  // Must stay above engine: members are built in declaration order and destroyed in reverse, so
  // the backend outlives the engine that refers to it.
  engine::HeadlessBackend backend;
  engine::Engine engine{backend};
  WordSolver* solver = nullptr;
};

TEST_F(WordSolverScreenRun, TypedWordGivesNumberedRowsAndTheCount) {
  Type("زرافه");
  ASSERT_TRUE(solver->busy());
  EXPECT_TRUE(solver->loading->activeSelf());
  EXPECT_EQ(solver->word_len->text(), "تعداد کلمات:  --");
  EXPECT_FALSE(solver->result_valid);

  // One frame before the scan, one after each of the three words found, and one in which the
  // screen sees the result.
  EXPECT_EQ(FramesUntilIdle(), 5);
  EXPECT_EQ(solver->word_len->text(), "تعداد کلمات:  3");
  EXPECT_FALSE(solver->loading->activeSelf());
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{
                        {"Word_1", "1. زر"}, {"Word_2", "2. فرا"}, {"Word_3", "3. هرز"}}));
  // The list grows by 120 per row, so three rows make 360.
  EXPECT_FLOAT_EQ(solver->list_parent->size.y, 3 * 120);
  EXPECT_EQ(solver->f_word, "زرافه");
  EXPECT_EQ(solver->word_finder.totalFindWords, 3);

  // The next search replaces the rows.
  solver->text_input->SetText("");
  Type("کتاب");
  ASSERT_GT(FramesUntilIdle(), 0);
  Frames(1);  // destroyed rows go at the end of a frame
  EXPECT_EQ(Rows(), (std::vector<std::pair<std::string, std::string>>{{"Word_1", "1. کتاب"}, {"Word_2", "2. تاب"}}));
}

TEST_F(WordSolverScreenRun, ShortWordIsNotSearched) {
  Type("زر");
  EXPECT_FALSE(solver->busy());
  EXPECT_TRUE(Rows().empty());
  // The label stays empty, without even the "--" placeholder, which shows that no search was
  // started.
  EXPECT_EQ(solver->word_len->text(), "");
}

TEST_F(WordSolverScreenRun, BatchSavesEveryWordOfTheList) {
  solver->StartFindAuto();
  ASSERT_GT(FramesUntilIdle(), 0);
  EXPECT_NE(ReadText(results / "زرافه.json").find("\"totalFindWords\": 3"), std::string::npos);
  EXPECT_NE(ReadText(results / "کتاب.json").find("\"totalFindWords\": 2"), std::string::npos);
  // The batch puts its words through the input field, which is left holding the last one.
  EXPECT_EQ(solver->text_input->text(), "کتاب");
  EXPECT_FALSE(solver->loading->activeSelf());

  // Saving again without a word uses the last one.
  std::filesystem::remove(results / "کتاب.json");
  EXPECT_TRUE(solver->SaveWords(""));
  EXPECT_TRUE(std::filesystem::exists(results / "کتاب.json"));
}

}  // namespace
