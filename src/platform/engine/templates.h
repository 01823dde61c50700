#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// Named object templates: a builder that makes one copy of an object tree under a parent, for
// things a screen makes many of (letters, grid cells, list rows) and for objects made at run time.
class Templates {
 public:
  using Builder = std::function<void(GameObject& instance)>;

  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  // A new child of `parent` named after the template and built by it; nullptr (and a log line)
  // when no template has that name.
  static GameObject* Instantiate(const std::string& name, GameObject& parent);
};

}  // namespace engine
