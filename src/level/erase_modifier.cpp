/*
 * Keeps lists of brushes and marker templates and hands a choice from them to a level. A choice by
 * TypeEraser becomes the stored pair and passes through SetupEraser; a choice by id carries only a
 * brush and leaves the stored pair alone. Both end in the level's ChangeMaterialEraser.
 */
#include "level/erase_modifier.h"

#include <charconv>

#include "level/level.h"
#include "platform/engine/log.h"

namespace Debug = platform::Debug;

namespace {
// Reads a catalogue id ("0003") as its number; false for anything but decimal digits.
// A numeral too large for any index reads as the largest number, which names no brush.
bool ParseEraserId(const std::string& id, size_t& number) {
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return false;
  // On overflow from_chars leaves number as it was, here the caller's 0, which would pick the
  // default brush; the largest value fails the later bounds check instead.
  if (std::from_chars(id.data(), id.data() + id.size(), number).ec ==
      std::errc::result_out_of_range)
    number = static_cast<size_t>(-1);
  return true;
}
}  // namespace

void EraserStruct::Visit(platform::FieldVisitor& v) {
  v.Field("typeEraser", typeEraser);
  v.Field("brushEraser", brushEraser);
  v.Field("templateEraser", templateEraser);
}

void SCR_EraseModifier::Awake() {
  Singleton<SCR_EraseModifier>::Awake();
  if (listBrushTexture.empty() || listEraser.empty())
    Debug::LogError("SCR_EraseModifier needs at least one brush texture and one marker template");
  // PairOf gives null for a missing entry, so empty lists yield an empty pair here rather than a
  // read out of range.
  currentEraser = PairOf(TypeEraser::DEFAULT);
}

std::shared_ptr<platform::Texture> SCR_EraseModifier::Brush(size_t n) const {
  return n < listBrushTexture.size() ? listBrushTexture[n].Get() : nullptr;
}

EraserStruct SCR_EraseModifier::PairOf(TypeEraser type) const {
  const size_t index = static_cast<size_t>(type);
  EraserStruct pair;
  pair.typeEraser = type;
  pair.brushEraser = Brush(index);
  pair.templateEraser = index < listEraser.size() ? listEraser[index] : nullptr;
  return pair;
}

void SCR_EraseModifier::SetupEraser(SCR_Level& level) {
  level.ChangeMaterialEraser(currentEraser.templateEraser, currentEraser.brushEraser);
}

void SCR_EraseModifier::ChangeEraser(TypeEraser type, SCR_Level& level) {
  const size_t index = static_cast<size_t>(type);
  // Both lists are checked before anything changes, so a TEST request with only one template keeps
  // the old pair.
  if (index >= listBrushTexture.size() || index >= listEraser.size()) {
    Debug::LogError("SCR_EraseModifier has no brush or marker template for eraser type " +
                    std::to_string(index));
    return;
  }
  currentEraser = PairOf(type);
  level.changeMaterialEraser = true;
  SetupEraser(level);
}

void SCR_EraseModifier::ChangeEraser(const std::string& id, SCR_Level& level) {
  size_t number = 0;
  if (!ParseEraserId(id, number)) {
    Debug::LogWarning("SCR_EraseModifier: eraser id '" + id +
                      "' is not a decimal numeral; the brush is unchanged");
    return;
  }
  // "0003" selects entry 3. The null template is enough because the level needs one only while it
  // has no marker.
  if (number < listBrushTexture.size()) level.ChangeMaterialEraser(nullptr, Brush(number));
}

void SCR_EraseModifier::Visit(platform::FieldVisitor& v) {
  Singleton<SCR_EraseModifier>::Visit(v);
  v.Field("listBrushTexture", listBrushTexture);
  v.Field("listEraser", listEraser);
  v.Field("currentEraser", currentEraser);
}
