/*
 * Keeps builders by name and runs one on a fresh child object; registering a name again replaces
 * its builder.
 */
#include "platform/engine/templates.h"

#include <map>

#include <spdlog/spdlog.h>

#include "platform/engine/game_object.h"

namespace engine {

namespace {
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
  // Created on first use, so registration from another file's static initialiser also works.
  static std::map<std::string, Templates::Builder, std::less<>> registry;
  return registry;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }

GameObject* Templates::Instantiate(const std::string& name, GameObject& parent) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    spdlog::error("templates: no template named '{}'", name);
    return nullptr;
  }
  GameObject& instance = parent.AddChild(name);
  // The child is already attached, so the builder can reach its parents.
  it->second(instance);
  return &instance;
}

}  // namespace engine
