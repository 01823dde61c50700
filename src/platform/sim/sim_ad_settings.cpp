/*
 * Turns the simulated ads' JSON settings into rules and ad content, and answers which rule applies
 * to a placement. Reading starts from built-in defaults and overwrites only what is present and
 * valid; a wrong value is logged and the earlier one kept. Rules are layered: an id's rule starts
 * from the default rule, and its reload rule starts from the id's own.
 */
#include "platform/sim/sim_ad_settings.h"

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/device.h"
#include "platform/engine/shape_painter.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

namespace platform {

namespace {

// One of the stand-in's pictures at its size; opaque, so premultiplied pixels are plain ones.
AdImage Picture(const std::string& name, int width, int height) {
  // The pixels belong to the bitmap, so it is held until they are copied. The size is taken from
  // the bitmap itself, so that it matches the pixel count.
  const std::shared_ptr<const engine::Bitmap> bitmap = engine::ShapePainter::Picture(name, width, height);
  const std::uint32_t* pixels = bitmap->Pixels();
  return {bitmap->width(), bitmap->height(),
          std::vector<std::uint32_t>(pixels, pixels + static_cast<std::size_t>(bitmap->width()) * bitmap->height())};
}

void ReadText(const nlohmann::json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    spdlog::warn("ads: sim setting \"{}\" is not a text; keeping \"{}\"", key, out);
}

void ReadSeconds(const nlohmann::json& object, const char* key, float& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  // Zero is accepted; a negative number is refused like a text.
  if (it->is_number() && it->get<double>() >= 0)
    out = it->get<float>();
  else
    spdlog::warn("ads: sim setting \"{}\" is not a number of seconds; keeping {}", key, out);
}

// Takes the inherited rule by value and returns it with the given fields replaced. With an
// inherited delay of 2, {"result":"fail"} gives a failure after 2 seconds.
SimAdSettings::Rule ReadRule(const nlohmann::json& value, SimAdSettings::Rule rule) {
  if (!value.is_object()) {
    spdlog::warn("ads: sim rule {} is not an object; ignored", value.dump());
    return rule;
  }
  // Stays empty when the key is absent or not a text, and the inherited result is then kept
  // without a further warning.
  std::string result;
  ReadText(value, "result", result);
  if (result == "fill")
    rule.result = SimAdSettings::Result::Fill;
  else if (result == "fail")
    rule.result = SimAdSettings::Result::Fail;
  else if (result == "no-fill")
    rule.result = SimAdSettings::Result::NoFill;
  else if (!result.empty())
    spdlog::warn("ads: sim result \"{}\" is not fill, fail or no-fill; ignored", result);
  ReadSeconds(value, "delay_seconds", rule.delaySeconds);
  return rule;
}

}  // namespace

SimAdSettings::SimAdSettings() {
  ad.advertiser = "استودیوی آزمایشی";
  ad.headline = "یک بازی تازه";
  ad.description = "این یک تبلیغ آزمایشی روی دسکتاپ است.";
  ad.callToAction = "نصب";
  ad.icon = Picture("sim_ad_icon", 128, 128);
  ad.mainImage = Picture("sim_ad_banner", 320, 180);
}

SimAdSettings SimAdSettings::FromJson(const nlohmann::json& object) {
  SimAdSettings settings;
  if (!object.is_object()) {
    spdlog::warn("ads: sim settings are not an object; using the defaults");
    return settings;
  }
  ReadSeconds(object, "video_seconds", settings.videoSeconds);
  // Must be read before the ids, whose rules start from it.
  if (auto it = object.find("default"); it != object.end())
    settings.defaultRule = ReadRule(*it, settings.defaultRule);
  if (auto it = object.find("ids"); it != object.end() && it->is_object())
    for (const auto& [id, rule] : it->items()) {
      // An entry that is not an object still gets a rule, equal to the default one.
      settings.rules[id] = ReadRule(rule, settings.defaultRule);
      if (auto reload = rule.is_object() ? rule.find("reload") : rule.end(); reload != rule.end())
        settings.reloadRules[id] = ReadRule(*reload, settings.rules[id]);
    }
  if (auto it = object.find("ad"); it != object.end() && it->is_object()) {
    ReadText(*it, "advertiser", settings.ad.advertiser);
    ReadText(*it, "headline", settings.ad.headline);
    ReadText(*it, "description", settings.ad.description);
    ReadText(*it, "call_to_action", settings.ad.callToAction);
    ReadText(*it, "landing_url", settings.landingUrl);
  }
  return settings;
}

// A missing device or a link that does not open is only logged; the caller learns nothing of it.
void SimAdSettings::OpenLanding(const std::string& url) {
  Device* device = ServiceHub::Get().device;
  if (!device || !device->OpenLink(url)) spdlog::warn("sim ads: the native ad's page {} did not open", url);
}

SimAdSettings SimAdSettings::From(const BuildSettings& settings) {
  const nlohmann::json* object = settings.Raw(kKey);
  return object ? FromJson(*object) : SimAdSettings{};
}

// Returns a reference into this object, valid only while the settings live and their rules are not
// replaced.
const SimAdSettings::Rule& SimAdSettings::RuleFor(const std::string& id) const {
  auto it = rules.find(id);
  return it == rules.end() ? defaultRule : it->second;
}

const SimAdSettings::Rule& SimAdSettings::ReloadRuleFor(const std::string& placementId) const {
  auto it = reloadRules.find(placementId);
  // Without a reload rule, a reload behaves like the first load, down to the default rule for an
  // unknown id.
  return it == reloadRules.end() ? RuleFor(placementId) : it->second;
}

const char* SimAdSettings::ErrorOf(Result result) {
  switch (result) {
    // Callers take the empty text as "no error", so the failing results must keep non-empty texts.
    case Result::Fill: return "";
    case Result::Fail: return "network error";
    case Result::NoFill: return "no fill";
  }
  return "";
}

}  // namespace platform
