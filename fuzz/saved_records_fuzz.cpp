// Every saved record read back as the game reads it: the first byte picks the record, the rest is
// the value found in the store.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "assist/gift_list.h"
#include "assist/hints.h"
#include "assist/word_book.h"
#include "core/asset_crypto.h"
#include "core/chstore.h"
#include "core/chtag.h"
#include "core/content_assets.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "fuzz_quiet.h"
#include "platform/doubles/memory_store.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "platform/sim/desktop_notifications.h"
#include "rewards/daily_bonus.h"
#include "startup/found_words_migration.h"
#include "startup/text_lines.h"

namespace {

namespace fs = std::filesystem;

// The data folder, for the records kept outside the store; removed when the run ends.
const fs::path& DataFolder() {
  static const fs::path folder = fs::temp_directory_path() / ("niso_fuzz_records_" + std::to_string(::getpid()));
  return folder;
}

struct World {
  platform::MemoryStore store;
  ContentAssets content;
  platform::FixedClock clock{1798020000};
  World() {
    fs::create_directories(DataFolder());
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(DataFolder(), ec);
    });
    QuietLog();
    content.allchapters = "10,15,20";
    // A first chapter with hidden words, for the records that index them.
    GameCenter::passLock = "fuzz";
    const std::string first = R"({"levels":[{"words":["اب"],"hiddenWord":["آب","سیب"]},)"
                              R"({"words":["در"],"hiddenWord":["در"]}]})";
    content.chapters = {AssetCrypto::Encrypt(first, GameCenter::passLock), "", ""};
    content.englishChapter = {R"({"levels":[{},{},{}]})"};
    ContentAssets::SetCurrent(&content);
    platform::ServiceHub::Get().store = &store;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (size == 0) return 0;
  const std::string value(reinterpret_cast<const char*>(data) + 1, size - 1);
  GameCenter::other_language = (data[0] & 0x80) == 0;
  switch (data[0] & 0x7F) {
    case 0:  // the progress record
      world.store.SetString(GameCenter::other_language ? "gjs" : "gjs_e", value);
      GameCenter::RepairProgress();
      GameCenter::LoadProgress();
      break;
    case 1:  // the word book
      world.store.SetString("hwc", value);
      WordBook::hiddenWordLevel();
      WordBook::GetCollectReward();
      break;
    case 2:  // the hint history of a level
      Hints::SavedGuessRows(value);
      break;
    case 3:  // the rows found of a level
      ContentJson::FromJson<HiddenWord>(value);
      break;
    case 4:  // the hint offer
      ContentJson::FromJson<storeT>(value);
      break;
    case 5:  // the coin balance
      world.store.SetString(GameCenter::other_language ? "gogc" : "gogc_e", value);
      GameCenter::w_coins();
      GameCenter::ChangeCoins(25);
      break;
    case 6:  // an extra chapter's drawn variants
      world.store.SetString("ex_chap_1", value);
      for (int level = 0; level <= 51; level += 17) GameCenter::GetExtraChapterStore(1, level);
      break;
    case 7:  // the extra words found
      TextLines::Split(value, ' ');
      break;
    case 8:  // the remembered language record
      ContentJson::FromJson<lan_detail>(value);
      break;
    case 9:  // the daily bonus's next day
      DailyBonus::StringToDateTime(value);
      break;
    case 10:  // the letters offered for a video in a level
      ParseGiftList(value);
      break;
    case 11: {  // the pending notifications, read at start and written back
      const fs::path file = DataFolder() / "notifications.json";
      std::ofstream(file, std::ios::binary | std::ios::trunc) << value;
      platform::DesktopNotifications notifications(file, world.clock);
      notifications.Simple().Schedule({30, "t", "x", 60});
      break;
    }
    case 12:  // the challenge's day record, read and written back
      chstore::Read(value).Write();
      break;
    case 13:  // the challenge's statistics, read and written back
      ContentJson::ToJson(ContentJson::FromJson<chtag>(value).value_or(chtag{}));
      break;
    case 14:  // an older version's found extra words of a level, moved into the word list
      world.store.SetString("hWords2", "");
      world.store.SetString("fhw11", value);
      world.store.SetString("fhw12", value);
      GameCenter::wordsList.clear();
      MigrateFoundWords(world.content.allchapters);
      break;
    default:
      break;
  }
  return 0;
}
