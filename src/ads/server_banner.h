#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/nodo3_banner.h"
#include "platform/engine/sprite.h"
#include "platform/engine/task.h"

class GameURL;

// The maker's promotion files under server/banners/ on the primary and the mirror host of the build
// settings, tried in that order, each for at most kTimeOut seconds. Requests still running when this
// object goes, or on Abort, are given up.
class ServerBanner {
 public:
  static constexpr const char* kBasePath = "server/banners/";
  static constexpr const char* kFile = "banner.json";
  static constexpr int kTimeOut = 20;
  // A larger picture is refused: the banner never needs one, and each side costs memory squared.
  static constexpr int kMaxPictureSide = 2048;

  ServerBanner();
  ~ServerBanner();
  ServerBanner(const ServerBanner&) = delete;
  ServerBanner& operator=(const ServerBanner&) = delete;

  // `name` under the base path on the primary host, then on the mirror; an empty address where the
  // build has no such host (nobody is asked there).
  static std::vector<std::string> GetUrl(std::string_view name);
  // The promotion file of the first host whose answer is one; none when neither gives one.
  engine::Task<std::optional<Nodo3Banner>> GetContent();
  // The picture of the first of `url` that gives one; none when none does.
  engine::Task<std::optional<engine::Sprite>> GetSprite(std::vector<std::string> url);
  // Gives up every request still running: their tasks never answer.
  void Abort();

 private:
  using ContentSource = engine::TaskSource<std::optional<Nodo3Banner>>;
  void TryContent(std::vector<std::string> urls, std::size_t index, ContentSource source);
  GameURL& NewRequest();

  std::vector<std::unique_ptr<GameURL>> requests_;
  // Held by the requests of now: an answer that finds its token expired was given up (or this object
  // is gone) and is dropped.
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};
