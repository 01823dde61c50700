// The game killed with SIGKILL at random moments while it plays, round after round over the same data
// folder: after every kill the next start must load a consistent game, and every coin spent or paid
// must match a hint, a coin row or a daily bonus saved. What a killed run did before the kill does not
// matter; only what the store holds afterwards is checked. The runs play the level's words, take hints
// and find extra words for the word book; now and then a round opens the daily bonus's chest instead,
// against a loopback server whose Date moves on a day after each bonus paid, or collects the word
// book's reward. CI runs it short;
// scripts/soak runs it at scale (NISO_SOAK_RUNS rounds over NISO_SOAK_FOLDERS folders) and prints
// every inconsistency.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content_words.h"
#include "app/assist/hint_buttons_view.h"
#include "app/assist/word_book_view.h"
#include "app/challenge/challenge_button_view.h"
#include "app/challenge/challenge_panel_view.h"
#include "app/challenge/challenge_play_view.h"
#include "app/challenge/challenge_tutorial_view.h"
#include "app/level/completed_panel_view.h"
#include "app/level/rating_panel_view.h"
#include "app/level/tutorial_panel_view.h"
#include "app/core/message_panel_view.h"
#include "app/rewards/daily_bonus_view.h"
#include "app/rewards/prize_wheel_view.h"
#include "support/dated_config_server.h"
#include "support/store_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr double kLookLimit = 60;

// A whole number from the environment, or `fallback`.
int Setting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

std::size_t LetterCount(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool Active(const json& snap, const std::string& name) {
  for (const auto& n : snap["active"])
    if (n == name) return true;
  return false;
}

json Load(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

struct Outcome {
  bool killed = false;
  int status = -1;  // exit status when the run ended by itself
  double seconds = 0;
};

// Runs the program with `script` and `flags`, standard output and error in `log`. The run is killed
// `killAfter` seconds after its log first holds `anchor` (after its start when `anchor` is empty) when
// it is still going then; its seconds are counted from the same moment.
Outcome RunNiso(const fs::path& data, const fs::path& scriptFile, const std::string& script,
                const std::vector<std::string>& flags, unsigned seed, const fs::path& log, double killAfter,
                const std::string& anchor = {}) {
  std::ofstream(scriptFile) << script;
  std::vector<std::string> args = {NISO_BINARY,  "--headless",         "--country", "ir",
                                   "--seed",     std::to_string(seed), "--script",  scriptFile.string(),
                                   "--data-dir", data.string()};
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, NISO_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Outcome outcome;
  if (spawned != 0) return outcome;

  const auto after = [](double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  };
  Clock::time_point started = Clock::now();
  std::optional<Clock::time_point> killAt;
  if (anchor.empty()) killAt = after(killAfter);
  std::ifstream logText;
  std::string unread;
  int raw = 0;
  while (waitpid(pid, &raw, WNOHANG) == 0) {
    if (!killAt) {
      if (!logText.is_open()) logText.open(log, std::ios::binary);
      logText.clear();
      for (char c; logText.get(c);) unread += c;
      if (unread.find(anchor) != std::string::npos) {
        started = Clock::now();
        killAt = after(killAfter);
      } else if (unread.size() > anchor.size()) {
        unread.erase(0, unread.size() - anchor.size());
      }
    }
    if (killAt && Clock::now() >= *killAt) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
      // A run that exited between the poll and the kill still ended by itself.
      outcome.killed = WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  outcome.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  if (WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
  return outcome;
}

std::string Tail(const fs::path& log) {
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.size() > 1500 ? all.substr(all.size() - 1500) : all;
}

// Up to `most` words of the extra-word list that the circle spells and that are no answer of the level.
std::vector<std::string> ExtraWords(const std::vector<std::string>& dictionary, const json& snap, std::size_t most) {
  std::set<std::string> answers;
  for (const json& row : snap["rows"]) answers.insert(niso_test::FoldAlef(row["word"]));
  std::vector<std::string> found;
  for (const std::string& word : dictionary) {
    if (found.size() >= most) break;
    if (LetterCount(word) < 3 || answers.count(word) || word.find("آ") != std::string::npos) continue;
    if (niso_test::Spells(snap["letters"], word)) found.push_back(word);
  }
  return found;
}

// The words of a saved list, without the empty ones.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The progress record as the game keeps it; an install that never solved a level has none yet.
struct Record {
  int lastCh = 1, lastLv = 1, curCh = 1, curLv = 1, allLv = 1, lalv = 1;
};

// Reads the record and checks it against the content: both levels it names exist, the level to play
// is not past the frontier, and its running levels are the ones the chapter sizes give (this test
// never replays a level, so the level to play is the frontier and the highest level reached).
std::string ReadRecord(const json& snap, const std::vector<int>& sizes, Record& r) {
  const json& store = snap["store"];
  if (!store.contains("gjs")) {
    r = Record{};
    return {};
  }
  const json j = json::parse(store["gjs"].get<std::string>(), nullptr, false);
  if (!j.is_object()) return "the progress record is not JSON: " + store["gjs"].dump();
  for (const char* field : {"lastCh", "lastLv", "curCh", "curLv", "allLv", "lalv"})
    if (!j.contains(field) || !j[field].is_number_integer()) return std::string("the progress record has no ") + field;
  r = {j["lastCh"], j["lastLv"], j["curCh"], j["curLv"], j["allLv"], j["lalv"]};
  const auto inContent = [&](int ch, int lv) {
    return ch >= 1 && ch <= static_cast<int>(sizes.size()) && lv >= 1 && lv <= sizes[ch - 1];
  };
  const auto running = [&](int ch, int lv) { return std::accumulate(sizes.begin(), sizes.begin() + (ch - 1), 0) + lv; };
  const std::string text = " in " + j.dump();
  if (!inContent(r.curCh, r.curLv)) return "the level to play is not in the content" + text;
  if (!inContent(r.lastCh, r.lastLv)) return "the frontier is not in the content" + text;
  if (std::pair(r.curCh, r.curLv) > std::pair(r.lastCh, r.lastLv))
    return "the level to play is past the frontier" + text;
  if (r.allLv != running(r.curCh, r.curLv)) return "allLv is not the running level of curCh/curLv" + text;
  if (r.lalv != running(r.lastCh, r.lastLv)) return "lalv is not the running level of the frontier" + text;
  return {};
}

// A progress record at running level `running`, every tutorial of the levels seen with it.
json PlantedRecord(const std::vector<int>& sizes, int running) {
  int ch = 1, lv = running;
  while (ch < static_cast<int>(sizes.size()) && lv > sizes[ch - 1]) lv -= sizes[ch++ - 1];
  return {{"lastCh", ch}, {"lastLv", lv}, {"curCh", ch}, {"curLv", lv}, {"allLv", running}, {"lalv", running}};
}

// What the store says of one level while it is played: its hints and its coins are accounted for.
// The price can change within a level: a round against the server's later day ends the hint offer.
struct LevelBook {
  int fakeLevel = 0;
  int coinsAtStart = 0;
  // The hint price of the last look at the level, the price of the hints saved after it: only the
  // runs that follow that look, or a hint round at the same price, take hints.
  int price = 0;
  int hints = 0;      // saved hints accounted for
  int hintCoins = 0;  // what they cost
};

// How long after its start (or its anchor) a run is killed: anywhere in a run and a little past it, so
// that some runs end and the game moves on. A slow machine may need longer than the window for a run
// to end: it widens by a tenth with each kill until one does.
struct KillWindow {
  double seconds = 0.6;
  double Draw(std::mt19937& random) const { return std::uniform_real_distribution<double>(0, seconds)(random); }
  void After(const Outcome& o) {
    if (o.killed)
      seconds *= 1.1;
    else if (o.status == 0)
      seconds = 1.25 * o.seconds;
  }
};

struct Chain {
  int number = 0;
  fs::path dir;
  std::mt19937 random;
  std::unique_ptr<niso_test::DatedConfigServer> server;  // the host of the rounds that need a server day
  std::vector<std::string> faults;
  int kills = 0;
  int finished = 0;
  int coinRows = 0;
  int coinsAtStart = -1;
  int coins = -1;
  int hints = 0;       // hints seen saved
  int extraWords = 0;  // extra words seen counted in the book
  int bonuses = 0;     // daily bonuses seen paid
  int challengeEntries = 0;        // challenge entries seen paid
  int bookRewards = 0;             // word book rewards seen collected
  std::string challengePlay;       // the swipes that win the day's challenge
  std::int64_t challengeDay = -1;  // the day, in days since 1970, they were learnt on
  std::vector<int> flowRounds;  // rounds of each paying flow
  int killedAfterPaying = 0;    // runs of a paying flow killed once their bonus or milestones were paid
  Record record;
  LevelBook level;  // the level the level rounds account for

  fs::path Data() const { return dir / "data"; }
  fs::path Script() const { return dir / "script.txt"; }
  fs::path Log() const { return dir / "log.txt"; }
  fs::path LookFile() const { return dir / "look.json"; }

  void Fault(int round, const std::string& what) {
    faults.push_back("folder " + std::to_string(number) + ", round " + std::to_string(round) + ": " + what);
  }
  // A start that is never killed: `text` ends with a dump into LookFile().
  bool Look(int round, const std::string& text, json& snap, const std::vector<std::string>& flags = {}) {
    fs::remove(LookFile());
    const Outcome o = RunNiso(Data(), Script(), text, flags, random(), Log(), kLookLimit);
    snap = Load(LookFile());
    if (o.status == 0 && snap.is_object()) return true;
    Fault(round, "the game does not start into a level after the last kill:\n" + Tail(Log()));
    return false;
  }
  // A run of `text` killed at a moment drawn from `window`, counted from the log line `anchor` when
  // one is given: a run's paying part may come after seconds of waiting for a server.
  Outcome Play(const std::string& text, KillWindow& window, const std::vector<std::string>& flags = {},
               const std::string& anchor = {}) {
    const double killAfter = window.Draw(random);
    const Outcome o = RunNiso(Data(), Script(), text, flags, random(), Log(), killAfter, anchor);
    window.After(o);
    ++(o.killed ? kills : finished);
    return o;
  }
};


constexpr std::int64_t kDay = 24 * 3600;
// 2030-03-10 23:00 UTC, the server's day of a folder's first bonus; a fixed one, so that a seed
// replays the same rounds.
constexpr std::int64_t kFirstServerDay = 1899414000;

// The daily bonus, once the player is far enough for it: the menu's chest, or the level screen's prize
// wheel when the server answers only after the level opened, taken in a run killed at a random moment,
// against the folder's server on a day past the last bonus. The coins and the day's mark land together
// or not at all: paid once and not offered again that day, or nothing paid and still offered.
bool DailyBonusOpen(const Record& r) { return r.lastCh > 2 || r.allLv >= 8; }

struct BonusPlay {
  std::string script;
  std::chrono::milliseconds answerDelay;  // of the server, while the script runs
  int least, most;                        // coins a bonus pays
};

int BonusRound(Chain& chain, int round, KillWindow& window, const BonusPlay& bonus) {
  const std::vector<std::string> online = {"--host", chain.server->Url()};
  const std::string look = "wait 4\ndump " + chain.LookFile().string() + "\n";
  json before, after;
  if (!chain.Look(round, look, before, online)) return 0;
  const json& was = before["daily"];
  if (!was["open"].get<bool>()) {
    chain.Fault(round, "no daily bonus on the server day " + niso_test::IsoUtc(chain.server->date) + ": " + was.dump());
    return 0;
  }
  chain.server->answerDelay = bonus.answerDelay;
  // Counted from the bonus's showing: the wheel's server answers seconds after the start.
  const Outcome o = chain.Play(bonus.script, window, online, "[DailyBonus] due");
  chain.server->answerDelay = std::chrono::milliseconds{0};
  if (!o.killed && o.status != 0) chain.Fault(round, "the run that takes the bonus failed:\n" + Tail(chain.Log()));
  if (!chain.Look(round, look, after, online)) return 0;
  const json& is = after["daily"];
  const int paid = after["coins"].get<int>() - before["coins"].get<int>();
  const int taken = is["dbc"].get<int>() - was["dbc"].get<int>();
  const std::string seen = " (" + was.dump() + " -> " + is.dump() + ", " + std::to_string(paid) + " coins)";
  if (taken == 1) {
    if (paid < bonus.least || paid > bonus.most)
      chain.Fault(round, "a daily bonus paid outside " + std::to_string(bonus.least) + ".." +
                             std::to_string(bonus.most) + seen);
    if (is["dtr"] != niso_test::IsoUtc(chain.server->date + kDay))
      chain.Fault(round, "the next bonus is not due a server day later" + seen);
    if (is["open"].get<bool>()) chain.Fault(round, "the daily bonus is offered again on the day it was paid" + seen);
    chain.server->date += kDay;
    ++chain.bonuses;
    if (o.killed) ++chain.killedAfterPaying;
  } else if (taken == 0) {
    if (paid != 0) chain.Fault(round, "coins changed with no daily bonus taken" + seen);
    if (is["dtr"] != was["dtr"]) chain.Fault(round, "the bonus's next day moved with no bonus taken" + seen);
    if (!is["open"].get<bool>()) chain.Fault(round, "a daily bonus not taken is no longer offered" + seen);
    if (!o.killed && o.status == 0) chain.Fault(round, "a bonus taken in a run that ended paid nothing" + seen);
  } else {
    chain.Fault(round, "the count of bonuses taken moved by " + std::to_string(taken) + seen);
  }
  chain.coins = after["coins"];
  return paid;
}

int DailyBonusRound(Chain& chain, int round, KillWindow& window) {
  const std::string chest =
      DailyBonusView::kChest + std::to_string(std::uniform_int_distribution<int>(0, DailyBonusView::kChests - 1)(chain.random));
  return BonusRound(chain, round, window,
                    {"until " + chest + " 15\ntap " + chest + "\nwait 4\n", std::chrono::milliseconds{0}, 15, 99});
}

// The server answers well after the level opens, so that the bonus waits there as the wheel.
int PrizeWheelRound(Chain& chain, int round, KillWindow& window) {
  const std::string start = PrizeWheelView::kStart;
  return BonusRound(chain, round, window,
                    {"wait 2.2\ntap PlayButton\nuntil " + start + " 15\ntap " + start + "\nuntil " +
                         MessagePanelView::kOk + " 15\nwait 1\n",
                     std::chrono::milliseconds{5000}, 1, 220});
}

// The flows that pay outside a level's play. Each round draws one now and then among those the
// folder's progress opens; a round of it returns the coins it paid, which the level's account then
// holds. The prize wheel and the challenge join here.
struct PayingFlow {
  const char* name;
  bool (*open)(const Record&);
  int (*round)(Chain&, int round, KillWindow&);
};

// The daily challenge, past running level 32: entered from the menu (through its first-time tutorial
// and the entry's dialog on the first visit), the words the circle spells swiped, the result waited
// for, the run killed at a random moment. Every coin that moved is an entry fee counted in "ch_tag"'s
// re_coins or a milestone counted in its reward; the ordinary level's records are left as they were.
bool ChallengeOpen(const Record& r) { return r.allLv > 32 || r.lastCh > 5; }

// The saved keys of the ordinary level's progress: the record, the found rows, the hint histories and
// the gift letters.
json OrdinaryKeys(const json& store) {
  json kept = json::object();
  for (const auto& [key, value] : store.items())
    if (key == "gjs" || key.rfind("fnw", 0) == 0 || key.rfind("gwn", 0) == 0 || key.rfind("dis_lv", 0) == 0)
      kept[key] = value;
  return kept;
}

json ChallengeTag(const json& store) {
  if (!store.contains("ch_tag")) return json::object();
  return json::parse(store["ch_tag"].get<std::string>(), nullptr, false);
}

// The menu's way into the day's challenge; the first visit goes through the tutorial and the entry's
// dialog.
std::string EnterChallenge(bool firstVisit) {
  std::string lines = "wait 3\n";
  if (firstVisit)
    lines += std::string("until ") + ChallengeTutorialView::kStart + " 5\ntap " + ChallengeTutorialView::kStart +
             "\nwait 1.5\n";
  lines += std::string("until ") + ChallengeButtonView::kButton + " 5\ntap " + ChallengeButtonView::kButton +
           "\nwait 0.5\ntap " + ChallengePanelView::kStart + "\nwait 0.5\n";
  if (firstVisit) lines += "answer ok\n";
  return lines + "wait 3\n";
}

// Swipes of the words of `words` that `circle` spells, at least `minLength` letters long, until their
// points reach `target`; empty when they do not.
std::string SwipesTo(const std::vector<std::string>& words, const std::string& circle, std::size_t minLength,
                     int target) {
  std::string lines;
  int points = 0;
  for (const std::string& word : words) {
    if (points >= target) break;
    if (LetterCount(word) < minLength || !niso_test::Spells(circle, word)) continue;
    lines += "swipe " + word + "\nwait 0.4\n";
    points += niso_test::ChallengePoints(word);
  }
  return points >= target ? lines : std::string();
}

int ChallengeRound(Chain& chain, int round, KillWindow& window) {
  constexpr int kFee = 30;
  const std::string look = "wait 3\ndump " + chain.LookFile().string() + "\n";
  json before, after;
  if (!chain.Look(round, look, before)) return 0;
  // The challenge is entered from the menu, and a refused entry plays nothing.
  if (before["scene"] != "Menu" || before["coins"].get<int>() < 3 * kFee) return 0;
  const bool firstVisit = !before["store"].contains("cht_name");
  // The day's play is learnt once a day, by runs that enter and are not killed: the first half's
  // words to its target, then the second half's with the held letter.
  const std::int64_t today = std::time(nullptr) / kDay;
  if (chain.challengePlay.empty() || chain.challengeDay != today) {
    chain.challengePlay.clear();
    const std::string dump = "dump " + chain.LookFile().string() + "\n";
    json first, second;
    if (!chain.Look(round, EnterChallenge(firstVisit) + dump, first)) return 0;
    std::vector<std::string> words;
    for (const json& row : first["rows"]) words.push_back(row["word"]);
    const std::string firstHalf = SwipesTo(words, first["letters"], 3, first["challenge"]["target"]);
    if (first["challenge"]["flag"] != true || firstHalf.empty()) {
      chain.Fault(round, "the challenge entered has no first half its words can reach: " + first["challenge"].dump());
      return 0;
    }
    const std::string half = std::string("until ") + ChallengePlayView::kSecondHalf + " 5\ntap " +
                             ChallengePlayView::kSecondHalf + "\nwait 3\n";
    if (!chain.Look(round, EnterChallenge(false) + firstHalf + half + dump, second)) return 0;
    // The score carries over from the first half: more words would end the round before the last swipe.
    const std::string secondHalf =
        SwipesTo(words, second["letters"], 4,
                 second["challenge"]["target"].get<int>() - second["challenge"]["score"].get<int>());
    if (second["challenge"]["half"] != 2 || secondHalf.empty()) {
      chain.Fault(round, "the challenge's second half cannot be won with its words: " + second["challenge"].dump());
      return 0;
    }
    chain.challengePlay = firstHalf + half + secondHalf;
    chain.challengeDay = today;
  }
  const std::string skip = ChallengePlayView::kSkipCount;
  const std::string play =
      EnterChallenge(false) + chain.challengePlay + "until " + skip + " 10\ntap " + skip + "\nwait 3\n";
  const Outcome o = chain.Play(play, window, {}, "[Challenge] day");
  if (!o.killed && o.status != 0) chain.Fault(round, "the run that plays the challenge failed:\n" + Tail(chain.Log()));
  if (!chain.Look(round, look, after)) return 0;
  const json was = ChallengeTag(before["store"]), is = ChallengeTag(after["store"]);
  if (!is.is_object()) {
    chain.Fault(round, "the challenge's record ch_tag is not JSON: " + after["store"]["ch_tag"].dump());
    return 0;
  }
  const int paid = after["coins"].get<int>() - before["coins"].get<int>();
  const int entries = is.value("re_coins", 0) - was.value("re_coins", 0);
  const int reward = is.value("reward", 0) - was.value("reward", 0);
  const std::string seen = " (" + was.dump() + " -> " + is.dump() + ", " + std::to_string(paid) + " coins)";
  if (paid != -kFee * entries + reward)
    chain.Fault(round, "the coins moved by other than the entries paid and the milestones counted" + seen);
  if (entries < 0 || reward < 0) chain.Fault(round, "the challenge's counts went back" + seen);
  if (OrdinaryKeys(after["store"]) != OrdinaryKeys(before["store"]))
    chain.Fault(round, "the challenge changed the ordinary level's records: " + OrdinaryKeys(before["store"]).dump() +
                           " -> " + OrdinaryKeys(after["store"]).dump());
  for (const auto& [key, value] : before["store"].items())
    if (!after["store"].contains(key)) chain.Fault(round, "the challenge lost the saved key " + key);
  if (after["store"].contains("cht_name") &&
      !json::parse(after["store"]["cht_name"].get<std::string>(), nullptr, false).is_object())
    chain.Fault(round, "the challenge's day record is not JSON: " + after["store"]["cht_name"].dump());
  chain.challengeEntries += entries;
  if (o.killed && reward > 0) ++chain.killedAfterPaying;
  chain.coins = after["coins"];
  return paid;
}

// The word book's reward, once the level rounds' extra words have filled it: the book opened on the
// level screen and its reward collected, in a run killed at a random moment. The coins and the book's
// move to its next level land together or not at all: paid once, or unpaid and still waiting.
// The lines that bring a start onto the level screen, through the menu when it starts there, and the
// level as they leave it; nothing when a start failed.
std::optional<std::string> EnterTheLevel(Chain& chain, int round, json& level) {
  std::string enter = "wait 3\n";
  if (!chain.Look(round, enter + "dump " + chain.LookFile().string() + "\n", level)) return std::nullopt;
  if (level["scene"] == "Menu") enter += "tap PlayButton\nuntil RearrangeButton\n";
  enter += "wait 3\n";
  if (!chain.Look(round, enter + "dump " + chain.LookFile().string() + "\n", level)) return std::nullopt;
  return enter;
}

bool WordBookOpen(const Record& r) { return r.allLv >= 3 || r.lastCh > 1; }

int WordBookRound(Chain& chain, int round, KillWindow& window) {
  json before, after;
  const std::optional<std::string> entered = EnterTheLevel(chain, round, before);
  if (!entered) return 0;
  const std::string& enter = *entered;
  const std::string look = enter + "dump " + chain.LookFile().string() + "\n";
  // A tutorial on screen is the level round's to close; no reward waiting, nothing to collect.
  if (before["scene"] != "Level" || before["tutorial"].get<int>() >= 0 || !before["book"]["reward"].get<bool>())
    return 0;
  const std::string collect = enter + "tap " + WordBookView::kButton + "\nwait 0.5\ntap " + WordBookView::kCollect +
                              "\nwait 0.5\nanswer ok\nwait 3\n";
  const Outcome o = chain.Play(collect, window, {}, "[Word book] opened");
  if (!o.killed && o.status != 0) chain.Fault(round, "the run that collects the book failed:\n" + Tail(chain.Log()));
  if (!chain.Look(round, look, after)) return 0;
  const json& was = before["book"];
  const json& is = after["book"];
  const int paid = after["coins"].get<int>() - before["coins"].get<int>();
  const int b = was["b"];
  const int goal = 5 * std::max(b, 1);
  const int reward = std::min((b <= 1 ? 2 : (5 * b + 8) / 5) * 5, 80);
  const std::string seen = " (" + was.dump() + " -> " + is.dump() + ", " + std::to_string(paid) + " coins)";
  if (is["b"] == b + 1) {
    if (paid != reward) chain.Fault(round, "the book's reward paid other than " + std::to_string(reward) + seen);
    if (is["a"] != was["a"].get<int>() - goal || is["c"] != was["c"])
      chain.Fault(round, "the book's count did not move on by its goal" + seen);
    ++chain.bookRewards;
    if (o.killed) ++chain.killedAfterPaying;
  } else if (is == was) {
    if (paid != 0) chain.Fault(round, "coins changed with the book's reward not collected" + seen);
    if (!o.killed) chain.Fault(round, "a collect in a run that ended paid nothing" + seen);
  } else {
    chain.Fault(round, "the book moved other than by one collect" + seen);
  }
  chain.coins = after["coins"];
  return paid;
}

// A hint bought in a run killed at a random moment around its purchase: its letter and its price
// land together, or neither does; the level rounds' account of the level's saved hints covers its coins.
bool HintOpen(const Record&) { return true; }

int HintRound(Chain& chain, int round, KillWindow& window) {
  json before, after;
  const std::optional<std::string> entered = EnterTheLevel(chain, round, before);
  if (!entered) return 0;
  const std::string& enter = *entered;
  const std::string look = enter + "dump " + chain.LookFile().string() + "\n";
  const auto hidden = [](const json& snap) {
    int cells = 0;
    for (const json& row : snap["rows"])
      for (const json& shown : row["shown"]) cells += !shown.get<bool>();
    return cells;
  };
  // A letter that would end the level or finish a coin row pays or moves on by more than its price.
  bool coinRowNearlyDone = false;
  for (const json& row : before["rows"]) {
    int left = 0;
    for (const json& shown : row["shown"]) left += !shown.get<bool>();
    coinRowNearlyDone = coinRowNearlyDone || (row["coin"].get<bool>() && left == 1);
  }
  // Only on the level the level rounds account for, at its price: its saved hints count this one.
  const int price = before["hintPrice"];
  if (before["scene"] != "Level" || before["tutorial"].get<int>() >= 0 || hidden(before) < 2 || coinRowNearlyDone ||
      before["coins"].get<int>() < price || before["fakeLevel"] != chain.level.fakeLevel || price != chain.level.price)
    return 0;
  const Outcome o = chain.Play(enter + "tap " + HintButtonsView::kHint + "\nwait 2\n", window, {}, "[Hint] asked");
  if (!o.killed && o.status != 0) chain.Fault(round, "the run that buys a hint failed:\n" + Tail(chain.Log()));
  if (!chain.Look(round, look, after)) return 0;
  const int spent = before["coins"].get<int>() - after["coins"].get<int>();
  const int letters = hidden(before) - hidden(after);
  const std::string seen = " (" + std::to_string(letters) + " letters shown, " + std::to_string(spent) + " coins spent)";
  if (after["fakeLevel"] != before["fakeLevel"]) {
    chain.Fault(round, "a hint moved the game to another level" + seen);
  } else if (letters == 1) {
    if (spent != price) chain.Fault(round, "a hint's letter cost other than its price " + std::to_string(price) + seen);
    if (o.killed) ++chain.killedAfterPaying;
  } else if (letters == 0) {
    if (spent != 0) chain.Fault(round, "coins went for a hint whose letter is not shown" + seen);
    if (!o.killed) chain.Fault(round, "a hint in a run that ended showed nothing" + seen);
  } else {
    chain.Fault(round, "one hint showed other than one letter" + seen);
  }
  chain.coins = after["coins"];
  return 0;
}

constexpr PayingFlow kPayingFlows[] = {{"daily bonus", DailyBonusOpen, DailyBonusRound},
                                       {"prize wheel", DailyBonusOpen, PrizeWheelRound},
                                       {"daily challenge", ChallengeOpen, ChallengeRound},
                                       {"word book", WordBookOpen, WordBookRound},
                                       {"hint", HintOpen, HintRound}};
// One round in this many goes to a paying flow when one is open.
constexpr int kPayingFlowShare = 4;

// One folder's rounds: look at the game, play the level and kill the run at a random moment, look
// again; now and then a round of a paying flow instead.
void Soak(Chain& chain, const std::vector<int>& sizes, const std::vector<std::string>& dictionary, int rounds) {
  const fs::path look = chain.LookFile();
  KillWindow levelWindow;
  std::vector<KillWindow> flowWindows(std::size(kPayingFlows));
  bool seenRecord = false;
  // A coin row seen unfound: finding it must leave at least this balance, whatever kill followed.
  int owedLevel = 0, owedCoins = 0;

  for (int round = 0; round <= rounds; ++round) {
    std::vector<std::size_t> open;
    for (std::size_t f = 0; f < std::size(kPayingFlows); ++f)
      if (kPayingFlows[f].open(chain.record)) open.push_back(f);
    if (round < rounds && !open.empty() &&
        std::uniform_int_distribution<int>(1, kPayingFlowShare)(chain.random) == 1) {
      const std::size_t f = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(chain.random)];
      const int paid = kPayingFlows[f].round(chain, round, flowWindows[f]);
      ++chain.flowRounds[f];
      if (!chain.faults.empty()) return;
      chain.level.coinsAtStart += paid;
      if (owedLevel > 0) owedCoins += paid;
      continue;
    }
    json snap;
    if (!chain.Look(round, "wait 3\ndump " + look.string() + "\n", snap)) return;
    if (snap["scene"] != "Level" && snap["scene"] != "Menu") {
      chain.Fault(round, "the game starts in the scene " + snap["scene"].dump());
      return;
    }
    const int coins = snap["coins"];
    // A run takes at most two hints after the last look; no other play spends coins.
    if (chain.coins >= 0 && coins < chain.coins - 2 * chain.level.price)
      chain.Fault(round, "coins went down from " + std::to_string(chain.coins) + " to " + std::to_string(coins));
    if (chain.coinsAtStart < 0) chain.coinsAtStart = coins;
    chain.coins = coins;

    // The level itself, through the menu when the game starts there; by the dump a level whose every
    // row was saved has completed itself.
    const bool menu = snap["scene"] == "Menu";
    if (menu &&
        !chain.Look(round, "wait 3\ntap PlayButton\nuntil RearrangeButton\nwait 3\ndump " + look.string() + "\n", snap))
      return;
    const bool hadRecord = snap["store"].contains("gjs");
    if (seenRecord && !hadRecord) chain.Fault(round, "the progress record is gone");
    seenRecord = seenRecord || hadRecord;
    Record record;
    if (const std::string problem = ReadRecord(snap, sizes, record); !problem.empty()) {
      chain.Fault(round, problem);
      return;
    }
    if (record.lalv < chain.record.lalv)
      chain.Fault(round, "progress went back from level " + std::to_string(chain.record.lalv) + " to " +
                       std::to_string(record.lalv));
    chain.record = record;
    if (snap["coins"] < chain.coins) chain.Fault(round, "coins went down on the way into the level");
    chain.coins = snap["coins"];

    const int fakeLevel = snap["fakeLevel"];
    const json& last = snap["rows"].empty() ? json::object() : snap["rows"].back();
    if (owedLevel > 0 && (fakeLevel > owedLevel || (fakeLevel == owedLevel && last.value("found", false)))) {
      if (snap["coins"] < owedCoins)
        chain.Fault(round, "the coin row of level " + std::to_string(owedLevel) + " was found but the balance is " +
                         snap["coins"].dump() + ", not " + std::to_string(owedCoins));
      owedLevel = 0;
    }
    if (last.value("coin", false) && !last.value("found", true)) {
      owedLevel = fakeLevel;
      owedCoins = snap["coins"].get<int>() + static_cast<int>(LetterCount(last["word"]));
      ++chain.coinRows;
    }

    std::vector<std::string> missing;
    std::size_t circle = 0;
    for (const json& row : snap["rows"]) {
      circle = std::max(circle, LetterCount(row["word"]));
      if (!row["found"].get<bool>()) missing.push_back(row["word"]);
    }
    const std::string at =
        "(" + snap["chapterNumber"].dump() + ", " + snap["levelNumber"].dump() + ", " + snap["fakeLevel"].dump() + ")";
    // The book: every extra word saved is counted once, each reward collected took its level's goal
    // off the count, and a reward waits from the word that reaches the goal on (after a collect that
    // left the goal reached, from the next word).
    const json book = snap["book"];
    const std::vector<std::string> extra = Words(snap["store"].value("hWords2", std::string()));
    int collected = 0;
    for (int b = 0; b < book["b"].get<int>(); ++b) collected += 5 * std::max(b, 1);
    const bool reached = book["a"].get<int>() >= 5 * std::max(book["b"].get<int>(), 1);
    if (book["a"] != book["c"].get<int>() - collected || book["c"] != static_cast<int>(extra.size()) ||
        (book["reward"] && !reached) || (!book["reward"] && reached && book["b"] == 0))
      chain.Fault(round, "the word book counts " + book.dump() + " against " + std::to_string(extra.size()) +
                       " extra words saved");
    chain.extraWords = static_cast<int>(extra.size());
    // The hints of the level: every one saved was paid, and only those; so was the coin row, once.
    const std::string hintKey = "gwn" + snap["chapterNumber"].dump() + "_" + snap["levelNumber"].dump();
    int hints = 0;
    if (snap["store"].contains(hintKey)) {
      const json saved = json::parse(snap["store"][hintKey].get<std::string>(), nullptr, false);
      hints = saved.is_object() && saved["hw"].is_array() ? static_cast<int>(saved["hw"].size()) : -1;
      if (hints < 0) chain.Fault(round, "the hint history is not {\"hw\": [...]}: " + snap["store"][hintKey].dump());
    }
    if (fakeLevel != chain.level.fakeLevel) {
      if (hints > 0 || std::any_of(snap["rows"].begin(), snap["rows"].end(), [](const json& r) { return r["found"]; }))
        chain.Fault(round, "the level " + at + " starts with rows found or hints taken");
      chain.level = {fakeLevel, snap["coins"].get<int>(), snap["hintPrice"].get<int>(), 0, 0};
    } else if (!missing.empty()) {
      const bool coinRowFound = last.value("coin", false) && last.value("found", false);
      const int hintCoins = chain.level.hintCoins + chain.level.price * (hints - chain.level.hints);
      const int expected =
          chain.level.coinsAtStart - hintCoins + (coinRowFound ? static_cast<int>(LetterCount(last["word"])) : 0);
      if (snap["coins"] != expected)
        chain.Fault(round, "the balance of " + at + " is " + snap["coins"].dump() + ", not " + std::to_string(expected) +
                         " (" + std::to_string(hints) + " hints saved for " + std::to_string(hintCoins) +
                         " coins, coin row found: " + (coinRowFound ? "yes" : "no") + ")");
      chain.hints = std::max(chain.hints, hints);
      chain.level.hints = hints;
      chain.level.hintCoins = hintCoins;
      chain.level.price = snap["hintPrice"];
    }
    if (snap["rows"].empty()) {
      chain.Fault(round, "the level " + at + " has no rows");
    } else if (missing.empty()) {
      // At a chapter's end the rating panel holds the completion, and the move on, until it is answered.
      const bool rating = Active(snap, RatingPanelView::kPanel);
      if (!rating && !Active(snap, CompletedPanelView::kNextLevel) && !Active(snap, CompletedPanelView::kNextChapter))
        chain.Fault(round, "the level " + at + " has every row found but is not complete");
      if (snap["fakeLevel"] != (rating ? record.allLv : record.allLv - 1))
        chain.Fault(round, "the completed level " + at + (rating ? " moved the record on before the rating panel was answered"
                                                           : " did not move the record on"));
    } else {
      if (snap["fakeLevel"] != record.allLv || snap["chapterNumber"] != record.curCh ||
          snap["levelNumber"] != record.curLv)
        chain.Fault(round, "the level on screen " + at + " is not the level of the record");
      // The rows on screen are the saved ones.
      std::set<int> saved;
      const std::string key = "fnw" + snap["fakeLevel"].dump();
      if (snap["store"].contains(key)) {
        const json rows = json::parse(snap["store"][key].get<std::string>(), nullptr, false);
        if (!rows.is_object() || !rows.contains("hw") || !rows["hw"].is_array())
          chain.Fault(round, "the found rows record is not {\"hw\": [...]}: " + snap["store"][key].dump());
        else
          for (const json& index : rows["hw"]) saved.insert(index.is_number_integer() ? index.get<int>() : -1);
      }
      for (std::size_t i = 0; i < snap["rows"].size(); ++i)
        if (snap["rows"][i]["found"] != (saved.count(static_cast<int>(i)) > 0))
          chain.Fault(round, "row " + std::to_string(i) + " of " + at + " shows found " + snap["rows"][i]["found"].dump() +
                           " against the saved rows " + snap["store"].value(key, std::string("(none)")));
    }
    if (!chain.faults.empty() || round == rounds || missing.empty()) {
      if (!chain.faults.empty()) return;
      continue;
    }

    // Play it: the remaining words, then on to the next level.
    std::string play = "wait 3\n";
    if (snap["store"].value("tut", std::string("0")) != "0") play += "tap PlayButton\nuntil RearrangeButton\n";
    if (snap["tutorial"].get<int>() >= 0) {
      const std::string close = std::string("Canvas/") + TutorialPanelView::kPanelPrefix + snap["tutorial"].dump() +
                                "/" + TutorialPanelView::kClose;
      play += "until " + close + "\ntap " + close + "\n";
    }
    play += "until CircleWord_" + std::to_string(circle) + "\nwait 0.7\n";
    // Hints only once the coin row is found: a row a hint completes pays nothing, which this account
    // leaves out.
    const bool coinRowOpen = last.value("coin", false) && !last.value("found", true);
    const int hintsNow = coinRowOpen ? 0 : std::uniform_int_distribution<int>(0, 2)(chain.random);
    for (int h = 0; h < hintsNow && snap["coins"].get<int>() >= (h + 1) * snap["hintPrice"].get<int>(); ++h)
      play += std::string("tap ") + HintButtonsView::kHint + "\nwait 0.4\n";
    if (fakeLevel >= 3)
      for (const std::string& word :
           ExtraWords(dictionary, snap, std::uniform_int_distribution<std::size_t>(0, 2)(chain.random)))
        play += "swipe " + word + "\nwait 0.6\n";
    for (const std::string& word : missing) play += "swipe " + word + "\nwait 0.3\n";
    play += "until NextLevelButton\ntap NextLevelButton\nwait 3\n";
    chain.Play(play, levelWindow);
  }
}

TEST(KillSoak, EveryKillLeavesAConsistentGameAndKeepsTheCoins) {
  const std::vector<int> sizes = niso_test::ChapterSizes(NISO_CONTENT_DIR);
  ASSERT_FALSE(sizes.empty()) << "no chapter size list in " << NISO_CONTENT_DIR;
  std::vector<std::string> dictionary;
  {
    std::ifstream in(fs::path(NISO_CONTENT_DIR) / "allwords.txt");
    for (std::string word; std::getline(in, word);) dictionary.push_back(word);
  }
  ASSERT_FALSE(dictionary.empty()) << "no extra-word list in " << NISO_CONTENT_DIR;
  const int folders = Setting("NISO_SOAK_FOLDERS", 3);
  const int rounds = (Setting("NISO_SOAK_RUNS", 30) + folders - 1) / folders;
  const char* fixed = std::getenv("NISO_SOAK_SEED");
  const unsigned seed = fixed ? static_cast<unsigned>(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
  const fs::path root = fs::temp_directory_path() / ("niso_kill_soak_" + std::to_string(::getpid()));
  fs::remove_all(root);

  std::vector<Chain> chains(folders);
  std::vector<std::thread> threads;
  for (int c = 0; c < folders; ++c) {
    chains[c].number = c;
    chains[c].dir = root / std::to_string(c);
    chains[c].random.seed(seed + static_cast<unsigned>(c));
    chains[c].server =
        std::make_unique<niso_test::DatedConfigServer>(fs::path(NISO_SOURCE_DIR) / "server/niso", kFirstServerDay);
    chains[c].flowRounds.assign(std::size(kPayingFlows), 0);
    fs::create_directories(chains[c].dir);
    // Folders start as a new player, as one past the first levels and as one past the challenge's
    // level in turn, so that even a short soak plays the flows that open only there.
    if (const int planted = std::array{0, 9, 33}[c % 3]; planted > 0) {
      ASSERT_TRUE(niso_test::WriteKeys(chains[c].Data(),
                                       {{"gjs", PlantedRecord(sizes, planted).dump()}, {"tut", 2}, {"tut2", 1}}));
    }
    threads.emplace_back(Soak, std::ref(chains[c]), std::cref(sizes), std::cref(dictionary), rounds);
  }
  for (std::thread& t : threads) t.join();

  int kills = 0, finished = 0;
  for (const Chain& chain : chains) {
    kills += chain.kills;
    finished += chain.finished;
    for (const std::string& fault : chain.faults)
      ADD_FAILURE() << fault << "\n(seed " << seed
                    << ", set NISO_SOAK_SEED to draw the same moments; the folders are kept in " << root << ")";
    std::cout << "folder " << chain.number << ": level " << chain.record.lalv << ", coins " << chain.coinsAtStart
              << " -> " << chain.coins << " (" << chain.coinRows << " coin rows met), " << chain.extraWords
              << " extra words in the book, " << chain.bonuses << " daily bonuses paid, " << chain.challengeEntries
              << " challenge entries paid, " << chain.bookRewards << " book rewards collected, " << chain.kills << " kills, " << chain.finished << " runs ended;";
    for (std::size_t f = 0; f < std::size(kPayingFlows); ++f)
      std::cout << " " << chain.flowRounds[f] << " rounds of the " << kPayingFlows[f].name;
    std::cout << ", " << chain.killedAfterPaying << " of them killed after they paid\n";
  }
  int faults = 0;
  for (const Chain& chain : chains) faults += static_cast<int>(chain.faults.size());
  std::cout << "seed " << seed << ": " << kills << " kills, " << finished << " runs that ended before their kill, "
            << faults << " inconsistencies\n";
  if (!HasFailure()) fs::remove_all(root);
}

}  // namespace
