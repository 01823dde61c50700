/*
 * Builds the ring of letter buttons, turns a swipe or typed letters into a word, and draws the
 * line that joins the chosen letters. Each frame's input goes through UpdateCircleWordSelect,
 * which adds or takes back letters while the word is open and hands over to UnselectToCards when
 * it ends; that runs the word check and then clears the selection. The first circleSelectNumber
 * slots of circleWordSelect hold the chosen buttons in order, and mainWriteText grows and shrinks
 * with them. rearrangeCircleWord stays true while a builder coroutine runs and keeps input and a
 * new shuffle out until it finishes.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "level/circle_word_script.h"
#include "level/game_manager.h"
#include "level/text_material.h"
#include "level/transfer.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/line_renderer.h"
#include "core/program.h"
#include "platform/engine/random.h"
#include "platform/engine/templates.h"
#include "platform/engine/utf8.h"

namespace {

// The game's shuffle over the letters (not the bytes) of a text.
std::string ShuffleLetters(const std::string& text) {
  // Letters outside ASCII take several bytes in UTF-8, so shuffling the bytes would tear them
  // apart; decoding first moves whole code points.
  std::u32string letters = engine::utf8::Decode(text);
  Program::Shuffle(letters, engine::Random::Engine());
  return engine::utf8::Encode(letters);
}

void ShowLine(GameManager& gm) {
  if (gm.curvedLine) gm.curvedLine->SetActive(true);
}

void SelectLetter(GameManager& gm, CircleWordScript& letter) {
  // A full selection ignores further letters, so the index below stays inside the array.
  if (gm.circleSelectNumber >= static_cast<int>(gm.circleWordSelect.size())) return;
  gm.circleWordSelect[gm.circleSelectNumber++] = &letter;
  letter.SelectButtonAnimation();
  if (letter.lightRoot) letter.lightRoot->SetActive(true);
  letter.selectWord = true;
  gm.WriteWordUpdate(letter.GetWord());
}

// Needs at least one selected letter, which both callers check first.
void TakeLastLetterBack(GameManager& gm) {
  const int last = gm.circleSelectNumber - 1;
  if (CircleWordScript* letter = gm.circleWordSelect[last]) letter->UnselectButton(true);
  gm.DeleteWordUpdate();
  gm.circleWordSelect[last] = nullptr;
  // With k letters chosen, point k is the pointer's end of the line. After the removal that end
  // moves to k - 1, so point k is switched off here or it would stay in the drawn line.
  gm.CurveLineUpdate(gm.circleSelectNumber, {}, false);
  gm.circleSelectNumber = last;
}

// A letter the pointer has just entered: a new one joins the word, the one before the last takes
// the last one off, any other selected one is ignored.
void EnterLetter(GameManager& gm, CircleWordScript& letter) {
  const int k = gm.circleSelectNumber;
  if (!letter.selectWord) {
    SelectLetter(gm, letter);
    // Marks this visit to a letter as handled. It is cleared when the pointer is over no letter,
    // so the pointer has to leave one letter before the next can count.
    gm.circleSelectActive = true;
  } else if (k > 1 && gm.circleWordSelect[k - 2] == &letter) {
    TakeLastLetterBack(gm);
    gm.circleSelectActive = true;
  }
}

// Skips selected buttons, so a letter typed twice needs two buttons that carry it; with none left
// the typed letter is ignored.
CircleWordScript* FreeLetter(GameManager& gm, char32_t c) {
  for (CircleWordScript* letter : gm.circleWords)
    if (letter && letter->IsActiveAndEnabled() && !letter->selectWord &&
        engine::utf8::Decode(letter->GetWord()) == std::u32string(1, c))
      return letter;
  return nullptr;
}

// Typed letters, Backspace and Enter while the pointer is up; true while a typed word stays open.
bool KeyboardWordUpdate(GameManager& gm, const engine::Input& input) {
  for (char32_t c : engine::utf8::Decode(input.text()))
    if (CircleWordScript* letter = FreeLetter(gm, c)) {
      SelectLetter(gm, *letter);
      gm.startClickToWords = true;
      gm.typingWord = true;
      ShowLine(gm);
    }
  if (input.GetKeyDown(engine::Key::Backspace) && gm.typingWord && gm.circleSelectNumber > 0)
    TakeLastLetterBack(gm);
  // Closing the typed word makes this return false, and the caller then ends it through
  // UnselectToCards just like a lifted finger.
  if (input.GetKeyDown(engine::Key::Enter)) gm.typingWord = false;
  return gm.typingWord;
}

}  // namespace

engine::Routine GameManager::CircleWordBuilder() {
  // Set before the first wait so that no swipe starts on a half-built ring; each way out below has
  // to clear it again.
  rearrangeCircleWord = true;
  const bool challenge = GameCenter::challengeTimer;
  if (challenge) DestroyCircleWords();
  co_await engine::WaitSeconds{0.5f};
  if (openHiddenBookPanel && !challenge) co_await engine::WaitSeconds{1.f};
  const std::u32string letters = engine::utf8::Decode(
      challenge ? ChallengePlay::GetchallengeTimerWords(inPlay.mainWordText, challengePlay.roundTimerID)
                : inPlay.mainWordText);
  const int n = static_cast<int>(letters.size());
  if (n == 0 || !circleWordParent) {
    spdlog::error("letter circle: no letters or no circle to place them on");
    rearrangeCircleWord = false;
    co_return;
  }
  // The angle between neighbours: 6 letters stand 60 degrees apart and keep radius 120 and the
  // present scale; from 7 on the radius and scale are worked out below.
  const float a = 360.f / static_cast<float>(n);
  int radius = 120;
  if (a < 60) {
    int b = n < 12 ? 0 : 60;
    float c = 0.35f;
    if (n <= 9) {
      b = -25;
      c = 0.30f;
    }
    // For 7 letters a is about 51.4, so d is -9, the radius is -25 + 9 + 7 + 150 = 141 and the
    // scale about 0.81. For 12 letters d is -30, the radius 60 + 30 + 12 + 150 = 252 and the scale
    // 0.35 + (30 - 10) / 100 = 0.55.
    const int d = static_cast<int>(a) - 60;
    radius = b + std::abs(d) + n + 150;
    const float s = c + (a - static_cast<float>(std::max(b / 6, 0))) / 100.f;
    circleWordParent->localScale = {s, s};
  }
  // Only grows the list; the new null slots tell the loop to make a button, while existing buttons
  // are reused.
  if (static_cast<int>(circleWords.size()) < n) circleWords.resize(n, nullptr);
  for (int i = 0; i < n; ++i) {
    CircleWordScript* letter = circleWords[i];
    if (!letter) {
      engine::GameObject* made = engine::Templates::Instantiate(circleWordScript, *circleWordParent);
      letter = made ? made->GetComponent<CircleWordScript>() : nullptr;
      if (!letter) {
        spdlog::error("letter circle: template '{}' makes no letter", circleWordScript);
        break;
      }
    }
    letter->cardRotate = static_cast<float>(i) * a;
    letter->wordRadios = radius;
    letter->SetWord(engine::utf8::Encode(letters[i]));
    engine::GameObject& object = letter->gameObject();
    object.SetName(circleWordScript + "_" + std::to_string(i + 1));
    object.SetParent(circleWordParent);
    object.localScale = {1, 1};
    object.localPosition = {0, 0};
    object.SetActive(true);
    circleWords[i] = letter;
    co_await engine::WaitSeconds{0.175f};
  }
  co_await engine::WaitSeconds{0.5f};
  rearrangeCircleWord = false;
  // With the challenge tutorial on screen the message waits for its button.
  if (challenge && challengePlay.roundTimerID == 2 && cht_taturial_step <= 0) {
    challengePlay.ChallengeMessage("شروع نیمه اول");
    soundBoard.PlaySounds(soundBoard.GetAudioSource(), challengePlay.startChallengeAudio, false);
  }
}

// The text is taken by value because the coroutine still reads it after its waits.
engine::Routine GameManager::CircleWordBuilder_Fast(std::string fakeWordText) {
  const std::u32string letters = engine::utf8::Decode(fakeWordText);
  if (!circleWords.empty() && circleWords[0])
    soundBoard.PlaySounds(circleWords[0]->audioFx, soundBoard.rearrangeAudio, true);
  for (std::size_t i = 0; i < circleWords.size(); ++i) {
    if (CircleWordScript* letter = circleWords[i]) {
      letter->RefreshButton();
      // A challenge ring can have fewer buttons than the text has letters; the buttons take the
      // front ones and the rest are not shown.
      if (i < letters.size()) letter->SetWord(engine::utf8::Encode(letters[i]));
    }
    co_await engine::WaitSeconds{0.06f};
  }
  co_await engine::WaitSeconds{0.375f};
  rearrangeCircleWord = false;
}

void GameManager::RefreshCircleWords() {
  if (rearrangeCircleWord || completedLevelNow) return;
  // Set here and cleared by the coroutine, so another tap during the animation does nothing.
  rearrangeCircleWord = true;
  if (GameCenter::challengeTimer) {
    // The letters held back for the second half stay last, and the order is not kept.
    inPlay.mainWordText = ShuffleLetters(ChallengePlay::GetchallengeTimerWords(inPlay.mainWordText, 2)) +
                          ChallengePlay::GetchallengeTimerEndWords(inPlay.mainWordText, 2);
  } else {
    inPlay.mainWordText = ShuffleLetters(inPlay.mainWordText);
    GameCenter::SaveGame("stRand", inPlay.mainWordText);
  }
  StartCoroutine(CircleWordBuilder_Fast(inPlay.mainWordText));
}

void GameManager::UpdateCircleWordSelect() {
  if (openHiddenBookPanel || rearrangeCircleWord) return;
  engine::Engine& e = engine::Engine::current();
  const engine::Input& input = e.input();
  if (!input.GetPointer()) {
    // With the pointer up, a typed word keeps the selection open; otherwise a swipe that has just
    // ended is closed here.
    if (!KeyboardWordUpdate(*this, input)) UnselectToCards();
    return;
  }
  // A press takes over a typed word: its letters stay selected, and lifting the pointer ends it.
  typingWord = false;
  startClickToWords = true;
  const engine::Vec2 pointer = input.pointerPosition();
  engine::GameObject* hit = e.HitTestColliders(pointer, "Words");
  // A letter under a panel, a dialog or a button is not the one the player touches.
  if (hit && e.CoverAt(*hit, pointer)) hit = nullptr;
  if (hit) {
    if (!circleSelectActive) {
      // The collider sits on an object that refers to its letter through Transfer, so the button
      // is looked up by that link.
      const Transfer* link = hit->GetComponent<Transfer>();
      CircleWordScript* letter =
          link && link->trans_root ? link->trans_root->GetComponent<CircleWordScript>() : nullptr;
      if (letter) EnterLetter(*this, *letter);
    }
    ShowLine(*this);
  } else {
    circleSelectActive = false;
  }
  if (connsx) connsx->SetWorldPosition(pointer);
}

void GameManager::UpdateConnectWordEffect() {
  const int k = circleSelectNumber;
  if (k == 0) return;
  // Points 0 to k - 1 sit on the chosen letters and point k on the pointer: three letters use 0, 1
  // and 2, with the finger at 3.
  for (int i = 0; i < k; ++i)
    if (CircleWordScript* letter = circleWordSelect[i]; letter && letter->wRe)
      CurveLineUpdate(i, letter->wRe->WorldPosition(), true);
  // A typed word has no finger to follow.
  const bool followFinger = startClickToWords && !typingWord && connsx;
  CurveLineUpdate(k, followFinger ? connsx->WorldPosition() : engine::Vec2{}, followFinger);
  if (!lineRender) return;
  lineRender->Clear();
  for (const engine::GameObject* point : pointCurve)
    if (point->activeSelf()) lineRender->AddPoint(point->WorldPosition());
}

void GameManager::CurveLineUpdate(int id, engine::Vec2 main_pos, bool act) {
  // An id outside the list is ignored, so callers need not check how many points exist.
  if (id < 0 || id >= static_cast<int>(pointCurve.size())) return;
  engine::GameObject* point = pointCurve[id];
  point->SetWorldPosition(main_pos);
  point->SetActive(act);
}

void GameManager::CurvedRender() {
  if (!curvedLine) return;
  const std::size_t n = engine::utf8::Length(inPlay.mainWordText);
  // One point more than there are letters, for the pointer's end: 7 letters give 8 points. They
  // are appended, so a second call would add to the earlier ones.
  for (std::size_t i = 0; i <= n; ++i) {
    engine::GameObject& point = curvedLine->AddChild("wordrender_" + std::to_string(i + 1));
    point.SetActive(false);
    pointCurve.push_back(&point);
  }
}

void GameManager::WriteWordUpdate(const std::string& strTx) {
  mainWriteText += strTx;
  if (WriteWordText) WriteWordText->SetText(mainWriteText);
  if (WriteWordRoot) WriteWordRoot->SetActive(true);
}

void GameManager::DeleteWordUpdate() {
  if (WriteWordText) WriteWordText->SetColor(engine::Color::White());
  // Drops one whole letter rather than one byte, undoing one WriteWordUpdate of a single-letter
  // button.
  mainWriteText = engine::utf8::DropLast(mainWriteText);
  if (WriteWordText) WriteWordText->SetText(mainWriteText);
  if (WriteWordRoot) WriteWordRoot->SetActive(true);
}

void GameManager::WriteWordEmpty() {
  mainWriteText.clear();
  if (WriteWordText) WriteWordText->SetText("");
  if (WriteWordRoot) {
    if (auto* bubble = WriteWordRoot->GetComponent<TextMaterial>()) bubble->FitToText();
    WriteWordRoot->SetActive(false);
  }
}

void GameManager::UnselectToCards() {
  // Runs on each frame with the pointer up and no typed word, so this flag lets a word be checked
  // once.
  if (!startClickToWords) return;
  startClickToWords = false;
  typingWord = false;
  // The check must come before the clearing below, while the written word and the selected letters
  // are still in place.
  if (circleSelectNumber > 0 && checkSpelledWord) checkSpelledWord();

  WriteWordEmpty();
  circleSelectNumber = 0;
  circleSelectActive = false;
  for (CircleWordScript*& slot : circleWordSelect) {
    if (slot) slot->UnselectButton(false);
    slot = nullptr;
  }
  if (completedLevelNow)
    for (CircleWordScript* letter : circleWords)
      if (letter) letter->LeaveButton();
  for (engine::GameObject* point : pointCurve) point->SetActive(false);
  if (lineRender) lineRender->Clear();
  if (curvedLine) curvedLine->SetActive(false);
}

void GameManager::DestroyCircleWords() {
  for (CircleWordScript* letter : circleWords)
    if (letter) letter->gameObject().Destroy();
  // Emptying the list drops the pointers to the destroyed buttons and makes the next build create
  // new ones.
  circleWords.clear();
}
