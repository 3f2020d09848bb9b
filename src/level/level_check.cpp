/*
 * Walks a level template's object tree and collects each broken setup rule as a line of text, so
 * one run reports several faults together. The root's SCR_Level is looked up first, because the
 * count, chain and hint checks read its fields. The per-object checks come last and append to the
 * same list. CheckLevelContent starts from this list and adds its own findings.
 */
#include "level/level_check.h"

#include "level/erase_object.h"
#include "level/level.h"
#include "level/level_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"

namespace {

std::string Named(const platform::GameObject& go) {
  return "'" + go.Name() + "'";
}

void CheckObject(const SCR_Base& part, std::vector<std::string>& problems) {
  const std::string who = Named(part.gameObject()) + " (" + part.TypeName() + ")";
  if (!part.ScratchCard) problems.push_back(who + ": ScratchCard is not set");
  if (!part.EraseProgress) problems.push_back(who + ": EraseProgress is not set");
  if (!part.CardManager) problems.push_back(who + ": CardManager is not set");
  // One trigger among several colliders is enough; an object with no collider leaves this false
  // and is reported.
  bool trigger = false;
  for (const platform::Collider2D* c : part.gameObject().GetComponents<platform::Collider2D>())
    trigger = trigger || c->isTrigger;
  if (!trigger) problems.push_back(who + ": no 2D trigger collider on the object");
}

}  // namespace

std::vector<std::string> CheckLevelTemplate(const platform::GameObject& root) {
  std::vector<std::string> problems;
  const SCR_Level* level = root.GetComponent<SCR_Level>();
  // Without the level there are no fields to compare, so this is the only problem returned.
  if (!level) {
    problems.push_back(Named(root) + ": the root has no SCR_Level");
    return problems;
  }
  const std::string where = Named(root) + " (SCR_Level)";
  const auto parts = root.GetComponentsInChildren<SCR_Erase>(true);
  if (level->amoutMask != static_cast<int>(parts.size()))
    problems.push_back(where + ": amoutMask is " + std::to_string(level->amoutMask) +
                       " but the template has " + std::to_string(parts.size()) +
                       " parts to erase (SCR_Erase)");
  const auto& chain = level->listObOverlap;
  // An empty chain is accepted as a level without one.
  if (!chain.empty()) {
    // With amoutMask 3, two entries pass and one is reported. The cast keeps the comparison
    // signed: amoutMask 0 gives -1, which an unsigned comparison would turn into a huge minimum.
    if (static_cast<int>(chain.size()) < level->amoutMask - 1)
      problems.push_back(where + ": listObOverlap holds " + std::to_string(chain.size()) +
                         " entries; amoutMask " + std::to_string(level->amoutMask) +
                         " needs at least " + std::to_string(level->amoutMask - 1));
    for (size_t i = 0; i < chain.size(); ++i)
      if (!chain[i])
        problems.push_back(where + ": listObOverlap[" + std::to_string(i) + "] is not set");
  }
  for (size_t i = 0; i < level->HintObjects.size(); ++i) {
    const std::string entry = where + ": HintObjects[" + std::to_string(i) + "]";
    const SCR_Erase* part = level->HintObjects[i].Get();
    // An unset entry is skipped here because the lines below dereference the part.
    if (!part) {
      problems.push_back(entry + " is not set");
      continue;
    }
    const platform::GameObject* hint = part->HintObject.Get();
    if (!hint || !hint->GetComponent<platform::SpriteRenderer>())
      problems.push_back(entry + " (" + Named(part->gameObject()) +
                         ") has no HintObject with a sprite renderer");
  }
  for (const SCR_Base* part : root.GetComponentsInChildren<SCR_Base>(true))
    CheckObject(*part, problems);
  return problems;
}
