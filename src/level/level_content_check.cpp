#include "level/level_content_check.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>

#include "level/erase_object.h"
#include "level/level.h"
#include "level/level_check.h"
#include "level/normal_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "scratch/scratch_card_manager.h"

using namespace platform;

namespace {

// A cover texel counts as part of the picture when it is at least this opaque (the meter of
// a cover with alpha counts such texels only).
constexpr uint8_t kVisibleAlpha = 84;
// A picture up to this many times the area of a cover's box may be what the cover hides.
constexpr float kMostBeneath = 1.5f;
// Where a cover is at least this opaque, what lies beneath it does not show through.
constexpr uint8_t kHidingAlpha = 200;
// Sample spacing over a cover (texels) and between the marker places tried (world units).
constexpr int kTexelStride = 4;
constexpr float kPlaceStep = 0.04f;

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab{b.x - a.x, b.y - a.y};
  const float length2 = ab.x * ab.x + ab.y * ab.y;
  float t = length2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = p.x - (a.x + t * ab.x), dy = p.y - (a.y + t * ab.y);
  return std::sqrt(dx * dx + dy * dy);
}

// Distance from p to a convex piece (0 inside it).
float DistanceTo(const WorldShape2D& shape, Vector2 p) {
  if (shape.circle) {
    const float dx = p.x - shape.center.x, dy = p.y - shape.center.y;
    return std::max(0.0f, std::sqrt(dx * dx + dy * dy) - shape.radius);
  }
  const size_t n = shape.points.size();
  if (n == 0) return INFINITY;
  bool inside = n >= 3;
  float nearest = INFINITY;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 a = shape.points[i], b = shape.points[(i + 1) % n];
    // Counter-clockwise points: inside is to the left of every edge.
    if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) inside = false;
    nearest = std::min(nearest, DistanceToSegment(p, a, b));
  }
  return inside ? 0.0f : nearest;
}

std::vector<WorldShape2D> ShapesToAvoid(const GameObject& root) {
  std::vector<WorldShape2D> shapes;
  for (const SCR_Normal* stay : root.GetComponentsInChildren<SCR_Normal>(true))
    for (const Collider2D* c : stay->gameObject().GetComponents<Collider2D>())
      c->WorldShapes(shapes);
  return shapes;
}

bool MarkerMayBeAt(const std::vector<WorldShape2D>& avoid, Vector2 p, float markerRadius) {
  for (const WorldShape2D& shape : avoid)
    if (DistanceTo(shape, p) <= markerRadius) return false;
  return true;
}

std::string Named(const GameObject& go) {
  return "'" + go.Name() + "'";
}

std::string Percent(float share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", share * 100.0f);
  return text;
}

void CheckQuestion(const SCR_Level& level, const std::string& where, const LevelCheckRules& rules,
                   std::vector<std::string>& problems) {
  if (level.question.empty()) {
    problems.push_back(where + ": question is empty");
    return;
  }
  if (!rules.questionFont) return;
  const TextExtent extent =
      MeasureText(*rules.questionFont, rules.questionSize, level.question, rules.questionWidth);
  if (extent.lines > rules.questionLines || extent.height > rules.questionHeight ||
      extent.width > rules.questionWidth)
    problems.push_back(where + ": question \"" + level.question + "\" takes " +
                       std::to_string(extent.lines) + " lines (" + std::to_string(extent.height) +
                       " px high) at " + std::to_string(rules.questionSize) +
                       " px; its box holds " + std::to_string(rules.questionLines) + " lines in " +
                       std::to_string(rules.questionWidth) + " x " +
                       std::to_string(rules.questionHeight));
}

// The objects that show a part's cover: the card manager gives them their picture at start.
std::set<const GameObject*> ScratchSurfaces(const GameObject& root) {
  std::set<const GameObject*> surfaces;
  for (const SCR_ScratchCardManager* m : root.GetComponentsInChildren<SCR_ScratchCardManager>(true))
    if (const GameObject* card = m->SpriteCard.Get()) surfaces.insert(card);
  return surfaces;
}

void CheckPictures(const GameObject& root, std::vector<std::string>& problems) {
  const std::set<const GameObject*> surfaces = ScratchSurfaces(root);
  for (const SCR_ScratchCardManager* m :
       root.GetComponentsInChildren<SCR_ScratchCardManager>(true)) {
    const std::string who = Named(m->gameObject()) + " (SCR_ScratchCardManager)";
    if (!m->ScratchSurfaceSprite)
      problems.push_back(who + ": ScratchSurfaceSprite names no picture");
    if (!m->EraseTexture) problems.push_back(who + ": EraseTexture names no brush");
  }
  for (const SpriteRenderer* r : root.GetComponentsInChildren<SpriteRenderer>(true))
    if (!surfaces.count(&r->gameObject()) && !r->GetSprite())
      problems.push_back(Named(r->gameObject()) + " (SpriteRenderer): sprite names no picture");
}

// A picture as placed on the board: its texels in world space and back.
struct PlacedPicture {
  const Sprite* sprite = nullptr;
  const Texture* texture = nullptr;
  const Transform* placed = nullptr;

  explicit operator bool() const { return sprite && texture && texture->Readable() && placed; }
  int Width() const { return static_cast<int>(sprite->TextureRect().width); }
  int Height() const { return static_cast<int>(sprite->TextureRect().height); }
  uint8_t AlphaAt(int x, int y) const {
    const Rect& rect = sprite->TextureRect();
    return texture->GetPixel32(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y).a;
  }
  // World position of the texel corner (x, y) (texel centres at x + 0.5).
  Vector3 World(float x, float y) const {
    const float ppu = sprite->PixelsPerUnit();
    const Vector2 pivot = sprite->Pivot();
    return placed->TransformPoint(
        {x / ppu - pivot.x * Width() / ppu, y / ppu - pivot.y * Height() / ppu, 0});
  }
  // Alpha of the texel under a world position (0 off the picture).
  uint8_t AlphaUnder(Vector3 world) const {
    const Vector3 local = placed->InverseTransformPoint(world);
    const float ppu = sprite->PixelsPerUnit();
    const Vector2 pivot = sprite->Pivot();
    const int x = static_cast<int>(std::floor(local.x * ppu + pivot.x * Width()));
    const int y = static_cast<int>(std::floor(local.y * ppu + pivot.y * Height()));
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    return AlphaAt(x, y);
  }
};

PlacedPicture CoverOf(const GameObject& part) {
  const SCR_ScratchCardManager* manager = part.GetComponent<SCR_ScratchCardManager>();
  if (!manager || !manager->ScratchSurfaceSprite) return {};
  const GameObject* surface = manager->SpriteCard.Get();
  return {manager->ScratchSurfaceSprite.Get().get(),
          manager->ScratchSurfaceSprite->GetTexture().get(),
          surface ? &surface->transform() : &part.transform()};
}

PlacedPicture PictureOf(const SpriteRenderer& renderer) {
  const std::shared_ptr<Sprite> sprite = renderer.GetSprite();
  if (!sprite) return {};
  return {sprite.get(), sprite->GetTexture().get(), &renderer.gameObject().transform()};
}

// Whether an object is shown with the level: it and every parent up to the root are active
// (a template is not in a scene, so its objects' hierarchy flags say nothing yet).
bool ShownWithLevel(const GameObject& root, const GameObject& object) {
  for (const GameObject* o = &object; o && o != &root; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}

// The pictures drawn beneath a part's cover as what it hides: shown with the level, below the
// cover, centred within the cover's box and not much bigger than it (the backdrop, or a sign
// whose word the cover hides, are not what it hides).
std::vector<const SpriteRenderer*> PicturesBeneath(const GameObject& root, const GameObject& part,
                                                   const std::set<const GameObject*>& surfaces) {
  std::vector<const SpriteRenderer*> beneath;
  const SCR_ScratchCardManager* manager = part.GetComponent<SCR_ScratchCardManager>();
  const GameObject* card = manager ? manager->SpriteCard.Get() : nullptr;
  const SpriteRenderer* cardRenderer = card ? card->GetComponent<SpriteRenderer>() : nullptr;
  if (!cardRenderer) return beneath;
  const Bounds cover = VisibleCoverBox(part);
  for (const SpriteRenderer* r : root.GetComponentsInChildren<SpriteRenderer>(true)) {
    if (surfaces.count(&r->gameObject()) || !r->GetSprite() ||
        !ShownWithLevel(root, r->gameObject()) || r->SortingOrder() >= cardRenderer->SortingOrder())
      continue;
    const Bounds box = r->WorldBounds();
    const bool centred = box.center.x >= cover.Min().x && box.center.x <= cover.Max().x &&
                         box.center.y >= cover.Min().y && box.center.y <= cover.Max().y;
    const float area = box.Size().x * box.Size().y;
    if (centred && area <= kMostBeneath * cover.Size().x * cover.Size().y) beneath.push_back(r);
  }
  return beneath;
}

void CheckTargetSize(const GameObject& part, const LevelCheckRules& rules,
                     std::vector<std::string>& problems) {
  const Vector2 size = VisibleCoverSize(part);
  const int width = static_cast<int>(std::lround(size.x * rules.pixelsPerUnit));
  const int height = static_cast<int>(std::lround(size.y * rules.pixelsPerUnit));
  if (width < rules.minTargetPixels || height < rules.minTargetPixels)
    problems.push_back(
        Named(part) + " (SCR_Erase): its cover shows " + std::to_string(width) + " x " +
        std::to_string(height) + " px at the reference; a target needs at least " +
        std::to_string(rules.minTargetPixels) + " x " + std::to_string(rules.minTargetPixels));
}

void CheckWhatItHides(const GameObject& root, const GameObject& part, const LevelCheckRules& rules,
                      std::vector<std::string>& problems) {
  for (const SpriteRenderer* beneath : PicturesBeneath(root, part, ScratchSurfaces(root))) {
    const float share = ShowingShare(part, *beneath);
    if (share > rules.maxShowingShare)
      problems.push_back(Named(part) + " (SCR_Erase): " + Percent(share) + " of " +
                         Named(beneath->gameObject()) +
                         " beneath it shows before it is rubbed; its cover must hide more than " +
                         Percent(1.0f - rules.maxShowingShare));
  }
}

}  // namespace

Bounds VisibleCoverBox(const GameObject& part) {
  const PlacedPicture cover = CoverOf(part);
  if (!cover) return {};
  int left = INT_MAX, right = -1, bottom = INT_MAX, top = -1;
  for (int y = 0; y < cover.Height(); ++y)
    for (int x = 0; x < cover.Width(); ++x)
      if (cover.AlphaAt(x, y) >= kVisibleAlpha) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
      }
  if (right < 0) return {};
  const Vector3 a = cover.World(float(left), float(bottom));
  const Vector3 b = cover.World(float(right + 1), float(top + 1));
  Bounds box;
  box.SetMinMax({std::min(a.x, b.x), std::min(a.y, b.y), 0},
                {std::max(a.x, b.x), std::max(a.y, b.y), 0});
  return box;
}

Vector2 VisibleCoverSize(const GameObject& part) {
  const Vector3 size = VisibleCoverBox(part).Size();
  return {size.x, size.y};
}

float ShowingShare(const GameObject& part, const SpriteRenderer& beneath) {
  const PlacedPicture cover = CoverOf(part);
  const PlacedPicture picture = PictureOf(beneath);
  if (!cover || !picture) return 0.0f;
  int visible = 0, showing = 0;
  for (int y = 0; y < picture.Height(); y += kTexelStride / 2)
    for (int x = 0; x < picture.Width(); x += kTexelStride / 2) {
      if (picture.AlphaAt(x, y) < kVisibleAlpha) continue;
      ++visible;
      showing += cover.AlphaUnder(picture.World(x + 0.5f, y + 0.5f)) < kHidingAlpha;
    }
  return visible > 0 ? static_cast<float>(showing) / static_cast<float>(visible) : 0.0f;
}

float ReachableShare(const GameObject& root, const GameObject& part, const LevelCheckRules& rules) {
  const SCR_ScratchCardManager* manager = part.GetComponent<SCR_ScratchCardManager>();
  if (!manager || !manager->ScratchSurfaceSprite) return 0.0f;
  const Sprite& cover = *manager->ScratchSurfaceSprite;
  const std::shared_ptr<Texture>& texture = cover.GetTexture();
  if (!texture || !texture->Readable()) return 0.0f;
  const GameObject* surface = manager->SpriteCard.Get();
  const Transform& placed = surface ? surface->transform() : part.transform();
  const std::vector<WorldShape2D> avoid = ShapesToAvoid(root);

  const Rect rect = cover.TextureRect();
  const float ppu = cover.PixelsPerUnit();
  const Vector2 pivot = cover.Pivot();
  // Places the finger may be, on a grid over the cover and a dab's reach round it, computed
  // once: a texel is cleared when one of them lies within the dab's radius.
  const Vector3 lower =
      placed.TransformPoint({-pivot.x * rect.width / ppu, -pivot.y * rect.height / ppu, 0});
  const Vector3 upper = placed.TransformPoint(
      {(1 - pivot.x) * rect.width / ppu, (1 - pivot.y) * rect.height / ppu, 0});
  const float minX = std::min(lower.x, upper.x) - rules.dabRadius,
              maxX = std::max(lower.x, upper.x) + rules.dabRadius;
  const float minY = std::min(lower.y, upper.y) - rules.dabRadius,
              maxY = std::max(lower.y, upper.y) + rules.dabRadius;
  const int columns = static_cast<int>((maxX - minX) / kPlaceStep) + 1;
  const int rows = static_cast<int>((maxY - minY) / kPlaceStep) + 1;
  std::vector<uint8_t> allowed(static_cast<size_t>(columns) * rows);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i)
      allowed[static_cast<size_t>(j) * columns + i] =
          MarkerMayBeAt(avoid,
                        {minX + i * kPlaceStep + rules.markerOffset.x,
                         minY + j * kPlaceStep + rules.markerOffset.y},
                        rules.markerRadius);
  const int reach = static_cast<int>(rules.dabRadius / kPlaceStep);

  int visible = 0, cleared = 0;
  for (int y = 0; y < static_cast<int>(rect.height); y += kTexelStride)
    for (int x = 0; x < static_cast<int>(rect.width); x += kTexelStride) {
      if (texture->GetPixel32(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y).a <
          kVisibleAlpha)
        continue;
      ++visible;
      const Vector3 w = placed.TransformPoint({(x + 0.5f) / ppu - pivot.x * rect.width / ppu,
                                               (y + 0.5f) / ppu - pivot.y * rect.height / ppu, 0});
      const int ci = static_cast<int>(std::lround((w.x - minX) / kPlaceStep));
      const int cj = static_cast<int>(std::lround((w.y - minY) / kPlaceStep));
      bool reached = false;
      for (int dj = -reach; dj <= reach && !reached; ++dj)
        for (int di = -reach; di <= reach && !reached; ++di) {
          const int i = ci + di, j = cj + dj;
          if (i < 0 || j < 0 || i >= columns || j >= rows) continue;
          if (float(di * di + dj * dj) * kPlaceStep * kPlaceStep >
              rules.dabRadius * rules.dabRadius)
            continue;
          reached = allowed[static_cast<size_t>(j) * columns + i] != 0;
        }
      cleared += reached;
    }
  return visible > 0 ? static_cast<float>(cleared) / static_cast<float>(visible) : 0.0f;
}

std::vector<std::string> CheckLevelContent(const GameObject& root, const std::string& file,
                                           const std::string& expectedName,
                                           const LevelCheckRules& rules) {
  std::vector<std::string> problems = CheckLevelTemplate(root);
  if (const SCR_Level* level = root.GetComponent<SCR_Level>()) {
    const std::string where = Named(root) + " (SCR_Level)";
    if (level->level != expectedName)
      problems.push_back(where + ": level is \"" + level->level +
                         "\"; its place in the list makes it \"" + expectedName + "\"");
    CheckQuestion(*level, where, rules, problems);
    CheckPictures(root, problems);
    const float limit = SCR_Erase::LimitFor(level->level) / 100.0f;
    for (const SCR_Erase* part : root.GetComponentsInChildren<SCR_Erase>(true)) {
      CheckTargetSize(part->gameObject(), rules, problems);
      CheckWhatItHides(root, part->gameObject(), rules, problems);
      const float share = ReachableShare(root, part->gameObject(), rules);
      if (share <= limit)
        problems.push_back(Named(part->gameObject()) +
                           " (SCR_Erase): a stroke that keeps clear of the parts that "
                           "must stay rubs only " +
                           Percent(share) + " of its cover; it needs more than " + Percent(limit));
    }
  }
  for (std::string& p : problems)
    p = file + ": " + p;
  return problems;
}
