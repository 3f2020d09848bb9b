#pragma once
// Text: a string laid out in an interface rectangle with a font, size, colour, alignment
// and word wrapping, rendered at the target's pixel size (so it stays sharp under the
// canvas scaler) and cached until something that changes its look changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace platform {

class Texture;

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

/// How much room a text takes when laid out as a Text lays it out (breaks at newlines and,
/// with wrap, at the last space that fits `maxWidth` pixels).
struct TextExtent {
  int lines = 0;
  int width = 0;   // the widest line, pixels
  int height = 0;  // from the first line's top to the last line's bottom, pixels
};
TextExtent MeasureText(Font& font, int pixelSize, const std::string& utf8, int maxWidth,
                       bool wrap = true, float lineSpacing = 1.0f);

class Text : public Graphic {
 public:
  /// Size in canvas units (the line height is about 1.17 times this).
  int fontSize = 14;
  /// Bold face of the bundled font (when no font is set).
  bool bold = false;
  /// Placement in the rectangle.
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Breaks lines at spaces to fit the width (else long lines are cut at the edge).
  bool wrap = true;
  /// With wrap: lines of about equal length (as few lines as the width allows, each as short
  /// as that count lets it be), so a question does not leave one word on its second line.
  bool balanceLines = false;
  /// Line height multiplier.
  float lineSpacing = 1.0f;
  /// The font (null: the bundled font).
  std::shared_ptr<Font> font;
  /// Width of an outline round the letters, in canvas units (0: none). Text over pictures
  /// reads on any background with an ink outline.
  float outlineWidth = 0;
  /// The outline's colour.
  Color outlineColor{0.169f, 0.129f, 0.251f, 1};
  /// Shows the player's language: the text is looked up in the current catalogue (English
  /// when it holds no translation). Off for what must read as written: numbers, diagnostics.
  bool translate = true;
  /// The smallest size (canvas units) a text too wide for its rectangle, or too tall on its
  /// lines, is shown at; past it a one-line text goes onto more lines. 0: three quarters of
  /// fontSize. A translation longer than the English keeps its place this way.
  int minFontSize = 0;

  /// How the shown text is fitted into its rectangle, measured at the reference scale (a
  /// canvas unit a pixel): the largest size from fontSize down to the minimum that fits on
  /// one line (or, wrapping, within the height); failing that, wrapped at the largest size
  /// that fits; failing that, wrapped at the minimum, running over.
  struct Fitting {
    int size = 0;               // the size shown (canvas units)
    bool wrap = false;          // broken onto lines to fit the width
    bool fits = true;           // false: it runs over its rectangle even so
    int width = 0, height = 0;  // what it takes at that size (the outline included in width)
  };
  Fitting Fit() const;

  Text() { raycastTarget = false; }

  /// The string shown (UTF-8; "\n" breaks lines).
  const std::string& GetText() const { return text_; }
  /// Sets the string shown.
  void SetText(std::string text) {
    text_ = std::move(text);
    values_.clear();
    shownStale_ = true;
  }
  /// Sets a message with values ("Level {0}", {"12"}): shown as TrFormat shows it, and shown
  /// again in the new language when the language changes.
  void SetText(std::string text, std::vector<std::string> values) {
    text_ = std::move(text);
    values_ = std::move(values);
    shownStale_ = true;
  }
  /// What the player reads: the text in the player's language (see translate).
  const std::string& ShownText() const;

  /// The font used (font, else the bundled one), or null when none can be read.
  std::shared_ptr<Font> UsedFont() const;
  /// Lays out and renders at a pixel scale into a texture of the rectangle's size in pixels
  /// (reused while nothing changed): white coverage, or with an outline the letters in their
  /// colour over the outline's. Null when there is nothing to show.
  std::shared_ptr<Texture> Render(float pixelsPerUnit);

  /// While the text's scale changes from frame to frame (a pulse, a popup growing in), Draw
  /// shows one rendering made at kMotionHeadroom times the size it first needed, scaled down
  /// by the device, instead of rendering again at every size; once the scale holds for a frame
  /// it shows the exact rendering again.
  static constexpr float kMotionHeadroom = 1.2f;

  void Draw(UiDrawContext& context) override;
  void Visit(FieldVisitor& v) override;

 private:
  bool Outlined() const { return outlineWidth > 0; }

  /// Everything a rendering depends on, compared field by field each frame (cheap: no string
  /// is built unless the text itself changed).
  struct RenderKey {
    const Font* font = nullptr;
    int pixelSize = 0, width = 0, height = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true, balanceLines = false;
    float lineSpacing = 1;
    float outlineWidth = 0;
    Color fill, outline;  // only with an outline (else the texture is white coverage)
    bool operator==(const RenderKey&) const = default;
  };

  /// The key of a rendering at pixelsPerUnit (false: nothing to show).
  bool KeyAt(float pixelsPerUnit, RenderKey& key, std::shared_ptr<Font>& font) const;
  /// Renders at pixelsPerUnit with key (made by KeyAt).
  std::shared_ptr<Texture> RenderWith(const RenderKey& key, Font& font, float pixelsPerUnit) const;
  /// The rendering Draw shows while the scale moves (see kMotionHeadroom).
  std::shared_ptr<Texture> RenderMoving(float pixelsPerUnit);

  /// The fitting of `shown` in `room` (Fit's work, without its cache).
  Fitting FitAnew(Font& font, const std::string& shown, Vector2 room) const;

  std::string text_;
  std::vector<std::string> values_;
  // The last fitting, and what it was made for.
  struct FitKey {
    const Font* font = nullptr;
    Vector2 room;
    int fontSize = 0, minFontSize = 0;
    bool wrap = true;
    float lineSpacing = 1, outlineWidth = 0;
    bool operator==(const FitKey&) const = default;
  };
  mutable FitKey fitKey_;
  mutable std::string fitText_;
  mutable Fitting fit_;
  mutable bool fitted_ = false;
  mutable bool shownStale_ = true;
  // The last lookup of text_ in the catalogue, and the catalogue and text it was made for.
  mutable std::string shown_, shownFor_;
  mutable uint64_t shownGeneration_ = 0;
  std::shared_ptr<Texture> cache_;
  RenderKey cacheKey_;
  std::string cacheText_;
  // The rendering made for motion, its key and scale; the scale Draw asked for last.
  std::shared_ptr<Texture> moving_;
  RenderKey movingKey_;
  std::string movingText_;
  float movingScale_ = 0;
  float lastDrawScale_ = 0;
};

}  // namespace platform
