#include "level/text_script.h"

#include <algorithm>

#include "platform/engine/label.h"
#include "platform/engine/utf8.h"

void TextScript::FixedUpdate() {
  if (!textUI) return;
  // A text shorter than asked for shows what it has rather than failing every step.
  const std::u32string letters = engine::utf8::Decode(str);
  const std::size_t from = std::min<std::size_t>(1, letters.size());
  const std::size_t count = static_cast<std::size_t>(std::max(subString, 0));
  textUI->SetText(engine::utf8::Encode(std::u32string_view(letters).substr(from, count)));
}
