/*
 * Builds the tool screen in code and connects it to one WordSolver. The row template is registered
 * first, then the field, buttons, labels and list are made, and last the solver receives pointers
 * to those it works on. From then on input reaches the solver through the field's end-of-edit
 * callback and the three button listeners, while the solver writes its count, busy sign and rows
 * straight into the widgets made here.
 */
#include "tools/word_solver_screen.h"

#include <algorithm>
#include <string>

#include "core/item_script.h"
#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/button.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "platform/engine/scroll_content.h"
#include "platform/engine/templates.h"
#include "tools/word_solver.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color kInk = UiPalette::kInk;
constexpr Color kPaper = UiPalette::kPaper;
constexpr Color kRibbon = UiPalette::kRibbon;
constexpr Color kGold = UiPalette::kGold;

// One line of text: the tool's rows and labels never wrap.
engine::Label& Text(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                    float fontSize, Color color) {
  engine::Label& label = UiFactory::Text(parent, name, position, size, text, fontSize, color);
  label.style.wrap = false;
  return label;
}

engine::Image& Box(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color fill) {
  return UiFactory::Card(parent, name, position, size, fill);
}

engine::Button& TextButton(GameObject& parent, const std::string& name, Vec2 position, float width,
                           const std::string& text) {
  engine::Image& face = Box(parent, name, position, {width, 80}, kRibbon);
  Text(face.gameObject(), "Label", {0, -2}, face.gameObject().size, text, 28, Color::White());
  return face.gameObject().AddComponent<engine::Button>();
}

// Gives a row its two labels and hands them to the ItemScript, through which the solver fills in
// the word and its number. The labels start empty.
void BuildRow(GameObject& row) {
  row.size = {620, 110};
  engine::ShapeStyle style;
  style.fill = kPaper;
  style.radius = 24;
  row.AddComponent<engine::Image>().shape = style;
  auto& item = row.AddComponent<ItemScript>();
  // Positions are centres: the word spans -280 to 200 and the number 200 to 300, so the two meet
  // without overlapping inside the row's 620.
  item.textUI = &Text(row, "Text", {-40, -2}, {480, 100}, "", 44, kInk);
  item.mainTextUI = &Text(row, "Number", {250, -2}, {100, 100}, "", 34, kRibbon);
}

}  // namespace

WordSolver& WordSolverScreen::Build(engine::Scene& scene, const Files& files) {
  engine::Templates::Register(kRowTemplate, BuildRow);

  engine::GameObject& canvas = UiFactory::Canvas(scene);

  engine::Image& fieldBox = Box(canvas, "MainWord", {0, -540}, {600, 100}, kPaper);
  auto& field = fieldBox.gameObject().AddComponent<engine::InputField>();
  field.textLabel = &Text(fieldBox.gameObject(), "Text", {0, -2}, {560, 90}, "", 48, kInk);
  field.placeholder = &Text(fieldBox.gameObject(), "Placeholder", {0, -2}, {560, 90}, "کلمه‌ی اصلی", 40,
                            Color::Hex(0xA89BC0));

  // The three buttons span 80 to 300, -150 to 70 and -320 to -160, which leaves a gap of 10
  // between neighbours.
  engine::Button& search = TextButton(canvas, "Search", {190, -430}, 220, "جستجو");
  engine::Button& batch = TextButton(canvas, "SearchList", {-40, -430}, 220, "جستجوی فهرست");
  engine::Button& save = TextButton(canvas, "Save", {-240, -430}, 160, "ذخیره");

  engine::Label& count = Text(canvas, "WordCount", {0, -345}, {640, 60}, "", 36, Color::White());
  GameObject& loading = Text(canvas, "Loading", {0, -290}, {640, 50}, "در حال جستجو…", 30, kGold).gameObject();
  // Hidden until a search starts; StartFinding switches it on and off.
  loading.SetActive(false);

  engine::Image& view = Box(canvas, "Results", {0, 195}, {660, 850}, Color::Hex(0x2B1D6B));
  GameObject& list = view.gameObject().AddChild("List");
  // The height stays 0 until the solver sets it from the number of results.
  list.size = {620, 0};
  auto& grid = list.AddComponent<engine::GridLayout>();
  grid.cellSize = {620, 110};
  // 120 - 110 = 10 between rows, so a cell and its gap take exactly the kRowHeight by which the
  // solver computes the list's height. Changing the cell height here means changing this 110 too.
  grid.spacing = {0, WordSolver::kRowHeight - 110};
  grid.constraint = engine::GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 1;
  grid.childAlignment = engine::GridLayout::Alignment::UpperCenter;
  // Sits on the list's parent, where the solver looks for it when it resets the scroll position.
  view.gameObject().AddComponent<engine::ScrollContent>().content = &list;

  GameObject& host = scene.CreateObject("WordSolver");
  auto& solver = host.AddComponent<WordSolver>();
  solver.dic_list = files.dictionary;
  solver.batchList = files.batchList;
  solver.resultFolder = files.resultFolder;
  solver.text_input = &field;
  solver.word_len = &count;
  solver.word_list = kRowTemplate;
  solver.list_parent = &list;
  solver.loading = &loading;

  field.Focus(true);
  // The captures refer to the components themselves, not to locals of Build, so the callbacks stay
  // valid after Build returns for as long as those components live.
  field.onEndEdit = [&solver, &field](const std::string& text) {
    solver.StartFindInput(text);
    field.Focus(true);
  };
  search.AddListener([&solver, &field] { solver.StartFindInput(field.text()); });
  batch.AddListener([&solver] { solver.StartFindAuto(); });
  // The empty name makes SaveWords file the result under f_word, the word last searched.
  save.AddListener([&solver] { solver.SaveWords(""); });
  return solver;
}
