/*
 * Fetches the promotion file and its pictures from the hosts, handing each result over through a
 * task. GetContent walks the addresses one by one through TryContent, while GetSprite gives its
 * whole list to a single request. Both tie their answers to token_, which Abort replaces.
 */
#include "ads/server_banner.h"

#include <utility>

#include <spdlog/spdlog.h>

#include "ads/banner_json.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/game_url.h"

// Defined here, where GameURL is complete: the header only declares it, and destroying requests_
// needs the full type.
ServerBanner::ServerBanner() = default;
ServerBanner::~ServerBanner() = default;

// The parts are joined as they stand, so a host setting has to bring its own closing slash.
std::vector<std::string> ServerBanner::GetUrl(std::string_view name) {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  std::vector<std::string> urls;
  for (const char* host : {"primary_host", "mirror_host"}) {
    const std::string base = settings ? settings->GetString(host) : std::string();
    urls.push_back(base.empty() ? std::string() : base + kBasePath + std::string(name));
  }
  return urls;
}

GameURL& ServerBanner::NewRequest() { return *requests_.emplace_back(std::make_unique<GameURL>(kTimeOut)); }

// The token goes first, so an answer set off while the requests are being cleared already finds it
// expired.
void ServerBanner::Abort() {
  token_ = std::make_shared<int>(0);
  requests_.clear();
}

engine::Task<std::optional<Nodo3Banner>> ServerBanner::GetContent() {
  ContentSource source;
  TryContent(GetUrl(kFile), 0, source);
  return source.GetTask();
}

// One host at a time, so that a host that answers with something other than a promotion file does
// not keep the next one from being asked.
void ServerBanner::TryContent(std::vector<std::string> urls, std::size_t index, ContentSource source) {
  while (index < urls.size() && urls[index].empty()) ++index;
  // With addresses {"", mirror} the skip moves index from 0 to 1; with both empty it reaches 2 and
  // ends here without a request.
  if (index == urls.size()) {
    source.SetResult(std::nullopt);
    return;
  }
  const std::string url = urls[index];
  NewRequest().GetContents({url}).Then(
      [this, live = std::weak_ptr<int>(token_), urls = std::move(urls), index,
       source](const std::optional<std::string>& body) mutable {
        // Checked before `this` is touched, since the object may be gone.
        if (live.expired()) return;
        if (body) {
          if (std::optional<Nodo3Banner> record = BannerJson::Parse(*body)) {
            source.SetResult(std::move(record));
            return;
          }
          spdlog::warn("[Banner] {} gave no promotion file", urls[index]);
        }
        TryContent(std::move(urls), index + 1, std::move(source));
      });
}

engine::Task<std::optional<engine::Sprite>> ServerBanner::GetSprite(std::vector<std::string> url) {
  engine::TaskSource<std::optional<engine::Sprite>> source;
  NewRequest().GetTexture(std::move(url), false, kMaxPictureSide)
      .Then([live = std::weak_ptr<int>(token_), source](const std::optional<GameURLTexture>& picture) mutable {
        if (live.expired()) return;
        source.SetResult(picture ? picture->Sprite : std::nullopt);
      });
  return source.GetTask();
}
