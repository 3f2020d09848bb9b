#include "level/level_content_check.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "level/erase_object.h"
#include "level/level.h"
#include "level/level_check.h"
#include "level/level_object.h"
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
// A picture is among what a cover hides when at least this share of its box lies within the
// cover's: a reward pushed half out from under its cover is still that cover's reward.
constexpr float kBeneathShare = 0.25f;
// A cover hides something when a picture other than the backdrop lies under at least this
// share of it.
constexpr float kHidesSomething = 0.05f;
// A picture lying with at least this share of itself on a bigger one is drawn on it.
constexpr float kDrawnOn = 0.9f;
// A picture covering at least this share of the board is the backdrop.
constexpr float kBackdropShare = 0.8f;
// How far a part may reach past the board's edge (world units) before it is off the board.
constexpr float kBoardSlack = 0.01f;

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
  auto measure = [&](const std::string& language, const std::string& question) {
    const TextExtent extent =
        MeasureText(*rules.questionFont, rules.questionSize, question, rules.questionWidth);
    if (extent.lines > rules.questionLines || extent.height > rules.questionHeight ||
        extent.width > rules.questionWidth)
      problems.push_back(
          where + ": question" + (language.empty() ? "" : " in " + language) + " \"" + question +
          "\" takes " + std::to_string(extent.lines) + " lines (" + std::to_string(extent.height) +
          " px high, " + std::to_string(extent.width) + " px wide) at " +
          std::to_string(rules.questionSize) + " px; its box holds " +
          std::to_string(rules.questionLines) + " lines in " + std::to_string(rules.questionWidth) +
          " x " + std::to_string(rules.questionHeight));
  };
  measure("", level.question);
  for (const auto& [language, catalogue] : rules.questionLanguages) {
    const std::string& translated = catalogue.Translate(level.question);
    // An untranslated question shows the English, measured above.
    if (&translated != &level.question && translated != level.question)
      measure(language, translated);
  }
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
  // The alpha of the colour it is drawn with: the renderer's tint fades the whole picture.
  float tint = 1.0f;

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
  // Alpha of a texel as drawn, the tint applied.
  uint8_t DrawnAlphaAt(int x, int y) const { return Drawn(AlphaAt(x, y)); }
  uint8_t DrawnAlphaUnder(Vector3 world) const { return Drawn(AlphaUnder(world)); }
  uint8_t Drawn(uint8_t alpha) const {
    return static_cast<uint8_t>(std::lround(alpha * std::clamp(tint, 0.0f, 1.0f)));
  }
  // The world box round the whole quad.
  Bounds Box() const {
    const Vector3 corners[] = {World(0, 0), World(float(Width()), 0), World(0, float(Height())),
                               World(float(Width()), float(Height()))};
    Vector3 lo = corners[0], hi = corners[0];
    for (const Vector3& c : corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), 0};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), 0};
    }
    Bounds box;
    box.SetMinMax(lo, hi);
    return box;
  }
};

// The renderer that shows a part's cover (null when the part has none).
const SpriteRenderer* CoverRenderer(const GameObject& part) {
  const SCR_ScratchCardManager* manager = part.GetComponent<SCR_ScratchCardManager>();
  const GameObject* surface = manager ? manager->SpriteCard.Get() : nullptr;
  return surface ? surface->GetComponent<SpriteRenderer>() : nullptr;
}

PlacedPicture CoverOf(const GameObject& part) {
  const SCR_ScratchCardManager* manager = part.GetComponent<SCR_ScratchCardManager>();
  if (!manager || !manager->ScratchSurfaceSprite) return {};
  const GameObject* surface = manager->SpriteCard.Get();
  const SpriteRenderer* renderer = CoverRenderer(part);
  return {manager->ScratchSurfaceSprite.Get().get(),
          manager->ScratchSurfaceSprite->GetTexture().get(),
          surface ? &surface->transform() : &part.transform(),
          renderer ? renderer->GetColor().a : 1.0f};
}

PlacedPicture PictureOf(const SpriteRenderer& renderer) {
  const std::shared_ptr<Sprite> sprite = renderer.GetSprite();
  if (!sprite) return {};
  return {sprite.get(), sprite->GetTexture().get(), &renderer.gameObject().transform(),
          renderer.GetColor().a};
}

// Whether an object is shown with the level: it and every parent up to the root are active
// (a template is not in a scene, so its objects' hierarchy flags say nothing yet).
bool ShownWithLevel(const GameObject& root, const GameObject& object) {
  for (const GameObject* o = &object; o && o != &root; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}

float Area(const Bounds& b) {
  return b.Size().x * b.Size().y;
}

float OverlapArea(const Bounds& a, const Bounds& b) {
  const float w = std::min(a.Max().x, b.Max().x) - std::max(a.Min().x, b.Min().x);
  const float h = std::min(a.Max().y, b.Max().y) - std::max(a.Min().y, b.Min().y);
  return w > 0 && h > 0 ? w * h : 0.0f;
}

// One picture of the playing view as it is drawn at the start: a plain picture, or the cover
// of a part to erase or of a part that must stay.
struct DrawnPicture {
  enum Kind { kPicture, kCover, kDecoy };
  Kind kind = kPicture;
  const GameObject* object = nullptr;  // the part, or the picture's own object
  const SpriteRenderer* renderer = nullptr;
  PlacedPicture picture;
  int order = 0;
  size_t sequence = 0;  // drawing order among equal sorting orders
  Bounds box;
  bool backdrop = false;

  bool Above(const DrawnPicture& other) const {
    return order != other.order ? order > other.order : sequence > other.sequence;
  }
};

// The pictures the player sees at the start, back to front: every sprite of the playing view
// shown with the level and drawn at all, the covers with their cover pictures (their surface
// has none until the level starts). The progress chain is left out: its pictures are the
// interface's, stacked in one place on purpose.
std::vector<DrawnPicture> PlayingView(const GameObject& root, const LevelCheckRules& rules) {
  const SCR_Level* level = root.GetComponent<SCR_Level>();
  const GameObject* view = level && level->activeScreen.Get() ? level->activeScreen.Get() : &root;
  std::set<const GameObject*> chain;
  if (level)
    for (const auto& entry : level->listObOverlap)
      if (const GameObject* go = entry.Get()) chain.insert(go);
  std::map<const GameObject*, const GameObject*> partOfSurface;
  for (const SCR_ScratchCardManager* m : root.GetComponentsInChildren<SCR_ScratchCardManager>(true))
    if (const GameObject* card = m->SpriteCard.Get()) partOfSurface[card] = &m->gameObject();
  const float boardArea = rules.boardSize.x * rules.boardSize.y;

  std::vector<DrawnPicture> drawn;
  for (const SpriteRenderer* r : view->GetComponentsInChildren<SpriteRenderer>(true)) {
    const GameObject& go = r->gameObject();
    if (!ShownWithLevel(root, go)) continue;
    bool inChain = false;
    for (const GameObject* o = &go; o && o != view && !inChain; o = o->Parent())
      inChain = chain.count(o) > 0;
    if (inChain) continue;
    DrawnPicture d;
    d.renderer = r;
    d.order = r->SortingOrder();
    d.sequence = drawn.size();
    if (auto it = partOfSurface.find(&go); it != partOfSurface.end()) {
      d.object = it->second;
      d.picture = CoverOf(*it->second);
      d.kind = it->second->GetComponent<SCR_Erase>()    ? DrawnPicture::kCover
               : it->second->GetComponent<SCR_Normal>() ? DrawnPicture::kDecoy
                                                        : DrawnPicture::kPicture;
    } else {
      d.object = &go;
      d.picture = PictureOf(*r);
    }
    if (!d.picture || d.picture.Drawn(255) < kVisibleAlpha) continue;  // a hint not yet shown
    d.box = d.picture.Box();
    d.backdrop = d.kind == DrawnPicture::kPicture && Area(d.box) >= kBackdropShare * boardArea;
    drawn.push_back(d);
  }
  return drawn;
}

// The share of `picture`'s visible texels that no picture drawn above it hides.
float ShowingIn(const std::vector<DrawnPicture>& view, const DrawnPicture& picture) {
  std::vector<const DrawnPicture*> above;
  for (const DrawnPicture& d : view)
    if (&d != &picture && d.Above(picture) && OverlapArea(d.box, picture.box) > 0)
      above.push_back(&d);
  const PlacedPicture& p = picture.picture;
  int visible = 0, showing = 0;
  for (int y = 0; y < p.Height(); y += kTexelStride / 2)
    for (int x = 0; x < p.Width(); x += kTexelStride / 2) {
      if (p.DrawnAlphaAt(x, y) < kVisibleAlpha) continue;
      ++visible;
      const Vector3 w = p.World(x + 0.5f, y + 0.5f);
      bool hidden = false;
      for (size_t i = 0; i < above.size() && !hidden; ++i)
        hidden = above[i]->picture.DrawnAlphaUnder(w) >= kHidingAlpha;
      showing += !hidden;
    }
  return visible > 0 ? static_cast<float>(showing) / static_cast<float>(visible) : 0.0f;
}

// The pictures a cover hides: plain pictures (not the backdrop) drawn below it, not much
// bigger than it, with a good share of their box within its visible box.
std::vector<const DrawnPicture*> HiddenBy(const std::vector<DrawnPicture>& view,
                                          const DrawnPicture& cover, const Bounds& coverBox) {
  std::vector<const DrawnPicture*> hidden;
  for (const DrawnPicture& d : view) {
    if (d.kind != DrawnPicture::kPicture || d.backdrop || !cover.Above(d)) continue;
    const float area = Area(d.box);
    if (area > 0 && area <= kMostBeneath * Area(coverBox) &&
        OverlapArea(d.box, coverBox) >= kBeneathShare * area)
      hidden.push_back(&d);
  }
  return hidden;
}

// The share of a cover's visible texels with a plain picture other than the backdrop beneath.
float ShareOverSomething(const std::vector<DrawnPicture>& view, const DrawnPicture& cover) {
  std::vector<const DrawnPicture*> below;
  for (const DrawnPicture& d : view)
    if (d.kind == DrawnPicture::kPicture && !d.backdrop && cover.Above(d) &&
        OverlapArea(d.box, cover.box) > 0)
      below.push_back(&d);
  const PlacedPicture& c = cover.picture;
  int visible = 0, over = 0;
  for (int y = 0; y < c.Height(); y += kTexelStride)
    for (int x = 0; x < c.Width(); x += kTexelStride) {
      if (c.AlphaAt(x, y) < kVisibleAlpha) continue;
      ++visible;
      const Vector3 w = c.World(x + 0.5f, y + 0.5f);
      bool something = false;
      for (size_t i = 0; i < below.size() && !something; ++i)
        something = below[i]->picture.DrawnAlphaUnder(w) >= kVisibleAlpha;
      over += something;
    }
  return visible > 0 ? static_cast<float>(over) / static_cast<float>(visible) : 0.0f;
}

// The share of the smaller picture's visible texels that the other one's draws over or under.
float OverlapShare(const DrawnPicture& a, const DrawnPicture& b) {
  const DrawnPicture& small = Area(a.box) <= Area(b.box) ? a : b;
  const DrawnPicture& other = &small == &a ? b : a;
  const PlacedPicture& p = small.picture;
  int visible = 0, shared = 0;
  for (int y = 0; y < p.Height(); y += kTexelStride)
    for (int x = 0; x < p.Width(); x += kTexelStride) {
      if (p.DrawnAlphaAt(x, y) < kVisibleAlpha) continue;
      ++visible;
      shared += other.picture.DrawnAlphaUnder(p.World(x + 0.5f, y + 0.5f)) >= kVisibleAlpha;
    }
  return visible > 0 ? static_cast<float>(shared) / static_cast<float>(visible) : 0.0f;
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

std::string Who(const DrawnPicture& d) {
  return Named(*d.object) + (d.kind == DrawnPicture::kCover   ? " (SCR_Erase)"
                             : d.kind == DrawnPicture::kDecoy ? " (SCR_Normal)"
                                                              : "");
}

// A picture's name as the designer thinks of it: its file's stem, without the size suffix a
// cover cut to what it hides carries ("mud_320x220" is mud).
std::string PictureName(const std::string& path) {
  std::string stem = path.substr(path.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find_last_of('.'));
  const size_t cut = stem.find_last_of('_');
  if (cut != std::string::npos && cut + 1 < stem.size()) {
    const std::string size = stem.substr(cut + 1);
    const size_t x = size.find('x');
    const auto digits = [](const std::string& t) {
      return !t.empty() &&
             std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    if (x != std::string::npos && digits(size.substr(0, x)) && digits(size.substr(x + 1)))
      stem = stem.substr(0, cut);
  }
  return stem;
}

// The covers: what each hides, that they hide something, are drawn opaque and keep their
// reward out of view.
void CheckCovers(const std::vector<DrawnPicture>& view, const LevelCheckRules& rules,
                 std::vector<std::string>& problems,
                 std::set<std::pair<const DrawnPicture*, const DrawnPicture*>>& covered,
                 LevelSummary& summary) {
  for (const DrawnPicture& cover : view) {
    if (cover.kind != DrawnPicture::kCover) continue;
    const std::string who = Who(cover);
    if (cover.picture.Drawn(255) < kHidingAlpha)
      problems.push_back(who + ": its cover is drawn at " + Percent(cover.picture.tint) +
                         " opacity (the colour of " + Named(cover.renderer->gameObject()) +
                         "); what it hides shows through it");
    const std::vector<const DrawnPicture*> hidden =
        HiddenBy(view, cover, VisibleCoverBox(*cover.object));
    // A cover with no reward of its own may still show what it hides of a bigger picture (an
    // eye too many on a face); over the backdrop alone it reveals nothing.
    if (hidden.empty() && ShareOverSomething(view, cover) < kHidesSomething)
      problems.push_back(who +
                         ": its cover hides nothing; only the backdrop lies beneath it, so "
                         "rubbing it away reveals nothing");
    const SCR_ScratchCardManager* manager = cover.object->GetComponent<SCR_ScratchCardManager>();
    const std::string coverName = PictureName(manager ? manager->ScratchSurfaceSprite.Path() : "");
    for (const DrawnPicture* reward : hidden) {
      covered.insert({&cover, reward});
      summary.coverRewards.insert({coverName, PictureName(reward->renderer->SpritePath())});
    }
  }
  std::set<const DrawnPicture*> rewards;
  for (const auto& [cover, reward] : covered)
    rewards.insert(reward);
  for (const DrawnPicture* reward : rewards) {
    const float share = ShowingIn(view, *reward);
    if (share <= rules.maxShowingShare) continue;
    for (const auto& [cover, r] : covered)
      if (r == reward) {
        problems.push_back(Who(*cover) + ": " + Percent(share) + " of " + Who(*reward) +
                           " beneath it shows before it is rubbed; its cover must hide more "
                           "than " +
                           Percent(1.0f - rules.maxShowingShare));
        break;
      }
  }
}

// Every part, to erase or to stay, lies wholly on the board: past its edge the picture is cut
// off by the interface round it, and a finger cannot reach it.
void CheckOnBoard(const GameObject& root, const LevelCheckRules& rules,
                  std::vector<std::string>& problems) {
  const Vector2 lo{rules.boardCentre.x - rules.boardSize.x / 2,
                   rules.boardCentre.y - rules.boardSize.y / 2};
  const Vector2 hi{rules.boardCentre.x + rules.boardSize.x / 2,
                   rules.boardCentre.y + rules.boardSize.y / 2};
  for (const SCR_Base* part : root.GetComponentsInChildren<SCR_Base>(true)) {
    const GameObject& go = part->gameObject();
    if (!CoverOf(go)) continue;
    const Bounds box = VisibleCoverBox(go);
    const struct {
      const char* edge;
      float past;
    } edges[] = {{"left", lo.x - box.Min().x},
                 {"right", box.Max().x - hi.x},
                 {"bottom", lo.y - box.Min().y},
                 {"top", box.Max().y - hi.y}};
    const auto* worst =
        std::max_element(std::begin(edges), std::end(edges),
                         [](const auto& a, const auto& b) { return a.past < b.past; });
    if (worst->past <= kBoardSlack) continue;
    const bool off =
        box.Max().x < lo.x || box.Min().x > hi.x || box.Max().y < lo.y || box.Min().y > hi.y;
    const std::string kind = go.GetComponent<SCR_Erase>() ? " (SCR_Erase)" : " (SCR_Normal)";
    problems.push_back(Named(go) + kind + ": its cover " +
                       (off ? std::string("lies off the board")
                            : "reaches " +
                                  std::to_string(std::lround(worst->past * rules.pixelsPerUnit)) +
                                  " px past the board's " + worst->edge + " edge") +
                       "; every part must lie on the board");
  }
}

// Each part to erase's hint ring circles its cover: a hint that lights somewhere else sends
// the player the wrong way.
void CheckHints(const GameObject& root, const LevelCheckRules& rules,
                std::vector<std::string>& problems) {
  for (const SCR_Erase* part : root.GetComponentsInChildren<SCR_Erase>(true)) {
    const GameObject* hint = part->HintObject.Get();
    const SpriteRenderer* ring = hint ? hint->GetComponent<SpriteRenderer>() : nullptr;
    if (!ring || !ring->GetSprite() || !CoverOf(part->gameObject())) continue;
    const Bounds cover = VisibleCoverBox(part->gameObject());
    const Vector3 off = ring->WorldBounds().center - cover.center;
    if (std::fabs(off.x) <= rules.hintReach * cover.Size().x &&
        std::fabs(off.y) <= rules.hintReach * cover.Size().y)
      continue;
    char offset[64];
    const auto tidy = [](float v) { return std::fabs(v) < 0.005f ? 0.0f : v; };  // no "-0.00"
    std::snprintf(offset, sizeof offset, "%.2f, %.2f", tidy(off.x), tidy(off.y));
    problems.push_back(Named(part->gameObject()) + " (SCR_Erase): its hint ring " + Named(*hint) +
                       " is centred " + offset +
                       " units from the middle of its cover; the ring must circle the cover");
  }
}

// Objects that overlap are a cover and what it covers; anything else overlapping (a cat half
// on a clock, two props on one spot) reads as a drawing fault.
void CheckOverlaps(const std::vector<DrawnPicture>& view, const LevelCheckRules& rules,
                   const std::set<std::pair<const DrawnPicture*, const DrawnPicture*>>& covered,
                   std::vector<std::string>& warnings) {
  std::map<const DrawnPicture*, std::set<const DrawnPicture*>> coversOf;
  for (const auto& [cover, reward] : covered)
    coversOf[reward].insert(cover);
  for (size_t i = 0; i < view.size(); ++i)
    for (size_t j = i + 1; j < view.size(); ++j) {
      const DrawnPicture& a = view[i];
      const DrawnPicture& b = view[j];
      if (a.backdrop || b.backdrop || OverlapArea(a.box, b.box) <= 0) continue;
      const DrawnPicture& upper = b.Above(a) ? b : a;
      if (upper.kind == DrawnPicture::kCover) continue;  // a cover and what it covers
      // Two pictures one cover hides (a face drawn on the mirror beneath the steam).
      const auto& ca = coversOf[&a];
      const auto& cb = coversOf[&b];
      if (std::any_of(ca.begin(), ca.end(), [&](const DrawnPicture* c) { return cb.count(c); }))
        continue;
      const float share = OverlapShare(a, b);
      // A small thing drawn wholly on a bigger one (a word on a sign, an apple in a tree) is
      // the picture's own make-up; what is wrong is two things half on each other.
      const DrawnPicture& lower = &upper == &a ? b : a;
      if (share >= kDrawnOn && Area(upper.box) <= Area(lower.box)) continue;
      if (share > rules.overlapShare)
        warnings.push_back(Who(a) + " and " + Who(b) + " overlap on " + Percent(share) +
                           " of the smaller; only a cover should lie over another object");
    }
}

void CheckDecoySizes(const GameObject& root, const LevelCheckRules& rules,
                     std::vector<std::string>& warnings) {
  float target = 0;
  for (const SCR_Erase* part : root.GetComponentsInChildren<SCR_Erase>(true)) {
    const Vector2 size = VisibleCoverSize(part->gameObject());
    target = std::max(target, size.x * size.y);
  }
  if (target <= 0) return;
  for (const SCR_Normal* decoy : root.GetComponentsInChildren<SCR_Normal>(true)) {
    const Vector2 size = VisibleCoverSize(decoy->gameObject());
    const float ratio = size.x * size.y / target;
    if (ratio <= rules.decoyAreaRatio) continue;
    char times[32];
    std::snprintf(times, sizeof times, "%.1f", ratio);
    warnings.push_back(Named(decoy->gameObject()) + " (SCR_Normal): " + times +
                       " times the area of the biggest part to erase; a decoy that big draws "
                       "every eye away from the find");
  }
}

// --- the question and the answer --------------------------------------------------------------

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '\'') {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    // "giraffe's" is the giraffe.
    if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0)
      word.resize(word.size() - 2);
    while (!word.empty() && word.back() == '\'')
      word.pop_back();
    if (!word.empty()) words.push_back(word);
    word.clear();
  }
  return words;
}

// A word without its plural ending, so "keys" is "key" and "mice" is "mouse".
std::string Stem(std::string w) {
  static const std::map<std::string, std::string> irregular = {
      {"mice", "mouse"},     {"geese", "goose"}, {"feet", "foot"},    {"teeth", "tooth"},
      {"children", "child"}, {"men", "man"},     {"women", "woman"},  {"leaves", "leaf"},
      {"knives", "knife"},   {"wolves", "wolf"}, {"people", "person"}};
  if (auto it = irregular.find(w); it != irregular.end()) return it->second;
  const auto ends = [&](const char* tail) {
    const size_t n = std::strlen(tail);
    return w.size() > n + 1 && w.compare(w.size() - n, n, tail) == 0;
  };
  if (ends("ies")) return w.substr(0, w.size() - 3) + "y";
  if (ends("ches") || ends("shes") || ends("sses") || ends("xes")) return w.substr(0, w.size() - 2);
  if (ends("s") && !ends("ss")) return w.substr(0, w.size() - 1);
  return w;
}

// The word a question asks the player to look for: what follows the last "find", "where",
// "spot", "count", "how many" or "then", past the little words. Empty for a question that
// asks for nothing by name ("Help the shirt dry", "Where is the third?"). "Which" questions
// name the kind the answer is one of ("which boat": the ship), so they give no word.
std::string QuestionKeyWord(const std::string& question) {
  static const std::set<std::string> little = {
      "the",    "a",     "an",      "my",       "your",       "his",         "her",       "its",
      "their",  "our",   "this",    "that",     "these",      "those",       "some",      "all",
      "every",  "one",   "ones",    "two",      "three",      "four",        "five",      "six",
      "seven",  "eight", "nine",    "ten",      "first",      "second",      "third",     "fourth",
      "fifth",  "last",  "next",    "other",    "hidden",     "missing",     "lost",      "real",
      "only",   "odd",   "little",  "big",      "small",      "is",          "are",       "was",
      "were",   "did",   "does",    "do",       "can",        "could",       "has",       "have",
      "will",   "would", "it",      "they",     "them",       "he",          "she",       "him",
      "many",   "much",  "mistake", "mistakes", "difference", "differences", "something", "thing",
      "things", "wrong", "now",     "here",     "there",      "go",          "went",      "gone"};
  const std::vector<std::string> words = Words(question);
  std::string key;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w != "find" && w != "where" && w != "spot" && w != "count" && w != "how" && w != "then")
      continue;
    std::string found;
    for (size_t j = i + 1; j < words.size() && found.empty(); ++j) {
      const std::string& next = words[j];
      if (next == "find" || next == "where" || next == "then") break;
      if (!little.count(next)) found = Stem(next);
    }
    if (!found.empty()) key = found;
  }
  return key;
}

// Kinds of trick whose question names something else on purpose.
bool NamesSomethingElseOnPurpose(const std::string& trick) {
  return trick == "wordplay" || trick == "double_meaning";
}

void CheckQuestionAsksForTheAnswer(const SCR_Level& level, const LevelDesign& design,
                                   const std::string& where, std::vector<std::string>& warnings) {
  const std::string key = QuestionKeyWord(level.question);
  if (key.empty() || design.answer.empty() || NamesSomethingElseOnPurpose(design.trick)) return;
  // A word of the answer, or one it is part of: the glasses are sunglasses, a star a starfish.
  for (const std::string& w : Words(design.answer))
    if (const std::string stem = Stem(w); stem.find(key) != std::string::npos ||
                                          (stem.size() >= 3 && key.find(stem) != std::string::npos))
      return;
  warnings.push_back(where + ": question \"" + level.question + "\" asks for '" + key +
                     "', but what the answer shows is \"" + design.answer +
                     "\" (design.answer); the question must name what the player finds");
}

void CheckDesign(const LevelDesign& design, std::vector<std::string>& problems) {
  if (design.trick.empty()) problems.push_back("design.trick: names no kind of trick");
  if (design.answer.empty()) problems.push_back("design.answer: names nothing the answer shows");
  if (!design.difficulty)
    problems.push_back("design.difficulty: missing; tools/levels/make_levels.py writes it");
  else if (!(*design.difficulty >= 0.0f && *design.difficulty <= 10.0f))
    problems.push_back("design.difficulty: " + std::to_string(*design.difficulty) +
                       " is outside 0 to 10");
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

float ShowingShare(const GameObject& root, const SpriteRenderer& picture) {
  const std::vector<DrawnPicture> view = PlayingView(root, LevelCheckRules{});
  for (const DrawnPicture& d : view)
    if (d.renderer == &picture) return ShowingIn(view, d);
  return 0.0f;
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

LevelFindings CheckLevelContent(const GameObject& root, const std::string& file,
                                const std::string& expectedName, const LevelCheckRules& rules,
                                const std::optional<LevelDesign>& design) {
  LevelFindings found;
  found.summary.file = file;
  found.summary.design = design;
  std::vector<std::string>& problems = found.problems;
  problems = CheckLevelTemplate(root);
  if (const SCR_Level* level = root.GetComponent<SCR_Level>()) {
    const std::string where = Named(root) + " (SCR_Level)";
    if (!expectedName.empty() && level->level != expectedName)
      problems.push_back(where + ": level is \"" + level->level +
                         "\"; its place in the list makes it \"" + expectedName + "\"");
    CheckQuestion(*level, where, rules, problems);
    CheckPictures(root, problems);
    const std::vector<DrawnPicture> view = PlayingView(root, rules);
    std::set<std::pair<const DrawnPicture*, const DrawnPicture*>> covered;
    CheckCovers(view, rules, problems, covered, found.summary);
    CheckOnBoard(root, rules, problems);
    CheckHints(root, rules, problems);
    const float limit = SCR_Erase::LimitFor(level->level) / 100.0f;
    for (const SCR_Erase* part : root.GetComponentsInChildren<SCR_Erase>(true)) {
      CheckTargetSize(part->gameObject(), rules, problems);
      const float share = ReachableShare(root, part->gameObject(), rules);
      if (share <= limit)
        problems.push_back(Named(part->gameObject()) +
                           " (SCR_Erase): a stroke that keeps clear of the parts that "
                           "must stay rubs only " +
                           Percent(share) + " of its cover; it needs more than " + Percent(limit));
    }
    CheckOverlaps(view, rules, covered, found.warnings);
    CheckDecoySizes(root, rules, found.warnings);
    if (design) {
      CheckDesign(*design, problems);
      CheckQuestionAsksForTheAnswer(*level, *design, where, found.warnings);
    }
  }
  for (std::string& p : problems)
    p = file + ": " + p;
  for (std::string& w : found.warnings)
    w = file + ": " + w;
  return found;
}

namespace {

// The mean difficulty of levels [from, from + count), over those that carry a score.
std::optional<float> MeanDifficulty(const std::vector<LevelSummary>& levels, size_t from,
                                    size_t count) {
  float sum = 0.0f;
  int scored = 0;
  for (size_t i = from; i < from + count && i < levels.size(); ++i)
    if (levels[i].design && levels[i].design->difficulty) {
      sum += *levels[i].design->difficulty;
      ++scored;
    }
  if (scored == 0) return std::nullopt;
  return sum / static_cast<float>(scored);
}

// A level far harder than its neighbours is one fault; a run of easy levels after harder
// ones is another, which no single level shows: the window that ends where the set sags
// averages below the window before it. Each sag is told once, at its deepest window.
void CheckDifficultyTrend(const std::vector<LevelSummary>& levels, const LevelCheckRules& rules,
                          std::vector<std::string>& warnings) {
  const size_t w = static_cast<size_t>(std::max(rules.trendWindow, 1));
  if (levels.size() < 2 * w) return;
  char text[160];
  const auto range = [&](size_t from) {
    return levels[from].file + " to " + levels[from + w - 1].file;
  };
  struct Sag {
    size_t at;
    float mean, before;
  };
  std::optional<Sag> sag;
  const auto tell = [&] {
    if (!sag) return;
    std::snprintf(text, sizeof text, ": design.difficulty averages %.1f, %.1f below the %zu before",
                  sag->mean, sag->before - sag->mean, w);
    warnings.push_back(range(sag->at) + text +
                       "; the set should rise (move easier levels earlier, or make these harder)");
    sag.reset();
  };
  for (size_t i = w; i + w <= levels.size(); ++i) {
    const std::optional<float> before = MeanDifficulty(levels, i - w, w);
    const std::optional<float> mean = MeanDifficulty(levels, i, w);
    if (before && mean && *before - *mean > rules.trendSlack) {
      if (!sag || *before - *mean > sag->before - sag->mean) sag = Sag{i, *mean, *before};
    } else {
      tell();
    }
  }
  tell();
  const std::optional<float> first = MeanDifficulty(levels, 0, w);
  const std::optional<float> last = MeanDifficulty(levels, levels.size() - w, w);
  if (first && last && *last - *first < rules.trendRise) {
    std::snprintf(text, sizeof text,
                  "design.difficulty: the last %zu levels average %.1f, the first %zu %.1f; the "
                  "set should rise by at least %.1f",
                  w, *last, w, *first, rules.trendRise);
    warnings.push_back(text);
  }
}

}  // namespace

LevelFindings CheckLevelOrder(const std::vector<LevelSummary>& levels,
                              const LevelCheckRules& rules) {
  LevelFindings found;
  const auto difficulty = [&](size_t i) -> std::optional<float> {
    return levels[i].design ? levels[i].design->difficulty : std::nullopt;
  };
  char number[64];
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelSummary& level = levels[i];
    if (i > 0) {
      const LevelSummary& before = levels[i - 1];
      if (level.design && before.design && !level.design->trick.empty() &&
          level.design->trick == before.design->trick)
        found.problems.push_back(level.file + ": design.trick: \"" + level.design->trick +
                                 "\" again, as in the level before (" + before.file +
                                 "); two levels in a row play different tricks");
      for (const auto& pair : level.coverRewards)
        if (before.coverRewards.count(pair)) {
          found.problems.push_back(level.file + ": the " + pair.first + " over the " + pair.second +
                                   " again, as in the level before (" + before.file +
                                   "); two levels in a row hide different things");
          break;
        }
    }
    const std::optional<float> d = difficulty(i);
    if (!d) continue;
    if (static_cast<int>(i) < rules.easyLevels && *d > rules.easyDifficulty) {
      std::snprintf(number, sizeof number, "%.1f in level %zu", *d, i + 1);
      char most[16];
      std::snprintf(most, sizeof most, "%.1f", rules.easyDifficulty);
      found.warnings.push_back(level.file + ": design.difficulty: " + number + "; the first " +
                               std::to_string(rules.easyLevels) + " must be easy (at most " + most +
                               ")");
    }
    // Far harder than both neighbours (the one it has, at either end of the list).
    std::optional<float> easiest;
    for (size_t n : {i - 1, i + 1})
      if (n < levels.size())
        if (const std::optional<float> dn = difficulty(n))
          easiest = easiest ? std::max(*easiest, *dn) : *dn;
    if (easiest && *d > *easiest + rules.difficultyStep) {
      std::snprintf(number, sizeof number, "%.1f against %.1f", *d, *easiest);
      found.warnings.push_back(level.file + ": design.difficulty: " + number +
                               " beside it; no level should be far harder than its neighbours "
                               "(move it later, or make it easier)");
    }
  }
  CheckDifficultyTrend(levels, rules, found.warnings);
  return found;
}

std::optional<LevelDesign> ReadLevelDesign(const std::string& jsonText, const std::string& file,
                                           std::string& error) {
  error.clear();
  const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = file + ": malformed JSON";
    return std::nullopt;
  }
  if (!doc.contains("design")) return std::nullopt;
  const nlohmann::json& d = doc["design"];
  if (!d.is_object()) {
    error = file + ": field 'design': expected an object";
    return std::nullopt;
  }
  LevelDesign design;
  for (const char* key : {"trick", "answer"}) {
    if (!d.contains(key)) continue;
    if (!d[key].is_string()) {
      error = file + ": field 'design." + key + "': expected a text";
      return std::nullopt;
    }
    (std::string(key) == "trick" ? design.trick : design.answer) = d[key].get<std::string>();
  }
  if (d.contains("difficulty")) {
    if (!d["difficulty"].is_number()) {
      error = file + ": field 'design.difficulty': expected a number";
      return std::nullopt;
    }
    design.difficulty = d["difficulty"].get<float>();
  }
  return design;
}
