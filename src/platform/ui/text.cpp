#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/gpu/texture.h"
#include "platform/locale/catalogue.h"
#include "platform/ui/rect_transform.h"

namespace platform {

const std::string& Text::ShownText() const {
  if (!translate && values_.empty()) return text_;
  // Looked up again only when the text or the language changed, not every frame.
  const uint64_t generation = Catalogue::Generation();
  if (shownStale_ || generation != shownGeneration_ || shownFor_ != text_) {
    shown_ = FillValues(translate ? Tr(text_) : text_, values_);
    shownStale_ = false;
    shownFor_ = text_;
    shownGeneration_ = generation;
  }
  return shown_;
}

std::shared_ptr<Font> Text::UsedFont() const {
  return font ? font : Font::Default(bold);
}

namespace {
struct Line {
  std::u32string chars;
  int width = 0;
};

int Advance(Font& f, int px, const std::u32string& s, size_t from, size_t to) {
  int w = 0;
  for (size_t i = from; i < to; ++i) {
    w += f.GetGlyph(px, s[i]).advance;
    if (i + 1 < to) w += f.Kerning(px, s[i], s[i + 1]);
  }
  return w;
}

// Breaks at explicit newlines, then (with wrap) at the last space that fits; a word wider
// than the line is cut at a character.
std::vector<Line> LayoutLines(Font& f, int px, const std::u32string& text, int maxWidth,
                              bool wrap) {
  std::vector<Line> lines;
  std::u32string para;
  auto flush = [&](const std::u32string& p) {
    if (!wrap || maxWidth <= 0) {
      lines.push_back({p, Advance(f, px, p, 0, p.size())});
      return;
    }
    size_t start = 0;
    while (true) {
      size_t end = start, lastSpace = std::u32string::npos;
      int width = 0;
      while (end < p.size()) {
        int w = f.GetGlyph(px, p[end]).advance;
        if (end > start && width + w > maxWidth && p[end] != U' ') break;
        if (p[end] == U' ') lastSpace = end;
        width += w;
        ++end;
      }
      if (end >= p.size()) {
        std::u32string rest = p.substr(start);
        lines.push_back({rest, Advance(f, px, rest, 0, rest.size())});
        return;
      }
      size_t cut = lastSpace != std::u32string::npos && lastSpace > start ? lastSpace : end;
      std::u32string part = p.substr(start, cut - start);
      while (!part.empty() && part.back() == U' ')
        part.pop_back();
      lines.push_back({part, Advance(f, px, part, 0, part.size())});
      start = cut;
      while (start < p.size() && p[start] == U' ')
        ++start;
      if (start >= p.size()) return;
    }
  };
  for (char32_t c : text) {
    if (c == U'\n') {
      flush(para);
      para.clear();
    } else if (c != U'\r') {
      para.push_back(c);
    }
  }
  flush(para);
  return lines;
}

// The narrowest width at which the text wraps into no more lines than at maxWidth: lines of
// about equal length instead of a full line over a lone word. Line counts only fall as the
// width grows, so a search over the width finds it.
int BalancedWidth(Font& f, int px, const std::u32string& text, int maxWidth) {
  const size_t count = LayoutLines(f, px, text, maxWidth, true).size();
  if (count < 2) return maxWidth;
  int lo = 1, hi = maxWidth;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (LayoutLines(f, px, text, mid, true).size() <= count)
      hi = mid;
    else
      lo = mid + 1;
  }
  return hi;
}

// Puts an outline `radius` pixels wide under coverage held in the alpha channel: the outline's
// coverage at a texel is the strongest coverage within the radius (softened over the last
// pixel), and the letters keep their own colour over it.
void AddOutline(Texture& texture, float radius, Color fill, Color outline) {
  const int w = texture.Width(), h = texture.Height();
  std::vector<uint8_t> cover(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < cover.size(); ++i)
    cover[i] = texture.Data()[i].a;
  const int reach = static_cast<int>(std::ceil(radius + 0.5f));
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const float weight = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
      if (weight > 0) taps.push_back({dx, dy, weight});
    }
  const Color32 fillColour = Color32::From({fill.r, fill.g, fill.b, 1});
  const Color32 outlineColour = Color32::From({outline.r, outline.g, outline.b, 1});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float ring = 0;
      for (const Tap& t : taps) {
        const int sx = x + t.dx, sy = y + t.dy;
        if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
        ring = std::max(ring, cover[static_cast<size_t>(sy) * w + sx] * t.weight);
      }
      const float letter = cover[static_cast<size_t>(y) * w + x] / 255.0f;
      const float alpha = std::max(ring / 255.0f * outline.a, letter);
      Color32& out = texture.Data()[static_cast<size_t>(y) * w + x];
      // The letter over the outline, both straight colours; the shape's own colour in the
      // transparent rim too, so filtering never darkens it.
      auto channel = [&](uint8_t f, uint8_t o) {
        return static_cast<uint8_t>(std::lround(o + (f - o) * letter));
      };
      out = {channel(fillColour.r, outlineColour.r), channel(fillColour.g, outlineColour.g),
             channel(fillColour.b, outlineColour.b),
             static_cast<uint8_t>(std::lround(alpha * 255))};
    }
}
}  // namespace

TextExtent MeasureText(Font& font, int pixelSize, const std::string& utf8, int maxWidth, bool wrap,
                       float lineSpacing) {
  TextExtent extent;
  if (utf8.empty() || pixelSize < 1) return extent;
  const std::vector<Line> lines = LayoutLines(font, pixelSize, DecodeUtf8(utf8), maxWidth, wrap);
  extent.lines = static_cast<int>(lines.size());
  for (const Line& line : lines)
    extent.width = std::max(extent.width, line.width);
  const int lineHeight = static_cast<int>(std::lround(font.LineHeight(pixelSize) * lineSpacing));
  extent.height = lineHeight * (extent.lines - 1) + font.LineHeight(pixelSize);
  return extent;
}

Text::Fitting Text::Fit() const {
  RectTransform* rect = GetRectTransform();
  std::shared_ptr<Font> f = UsedFont();
  const std::string& shown = ShownText();
  if (!rect || !f || shown.empty() || fontSize < 1) return Fitting{fontSize, wrap, true, 0, 0};
  const FitKey key{f.get(),
                   rect->Size(),
                   fontSize,
                   minFontSize,
                   wrap,
                   lineSpacing,
                   Outlined() ? outlineWidth : 0.0f};
  if (fitted_ && key == fitKey_ && shown == fitText_) return fit_;
  fit_ = FitAnew(*f, shown, key.room);
  fitKey_ = key;
  fitText_ = shown;
  fitted_ = true;
  return fit_;
}

Text::Fitting Text::FitAnew(Font& font, const std::string& shown, Vector2 room) const {
  const int roomWidth = static_cast<int>(std::floor(room.x + 0.5f));
  const int roomHeight = static_cast<int>(std::floor(room.y + 0.5f));
  const int outline = Outlined() ? static_cast<int>(std::ceil(outlineWidth)) : 0;
  auto measure = [&](int size, bool wrapping) {
    const TextExtent e = MeasureText(font, size, shown, roomWidth, wrapping, lineSpacing);
    Fitting fit{size, wrapping, false, e.width + 2 * outline, e.height};
    // One line never counts as too tall (a label's rectangle is often tighter than its line);
    // lines laid out to the width are measured by the letters alone, as they are laid out.
    fit.fits = (e.lines > 1 ? e.width : fit.width) <= roomWidth &&
               (e.lines <= 1 || e.height <= roomHeight);
    return fit;
  };
  const int smallest =
      minFontSize > 0 ? std::min(minFontSize, fontSize) : std::max(1, (fontSize * 3 + 3) / 4);
  for (int size = fontSize; size >= smallest; --size)
    if (Fitting fit = measure(size, wrap); fit.fits) return fit;
  if (!wrap)
    for (int size = fontSize; size >= smallest; --size)
      if (Fitting fit = measure(size, true); fit.fits) return fit;
  return measure(smallest, true);
}

bool Text::KeyAt(float pixelsPerUnit, RenderKey& key, std::shared_ptr<Font>& f) const {
  RectTransform* rect = GetRectTransform();
  f = UsedFont();
  if (!rect || !f || ShownText().empty() || pixelsPerUnit <= 0) return false;
  const Fitting fit = Fit();
  const int px = static_cast<int>(std::lround(fit.size * pixelsPerUnit));
  Vector2 size = rect->Size();
  const int w = static_cast<int>(std::lround(size.x * pixelsPerUnit));
  const int h = static_cast<int>(std::lround(size.y * pixelsPerUnit));
  if (px < 1 || w < 1 || h < 1 || w > 8192 || h > 8192) return false;

  key = RenderKey{};
  key.font = f.get();
  key.pixelSize = px;
  key.width = w;
  key.height = h;
  key.alignment = alignment;
  key.wrap = fit.wrap;
  key.balanceLines = balanceLines;
  key.lineSpacing = lineSpacing;
  if (Outlined()) {
    key.outlineWidth = outlineWidth;
    key.fill = Color{color.r, color.g, color.b, 1};
    key.outline = outlineColor;
  }
  return true;
}

std::shared_ptr<Texture> Text::Render(float pixelsPerUnit) {
  RenderKey key;
  std::shared_ptr<Font> f;
  if (!KeyAt(pixelsPerUnit, key, f)) return nullptr;
  if (cache_ && cacheKey_ == key && cacheText_ == ShownText()) return cache_;
  cache_ = RenderWith(key, *f, pixelsPerUnit);
  cacheKey_ = key;
  cacheText_ = ShownText();
  return cache_;
}

std::shared_ptr<Texture> Text::RenderMoving(float pixelsPerUnit) {
  RenderKey key;
  std::shared_ptr<Font> f;
  if (!KeyAt(pixelsPerUnit, key, f)) return nullptr;
  if (cache_ && cacheKey_ == key && cacheText_ == ShownText()) return cache_;
  // The motion rendering serves every smaller size down to 1 / headroom of it, when nothing
  // but the scale differs.
  RenderKey unscaled = key;
  unscaled.pixelSize = movingKey_.pixelSize;
  unscaled.width = movingKey_.width;
  unscaled.height = movingKey_.height;
  if (moving_ && movingKey_ == unscaled && movingText_ == ShownText() &&
      pixelsPerUnit <= movingScale_ && pixelsPerUnit * kMotionHeadroom >= movingScale_)
    return moving_;
  const float scale = pixelsPerUnit * kMotionHeadroom;
  RenderKey large;
  if (!KeyAt(scale, large, f)) return Render(pixelsPerUnit);
  moving_ = RenderWith(large, *f, scale);
  movingKey_ = large;
  movingText_ = ShownText();
  movingScale_ = scale;
  return moving_;
}

std::shared_ptr<Texture> Text::RenderWith(const RenderKey& key, Font& font,
                                          float pixelsPerUnit) const {
  Font* f = &font;
  const int px = key.pixelSize, w = key.width, h = key.height;
  const std::u32string chars = DecodeUtf8(ShownText());
  const int layoutWidth = key.wrap && balanceLines ? BalancedWidth(*f, px, chars, w) : w;
  std::vector<Line> lines = LayoutLines(*f, px, chars, layoutWidth, key.wrap);
  const int lineHeight = static_cast<int>(std::lround(f->LineHeight(px) * lineSpacing));
  const int total = lineHeight * static_cast<int>(lines.size() - 1) + f->LineHeight(px);
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  int top = row == 0 ? 0 : row == 1 ? (h - total) / 2 : h - total;

  // White where nothing is drawn too: filtering then blends coverage only (no dark fringe from
  // the colour of empty texels), and the device keeps a white picture's alpha alone.
  auto texture = std::make_shared<Texture>(w, h);
  texture->Fill({255, 255, 255, 0});
  Color32* texels = texture->Data();
  for (const Line& line : lines) {
    int x = column == 0 ? 0 : column == 1 ? (w - line.width) / 2 : w - line.width;
    for (size_t i = 0; i < line.chars.size(); ++i) {
      const Font::Glyph& g = f->GetGlyph(px, line.chars[i]);
      for (int gy = 0; gy < g.height; ++gy) {
        const int ty = h - 1 - (top + gy);  // texture rows run bottom-up
        if (ty < 0 || ty >= h) continue;
        for (int gx = 0; gx < g.width; ++gx) {
          const int tx = x + g.offsetX + gx;
          if (tx < 0 || tx >= w) continue;
          uint8_t a = g.alpha[static_cast<size_t>(gy) * g.width + gx];
          Color32& t = texels[static_cast<size_t>(ty) * w + tx];
          if (a > t.a) t = {255, 255, 255, a};
        }
      }
      x += g.advance;
      if (i + 1 < line.chars.size()) x += f->Kerning(px, line.chars[i], line.chars[i + 1]);
    }
    top += lineHeight;
  }
  if (Outlined()) AddOutline(*texture, outlineWidth * pixelsPerUnit, color, outlineColor);
  texture->Touch();
  return texture;
}

void Text::Draw(UiDrawContext& context) {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  UiQuad q = FullQuad();
  Rect r = rect->GetRect();
  Vector3 centre = rect->TransformPoint({r.Center().x, r.Center().y, 0});
  const float scale = context.PixelsPerUnit(centre) * std::fabs(rect->LossyScale().y);
  // A scale that moved since the last frame is drawn from the motion rendering.
  const bool moving = lastDrawScale_ != 0 && scale != lastDrawScale_;
  lastDrawScale_ = scale;
  q.texture = moving ? RenderMoving(scale) : Render(scale);
  if (!q.texture) return;
  // An outlined text carries its colours in the texture; the vertex colour keeps the
  // alpha and the control's tint.
  if (Outlined()) q.color = Color{1, 1, 1, color.a} * Tint();
  q.texture->Filter(FilterMode::Bilinear);
  context.DrawQuad(q);
}

void Text::Visit(FieldVisitor& v) {
  Graphic::Visit(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize);
  v.Field("bold", bold);
  v.Field("alignment", alignment);
  v.Field("wrap", wrap);
  v.Field("balanceLines", balanceLines);
  v.Field("minFontSize", minFontSize);
  v.Field("lineSpacing", lineSpacing);
  v.Field("font", font);
  v.Field("outlineWidth", outlineWidth);
  v.Field("outlineColor", outlineColor);
  v.Field("translate", translate);
}

}  // namespace platform
