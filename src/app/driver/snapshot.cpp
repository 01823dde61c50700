#include "app/driver/snapshot.h"

#include "ads/game_ads.h"
#include "ads/game_banner.h"
#include "ads/native_banners.h"
#include "app/ads/ads_manager_view.h"
#include "board/circle_word_script.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/device.h"
#include "platform/engine/backend.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/label.h"
#include "platform/engine/toggle.h"
#include "platform/key_value_store.h"
#include "platform/notifications.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "platform/share.h"
#include "rewards/prize_wheel_script.h"
#include "screen/game_manager.h"
#include "startup/remote_settings.h"
#include "startup/services.h"

namespace {

// A control takes presses: an interactable button or toggle, enabled, on an active object.
bool Pressable(const engine::GameObject& o) {
  if (const auto* button = o.GetComponent<engine::Button>(); button && button->enabled() && button->interactable)
    return true;
  const auto* toggle = o.GetComponent<engine::Toggle>();
  return toggle && toggle->enabled() && toggle->interactable;
}

// The screen piece that holds an object: the child of a scene's top objects (such as a panel of the
// canvas) it is in, or the top object itself when it is drawn as one layer (a full-screen ad).
const engine::GameObject& ScreenPiece(const engine::GameObject& o) {
  const engine::GameObject* piece = &o;
  while (piece->parent() && piece->parent()->parent() && piece->parent()->parent()->parent()) piece = piece->parent();
  const engine::GameObject* top = piece->parent();
  if (top && top->parent() && top->GetComponent<engine::Graphic>()) return *top;
  return *piece;
}

bool SpansTheCanvas(const engine::Rect& box) {
  return box.x <= 0 && box.y <= 0 && box.x + box.w >= engine::kCanvasWidth && box.y + box.h >= engine::kCanvasHeight;
}

// Each active pressable control: its name, its box in canvas units, what takes a press on it instead (empty when the press reaches it; "off-screen" for a box that leaves the canvas), and whether
// that is another piece of the screen, a panel open over all of it, which holds the screen under it on
// purpose.
void CollectControls(engine::Engine& e, const engine::GameObject& o, nlohmann::json& out) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  if (Pressable(o)) {
    const engine::Rect box = o.WorldRect();
    const bool inside = box.x >= 0 && box.y >= 0 && box.x + box.w <= engine::kCanvasWidth &&
                        box.y + box.h <= engine::kCanvasHeight;
    const engine::GameObject* over = nullptr;
    // The centre, where the driver presses, and four points halfway to the corners: a control half
    // hidden is covered too.
    for (const engine::Vec2 at : {box.Center(), engine::Vec2{box.x + box.w / 4, box.y + box.h / 4},
                                  engine::Vec2{box.x + box.w * 3 / 4, box.y + box.h / 4},
                                  engine::Vec2{box.x + box.w / 4, box.y + box.h * 3 / 4},
                                  engine::Vec2{box.x + box.w * 3 / 4, box.y + box.h * 3 / 4}})
      if (inside && !over) over = e.CoverAt(o, at);
    out.push_back({{"name", o.name()},
                   {"rect", {box.x, box.y, box.w, box.h}},
                   {"coveredBy", !inside ? "off-screen" : over ? Snapshot::CoverName(*over) : ""},
                   {"behindPanel", over && &ScreenPiece(*over) != &ScreenPiece(o) &&
                                       SpansTheCanvas(ScreenPiece(*over).WorldRect())}});
  }
  for (auto& c : o.children()) CollectControls(e, *c, out);
}

// Lists names depth first, a parent before its children. An inactive or destroyed object ends the
// branch. An object without a name is left out but its children are visited, so the unnamed holder
// of ToastOverlay adds nothing itself and only a shown Toast appears. Equal names are repeated.
void CollectActive(const engine::GameObject& o, nlohmann::json& out) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  if (!o.name().empty()) out.push_back(o.name());
  for (auto& c : o.children()) CollectActive(*c, out);
}

// The alarm bubble's text while it is shown.
std::string AlarmText() {
  GameManager* gm = GameManager::Core;
  const ItemScript* alarm = gm ? gm->spelledWordCheck.alreadyWordAlarm : nullptr;
  if (!alarm || !alarm->gameObject().activeInHierarchy() || !alarm->textUI) return "";
  return alarm->textUI->text();
}

// Whether a native card of the screen shows an ad (or, offline, one of the maker's games).
bool NativeCardShown(const engine::Scene* scene) {
  if (!scene) return false;
  std::vector<NativeBanners*> cards;
  scene->root().GetComponentsInChildren(cards);
  // IsReady alone is not enough: the card's root must exist and be active together with its
  // parents.
  for (const NativeBanners* card : cards)
    if (card->IsReady && card->Native.Root && card->Native.Root->activeInHierarchy()) return true;
  return false;
}

// The promoted app of the screen's banner while it is shown.
std::string BannerShown(const engine::Scene* scene) {
  if (!scene) return {};
  std::vector<GameBanner*> banners;
  scene->root().GetComponentsInChildren(banners);
  for (const GameBanner* banner : banners)
    if (banner->Panels.Panel && banner->Panels.Panel->gameObject().activeInHierarchy()) return banner->Package;
  return {};
}

// The text the ad manager's debug overlay shows: empty without the overlay.
std::string DebugLog() {
  engine::GameObject* message =
      engine::Engine::current().scenes().persistent().root().FindInChildren(AdsManagerView::kMessage, false);
  const engine::Label* label = message ? message->GetComponent<engine::Label>() : nullptr;
  return label && message->activeInHierarchy() ? label->text() : "";
}

nlohmann::json Ads(const engine::Scene* scene) {
  const GameAds* ads = GameAds::Core;
  platform::KeyValueStore* store = platform::ServiceHub::Get().store;
  return {{"videoReady", ads && ads->VideoAccess()},
          {"videosToday", store ? store->GetInt("NumberOfVideoPlaysPerDay1", 0) : 0},
          {"videosWatched", ads ? ads->VideosWatched : 0},
          {"interstitials", ads ? ads->InterstitialsShown : 0},
          {"native", NativeCardShown(scene)},
          {"banner", BannerShown(scene)},
          {"debugLog", DebugLog()}};
}

// The hint discount offer: its panel on screen, the countdown's text, the discount in force.
nlohmann::json Offer() {
  const GameManager* gm = GameManager::Core;
  const ItemScript* panel = gm ? gm->hints.hintOffer : nullptr;
  const bool shown = panel && panel->gameObject().activeInHierarchy();
  const std::optional<storeT>& offer = RemoteSettings::offer_store;
  return {{"shown", shown},
          {"countdown", panel && panel->textUI ? panel->textUI->text() : ""},
          {"discount", offer && !offer->endTime ? offer->count : 0}};
}

bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

// The box of an object on screen, in canvas units from the top left; null while it is hidden.
nlohmann::json BoxShown(const engine::GameObject* o) {
  if (!o || !o->activeInHierarchy()) return nullptr;
  const engine::Rect box = o->WorldRect();
  return {box.x, box.y, box.w, box.h};
}

// The level screen's title (the level's number, or the challenge's name) and the coin counter beside it.
nlohmann::json TopBar() {
  const GameManager* gm = GameManager::Core;
  const engine::Label* title = gm ? gm->levelStartUp.levelNumberText : nullptr;
  return {{"title", Shown(title) ? title->text() : ""},
          {"titleRect", BoxShown(title ? &title->gameObject() : nullptr)},
          {"coinsRect", BoxShown(gm ? gm->coins.coinsMain : nullptr)}};
}

// The day's bonus: its panel or wheel on screen, the saved next moment, the bonuses taken and what the
// opened chest's coin says it paid.
nlohmann::json Daily() {
  const GameManager* gm = GameManager::Core;
  const bool open = gm && (Shown(gm->dailyBonus.dailyBonusPanel) || Shown(gm->dailyBonus.dailyPrizeWheel));
  const engine::Label* paid = gm && gm->dailyBonus.dailyBonusPanel ? gm->dailyBonus.dailyBonusPanel->textUI : nullptr;
  return {{"open", open},
          {"dtr", GameCenter::LoadGame("dtr", "")},
          {"dbc", GameCenter::LoadGame("dbc", 0)},
          {"paid", Shown(paid) ? paid->text() : ""}};
}

// The menu's challenge panel: on screen, and the day's number and points it shows.
nlohmann::json ChallengePanel() {
  const GameManager* gm = GameManager::Core;
  const ItemScript* panel = gm ? gm->challengeMenu.dailyChallenge_menu : nullptr;
  const bool open = panel && panel->gameObject().activeInHierarchy();
  const auto text = [](const engine::Label* label) { return label ? label->text() : std::string(); };
  return {{"open", open},
          {"day", open && panel->extraTextUI.size() > ChallengeMenu::kChallengeDayText
                      ? text(panel->extraTextUI[ChallengeMenu::kChallengeDayText])
                      : ""},
          {"points", open ? text(panel->textUI) : ""}};
}

// The prize wheel: its angle, whether it turns, the sector it last stopped on (-1 before), what that
// paid, and the text of each sector's label.
nlohmann::json Wheel() {
  const GameManager* gm = GameManager::Core;
  const PrizeWheelScript* wheel = gm ? gm->dailyBonus.dailyPrizeWheel : nullptr;
  nlohmann::json labels = nlohmann::json::array();
  if (!wheel) return {{"angle", 0}, {"spinning", false}, {"sector", -1}, {"coins", 0}, {"labels", labels}};
  for (const ItemScript* label : wheel->coinAxis) labels.push_back(label && label->textUI ? label->textUI->text() : "");
  return {{"angle", wheel->WheelAxisNumber},
          {"spinning", wheel->prizeWheelStart},
          {"sector", wheel->stoppedSector},
          {"coins", wheel->paidCoins},
          {"labels", labels}};
}

std::string CircleLetters() {
  std::string letters;
  if (GameManager* gm = GameManager::Core)
    for (const CircleWordScript* letter : gm->letterCircle.circleWords)
      if (letter) letters += letter->GetWord();
  return letters;
}
nlohmann::json Rows() {
  nlohmann::json rows = nlohmann::json::array();
  GameManager* gm = GameManager::Core;
  if (!gm) return rows;
  for (std::size_t i = 0; i < gm->answerGrid.allWordLines.size(); ++i) {
    const WordLineScript* line = gm->answerGrid.allWordLines[i];
    if (!line) continue;
    nlohmann::json shown = nlohmann::json::array();
    nlohmann::json gift = nlohmann::json::array();
    for (const WordWriteText* cell : line->totalWords) {
      shown.push_back(cell && cell->mainText && !cell->mainText->text().empty());
      gift.push_back(cell && cell->gift && !cell->displayWord);
    }
    const bool found = i < gm->inPlay.wordCompleted.size() && gm->inPlay.wordCompleted[i];
    // A replay keeps the count but pays nothing.
    const bool coin = line->coinsStarsNumber > 0 && !gm->inPlay.previousLevels;
    rows.push_back({{"word", line->mainWord}, {"found", found}, {"shown", shown}, {"gift", gift}, {"coin", coin}});
  }
  return rows;
}

// The special-word rows the screen holds (the menu's panel or the level's): the coins each pays, whether
// it is found, and the letters written into its cells.
nlohmann::json SpecialRows(const GameManager& gm) {
  nlohmann::json rows = nlohmann::json::array();
  for (const ItemScript* row : gm.bonusWordRows.sp_allWordLines) {
    if (!row) continue;
    std::string word;
    if (row->eventShow.size() > 1 && row->eventShow[1])
      for (const auto& cell : row->eventShow[1]->children())
        if (const auto* label = cell->GetComponent<engine::Label>()) word += label->text();
    rows.push_back({{"coins", row->textUI ? row->textUI->text() : ""},
                    {"found", !row->eventHidden.empty() && row->eventHidden[0] && row->eventHidden[0]->activeSelf()},
                    {"word", word}});
  }
  return rows;
}

// The daily challenge: the half, the score against the target, the clock's text, its result once the
// result panel has counted it ("won" or "lost"), and the special-word rows.
nlohmann::json Challenge() {
  const GameManager* gm = GameManager::Core;
  const bool playing = gm && gm->challengePlay.chal_time;
  const ItemScript* bar = gm ? gm->challengePlay.challengeWordsUI : nullptr;
  std::string result;
  if (playing && gm->challengePlay.challengeResultShown)
    result = gm->challengePlay.chal_time->timeout ? "lost" : "won";
  // The calendar's challenge of the day record the screen holds.
  const engine::Vec2 level = gm ? gm->challengeRecords.cht_getCurrentLevel() : engine::Vec2{};
  return {{"flag", GameCenter::challengeTimer},
          {"day", gm ? gm->challengeRecords.cht_getCurrentStoreDay() : 0},
          {"chapter", static_cast<int>(level.x)},
          {"level", static_cast<int>(level.y)},
          {"half", playing ? gm->challengePlay.roundTimerID - 1 : 0},
          {"score", gm ? gm->challengePlay.currentChallengeValue : 0},
          {"target", gm ? gm->challengePlay.maxChallengeValue : 0},
          {"clock", bar && bar->textUI && playing ? bar->textUI->text() : ""},
          {"finished", gm && gm->challengePlay.finishAllStepChallenge},
          {"result", result},
          {"specials", gm ? SpecialRows(*gm) : nlohmann::json::array()}};
}
}  // namespace

std::string Snapshot::CoverName(const engine::GameObject& cover) {
  const engine::GameObject& piece = ScreenPiece(cover);
  const std::string name = "'" + cover.name() + "'";
  return &piece == &cover ? name : name + " of '" + piece.name() + "'";
}

nlohmann::json Snapshot::Take() {
  nlohmann::json s;
  engine::Engine& e = engine::Engine::current();
  engine::Scene* scene = e.scenes().active();
  s["scene"] = scene ? scene->name() : "";
  s["coins"] = GameCenter::w_coins();
  s["letters"] = CircleLetters();
  s["spelled"] = GameManager::Core ? GameManager::Core->letterCircle.mainWriteText : "";
  s["alarm"] = AlarmText();
  s["fakeLevel"] = GameManager::Core ? GameManager::Core->inPlay.fakeLevel : 0;
  s["chapterNumber"] = GameManager::Core ? GameManager::Core->inPlay.chapterNumber : 0;
  s["levelNumber"] = GameManager::Core ? GameManager::Core->inPlay.levelNumber : 0;
  s["rows"] = Rows();
  s["topBar"] = TopBar();
  s["tutorial"] = GameManager::Core ? GameManager::Core->levelStartUp.OpenTutorial() : -1;
  s["hintPrice"] = GameManager::Core ? GameManager::Core->hints.hintCoins() : 0;
  s["offer"] = Offer();
  s["daily"] = Daily();
  s["challenge"] = Challenge();
  s["challengeMenu"] = ChallengePanel();
  s["wheel"] = Wheel();
  const osapp::Vector2 book = WordBook::hiddenWordLevel();
  s["book"] = {{"a", book.a}, {"b", book.b}, {"c", book.c}, {"reward", GameCenter::LoadGame("hwrew", 0) > 0}};

  nlohmann::json dialog = {{"open", MessageScript::openMessage}, {"id", ""}, {"title", ""}, {"text", ""}};
  if (MessageScript* m = MessageScript::Core; m && m->MainDialog && MessageScript::openMessage) {
    dialog["id"] = m->MainDialog->EventId;
    dialog["title"] = m->MainDialog->Title;
    dialog["text"] = m->MainDialog->text_box ? m->MainDialog->Text : m->MainDialog->NewText;
  }
  s["dialog"] = dialog;

  const GameServer::Services::LoadReport& load = GameServer::Services::lastLoad;
  s["config"] = {{"source", load.source},
                 {"file", load.file},
                 {"serverDate", load.serverDate},
                 {"hint_game", GameCenter::hint_org}};
  nlohmann::json links = nlohmann::json::array();
  if (platform::Device* device = platform::ServiceHub::Get().device)
    for (const std::string& link : device->OpenedLinks()) links.push_back(link);
  s["links"] = links;
  s["language"] = GameCenter::other_language ? "persian" : "other";
  s["ads"] = Ads(scene);
  nlohmann::json notifications = nlohmann::json::array();
  if (const platform::PendingNotificationList* pending = platform::ServiceHub::Get().pendingNotifications)
    for (const platform::PendingNotification& n : pending->PendingNotifications())
      notifications.push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}, {"due", platform::FormatIsoUtc(n.due)}});
  s["notifications"] = notifications;
  const platform::ShareSheet* share = platform::ServiceHub::Get().share;
  s["clipboard"] = share ? share->ClipboardText() : "";

  nlohmann::json active = nlohmann::json::array();
  if (scene) CollectActive(scene->root(), active);
  CollectActive(e.scenes().persistent().root(), active);
  s["active"] = active;
  nlohmann::json controls = nlohmann::json::array();
  if (scene) CollectControls(e, scene->root(), controls);
  CollectControls(e, e.scenes().persistent().root(), controls);
  s["controls"] = controls;

  nlohmann::json store = nlohmann::json::object();
  if (platform::KeyValueStore* kv = platform::ServiceHub::Get().store)
    for (auto& [key, value] : kv->Entries()) store[key] = value;
  s["store"] = store;
  return s;
}
