// Every shipped level played through level play on the stand-in game screen: one stroke per
// part to erase, rubbing rows across its cover while the marker keeps clear of the parts that
// must stay, completes the level without a wrong answer.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>

#include "level_fixture.h"
#include "scratch/scratch_card_manager.h"

using namespace platform;
using level_test::LevelWorld;

namespace {

constexpr float kRowStep = 0.3f, kPointStep = 0.45f, kClearance = 0.2f;

// Under the sanitizers a level takes many times longer: there every seventh level is played,
// and the two whose names carry rules of their own; elsewhere every level.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kPlayEvery = 7;
#else
constexpr size_t kPlayEvery = 1;
#endif

bool MarkerClear(const std::vector<WorldShape2D>& avoid, Vector2 finger) {
  const Vector2 marker{finger.x + SCR_Level::kDragOffset.x, finger.y + SCR_Level::kDragOffset.y};
  for (const WorldShape2D& s : avoid) {
    if (s.circle) {
      if (std::hypot(marker.x - s.center.x, marker.y - s.center.y) < s.radius + kClearance)
        return false;
      continue;
    }
    float minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (Vector2 p : s.points)
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
      maxY = std::max(maxY, p.y);
    if (marker.x > minX - kClearance && marker.x < maxX + kClearance &&
        marker.y > minY - kClearance && marker.y < maxY + kClearance)
      return false;
  }
  return true;
}

// Rows across the part's cover, back and forth, leaving out the places where the marker
// would touch a part that must stay.
std::vector<Vector2> RubRows(const SCR_Erase& part, const std::vector<WorldShape2D>& avoid) {
  const auto* manager = part.gameObject().GetComponent<SCR_ScratchCardManager>();
  const Sprite& cover = *manager->ScratchSurfaceSprite;
  const Vector3 c = part.transform().Position();
  const float w = cover.TextureRect().width / cover.PixelsPerUnit();
  const float h = cover.TextureRect().height / cover.PixelsPerUnit();
  std::vector<Vector2> path;
  int row = 0;
  for (float y = c.y + h / 2 - 0.15f; y >= c.y - h / 2 + 0.1f; y -= kRowStep, ++row) {
    std::vector<Vector2> line;
    for (float x = c.x - w / 2 + 0.1f; x <= c.x + w / 2 - 0.05f; x += kPointStep)
      if (MarkerClear(avoid, {x, y})) line.push_back({x, y});
    if (row % 2) std::reverse(line.begin(), line.end());
    path.insert(path.end(), line.begin(), line.end());
  }
  return path;
}

TEST(ShippedLevels, EachIsSolvedByRubbingItsPartsAndNothingElse) {
  // The list's entries, read from its text (the level world registers no record loaders).
  std::vector<std::string> levels;
  std::ifstream list(RUBOUT_CONTENT_DIR "/levels/levels.json");
  const std::string text((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  const std::regex entry("\"(levels/[^\"]+\\.json)\"");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
       it != std::sregex_iterator(); ++it)
    levels.push_back((*it)[1]);
  ASSERT_GE(levels.size(), 30u);
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string& path = levels[i];
    if (i % kPlayEvery != 0 && i + 1 != 12 && i + 1 != 63) continue;
    SCOPED_TRACE(path);
    LevelWorld w;
    w.world.engine.Assets().ContentRoot(RUBOUT_CONTENT_DIR);
    auto level = w.Load<Template>(path);
    ASSERT_TRUE(level);
    GameObject* root = &w.StartLevel(*level)->gameObject();
    std::vector<WorldShape2D> avoid;
    for (SCR_Normal* stay : root->GetComponentsInChildren<SCR_Normal>(true))
      for (Collider2D* c : stay->gameObject().GetComponents<Collider2D>())
        c->WorldShapes(avoid);
    const std::vector<SCR_Erase*> parts = root->GetComponentsInChildren<SCR_Erase>(true);
    // "Level 63" keeps its playing view shown at completion: the part that completes it stays.
    const bool keepsPlayingView = w.controller->level == "Level 63";
    for (SCR_Erase* part : parts) {
      SCOPED_TRACE(part->gameObject().Name());
      const std::vector<Vector2> path = RubRows(*part, avoid);
      ASSERT_FALSE(path.empty());
      w.Stroke(path);
      const bool last = part == parts.back();
      EXPECT_EQ(part->gameObject().ActiveInHierarchy(), keepsPlayingView && last)
          << "the part is revealed";
    }
    EXPECT_TRUE(w.controller->IsCompleteLevel());
    EXPECT_EQ(w.screen->completions, 1);
    // A lift that leaves parts to find counts as a wrong answer; a graze would add more.
    EXPECT_EQ(w.screen->wrongAnswers, static_cast<int>(parts.size()) - 1);
  }
}

}  // namespace
