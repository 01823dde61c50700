#include "core/program.h"

#include <algorithm>
#include <set>

#include "platform/engine/random.h"
#include "platform/engine/utf8.h"

Program::Generator Program::FreshGenerator() { return Generator{engine::Random::Engine()()}; }

std::string Program::MainWord(std::string_view str, int len, int maxID, int isDone) {
  std::u32string letters = engine::utf8::Decode(str);
  const std::size_t take = std::min<std::size_t>(std::max(len, 0), letters.size());
  Generator rng = FreshGenerator();
  std::set<std::string> collected;
  for (int id = 0; id < maxID && static_cast<int>(collected.size()) < isDone; ++id) {
    Shuffle(letters, rng);
    collected.insert(engine::utf8::Encode(std::u32string_view(letters).substr(0, take)));
  }
  std::string text;
  for (const std::string& s : collected) text += s + "\n";
  text += "TOTAL WORDS: " + std::to_string(collected.size()) + "\n\n";
  return text;
}

std::string Program::RandomString(int n, std::string_view chars, Generator& rng) {
  std::u32string letters = engine::utf8::Decode(chars);
  Shuffle(letters, rng);
  return engine::utf8::Encode(std::u32string_view(letters).substr(0, std::max(n, 0)));
}

std::string Program::RandomStringMain(std::string_view mainString) {
  Generator rng = FreshGenerator();
  const int length = static_cast<int>(engine::utf8::Length(mainString));
  return RandomString(length, mainString, rng);
}
