#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/word_ca.h"
#include "level/game_sounds.h"
#include "platform/engine/component.h"
#include "platform/engine/shape_painter.h"

namespace engine {
class SoundSource;
class Toggle;
class GameObject;
class Label;
class ParticleBurst;
class LineRenderer;
}
class ItemScript;
class CircleWordScript;
class WordLineScript;

// The level controller of the menu and level screens; one per scene, the current one is Core.
// Its state is grouped by concern below, and each method is defined in the folder of the subsystem
// it belongs to (level/, rewards/, assist/, ...).
class GameManager : public engine::Component {
 public:
  static inline GameManager* Core = nullptr;

  // --- screen (level/game_manager.cpp) ---
  bool mainMenu = true;

  // --- dialogs and the back key (level/dialog_responses.cpp, level/back_key.cpp) ---
  std::vector<engine::GameObject*> escapeList;
  bool escapeKey = false;
  bool openHiddenBookPanel = false;
  bool LockedWindows = false;

  void MessageRespond(const std::string& message_id, int respond_id);
  void EscapeManager();
  void ExitApplication();
  void CloseWindows(bool openBook);
  void CloseWindows();

  // --- level start-up (level/start_up.cpp) ---

  // --- word check (level/word_check.cpp) ---

  // --- completion and progression (level/completion.cpp) ---

  // --- chapter and level menu, screen changes (level/chapter_menu.cpp) ---

  // --- answer grid (level/grid.cpp) ---
  // The level being played. The level start-up fills these before the grid is built; the grid and
  // the word check read them.
  int chapterNumber = 1;
  int levelNumber = 1;
  int fakeLevel = 1;
  bool previousLevels = false;
  wordCA levelRecord;
  std::vector<bool> wordCompleted;

  std::vector<WordLineScript*> allWordLines;
  int allWordsNumber = 0;
  int maxLenNumber = 0;
  int minLenNumber = 0;
  int wordCounterCompleted = 0;
  // Rows found in this level, in the order found.
  std::vector<int> normalWordAdd;
  engine::GameObject* mainAnswerPanel = nullptr;
  // Object templates (engine::Templates) of a row and of a letter card; the level screen registers them.
  std::string mainRowLine;
  std::string mainWordRows;
  // Letter card size of the rows made from mainRowLine, chosen by SetupRows.
  engine::Vec2 rowLetterSize{60, 60};
  engine::ShapeStyle normalCard;
  engine::ShapeStyle starCard;

  void GenerateWordsInRows();
  // Fits the grid to `maxLines` answer words and a circle of `maxWord` letters.
  void SetupRows(int maxLines, int maxWord);
  // Reads this level's found rows into normalWordAdd, dropping a record left by another visit.
  void LoadNormalWordsFinding();
  // Marks the found rows in wordCompleted.
  void DisplayNormalFindingWords();

  // --- letter circle and swipe (level/letter_circle.cpp) ---
  // The level's letters in display order; the level start-up fills it.
  std::string mainWordText;
  std::vector<CircleWordScript*> circleWords;
  // The letter template (engine::Templates); it builds its copy inactive, the builder activates it.
  std::string circleWordScript = "CircleWord";
  engine::GameObject* circleWordParent = nullptr;  // the circle's centre; its scale sizes the circle
  std::array<CircleWordScript*, 20> circleWordSelect{};
  int circleSelectNumber = 0;
  bool circleSelectActive = false;  // the pointer rests on a letter already handled
  bool startClickToWords = false;
  bool rearrangeCircleWord = false;  // the circle is being built or relabelled: input waits
  // A word spelled on the keyboard is open: a pointer that is up does not end it, Enter does.
  bool typingWord = false;
  std::string mainWriteText;
  engine::GameObject* WriteWordRoot = nullptr;
  engine::Label* WriteWordText = nullptr;
  engine::GameObject* curvedLine = nullptr;
  engine::LineRenderer* lineRender = nullptr;
  std::vector<engine::GameObject*> pointCurve;
  engine::GameObject* connsx = nullptr;  // the loose end of the line, under the finger
  // Set by the level completion; read here to send the letters away.
  bool completedLevelNow = false;
  // The word check: judges mainWriteText when a swipe ends with letters selected, before the
  // selection is cleared. The word check (level/word_check.cpp) sets it.
  std::function<void()> checkSpelledWord;

  engine::Routine CircleWordBuilder();
  engine::Routine CircleWordBuilder_Fast(std::string fakeWordText);
  void RefreshCircleWords();
  void UpdateCircleWordSelect();
  void UpdateConnectWordEffect();
  void CurveLineUpdate(int id, engine::Vec2 main_pos, bool act);
  void CurvedRender();
  void WriteWordUpdate(const std::string& strTx);
  void DeleteWordUpdate();
  void WriteWordEmpty();
  void UnselectToCards();
  void DestroyCircleWords();


  // --- sound settings (level/sound_settings.cpp) ---
  engine::Toggle* soundSetting = nullptr;
  engine::Toggle* musicSetting = nullptr;
  engine::GameObject* musicManager = nullptr;
  // Short effects take turns on these.
  std::vector<engine::SoundSource*> autoSelectSource;
  engine::ClipRef chestButtonAudio = GameSounds::Tap();
  engine::ClipRef closeButtonSelectAudio = GameSounds::Tick();
  engine::ClipRef guessSelectAudio = GameSounds::Chime();
  engine::ClipRef skillSelectAudio = GameSounds::LastWord();
  engine::ClipRef victorySelectAudio = GameSounds::Fanfare();
  engine::ClipRef faliedSelectAudio = GameSounds::Buzz();
  engine::ClipRef rearrangeAudio = GameSounds::Shuffle();
  engine::ClipRef collectCoinsAudio = GameSounds::CoinDing();
  engine::ClipRef addCoinsAudio = GameSounds::CoinAdd();

  // Reads the two switches, shows them on the toggles and applies them; also gives the screen its
  // effect sources and finds or creates the music player.
  void LoadAudioStore();
  void SoundSettings(engine::Toggle& tSetting);
  void MusicSettings(engine::Toggle& tSetting);
  // Starts or stops the music and pauses the whole output while both switches are off; saves the
  // switches unless forced.
  void UpdateSettings(bool force);
  void PlaySounds(engine::SoundSource* aSource, const engine::ClipRef& aClip, bool pReset);
  // Leaves a source that is still playing alone.
  void PlayFullSounds(engine::SoundSource* aSource, const engine::ClipRef& aClip);
  void AudioPitch(engine::SoundSource* aSource, float pitch);
  void VolumeSounds(engine::SoundSource* aSource, float vol);
  // A source of autoSelectSource that is not playing, or null when all are busy.
  engine::SoundSource* GetAudioSource();

  // --- coins and reward flights (rewards/coins.cpp) ---
  // Flight start offsets are in world units; the badge flies 70 of them a second.
  static constexpr float worldUnit = 100;
  engine::Label* coinsNumberText = nullptr;
  engine::GameObject* coinsMain = nullptr;
  ItemScript* coinsFake = nullptr;
  ItemScript* addCoinsEffect = nullptr;
  engine::ParticleBurst* coinsNumberEffect = nullptr;
  bool pauseToAddCoins = false;
  // Credited coins whose flight has not finished counting: the counter does not show them yet.
  int coinsOnTheWay = 0;

  void CoinsUpdate();
  // Credits at once; the display waits for a flight already running. Start it on this object.
  engine::Routine AddCoins(int aCoins, engine::Vec2 newVec, engine::Vec2 iconScale, bool addFake);
  engine::Routine SetRewardPanel(int coins, std::string title, std::string text, int scale);
  void RewardGameUpdate(int reward, const std::string& title, const std::string& text,
                        const std::string& event_name);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
