/*
 * Builds the message of a share: the constructor sets the titles and the fallback link, and
 * PrepareText then fills the description, so it has to run before the description is used.
 */
#include "engagement/game_share.h"

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "engagement/emoji_tokens.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

GameShare::GameShare() {
  if (const platform::BuildSettings* settings = platform::ServiceHub::Get().settings)
    OfflineURL = settings->GetString("share_offline_url");
  NewShare.Logo = FileName;
  NewShare.Name = GameName;
  NewShare.Subject = GameName + " برای دوستانت ارسال کن";
}

std::string GameShare::GetEmoji(std::string text) { return ReplaceEmojiTokens(std::move(text), kEmoji); }

void GameShare::PrepareText() {
  // The served text decides for both: a served link without a text is ignored.
  if (!GameCenter::ShareTEXT.empty()) {
    ShareTEXT = GameCenter::ShareTEXT;
    ShareURL = GameCenter::ShareURL;
  }
  const std::string& link = ShareURL.empty() ? OfflineURL : ShareURL;
  const std::string text = ShareTEXT.empty() ? std::string(kDefaultText) : ShareTEXT + " ";
  // The link is added after the token replacement, so it stays as given.
  NewShare.Description = GetEmoji(text) + link;
  spdlog::info("[Share] {}", NewShare.Description);
}
