#pragma once
// Fonts: a TrueType file rendered with SDL2_ttf, glyph by glyph, each glyph cached per
// pixel size as an alpha bitmap so texts re-laid out every frame render nothing twice.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/asset.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the font library's own name

namespace platform {

class Font : public Asset {
 public:
  /// One rendered glyph: coverage rows top-down, placed at the pen position + offsetX,
  /// its top at the line's top (the bitmap is one line high).
  struct Glyph {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int advance = 0;
    std::vector<uint8_t> alpha;
  };

  ~Font() override;

  /// Loads a TrueType file; null with error naming the file and the reason on failure.
  static std::shared_ptr<Font> LoadFromFile(const std::string& path, std::string& error);
  /// The default face (fonts/DejaVuSans.ttf, or -Bold, unless `SetDefaultFaces` chose others)
  /// under the current engine's content root; null with one logged error when it cannot be read.
  static std::shared_ptr<Font> Default(bool bold = false);
  /// Chooses the default regular and bold faces by content path, for the whole process: the
  /// game sets its own face once at start-up, so every text without a font shows it.
  static void SetDefaultFaces(std::string regular, std::string bold);
  /// Chooses the face, by content path, whose glyphs stand in for those a font lacks (empty:
  /// none, a missing glyph shows the font's box). Set once at start-up, like the default faces.
  static void SetFallbackFace(std::string path);

  /// The glyph of a code point at a pixel size: the font's own, else the fallback face's set on
  /// this font's baseline, else the font's box.
  const Glyph& GetGlyph(int pixelSize, char32_t codePoint);
  /// Whether the font itself has a glyph for the code point (the fallback not asked).
  bool HasGlyph(char32_t codePoint);
  /// The fallback face for this font (null: none set, it cannot be read, or this is it).
  std::shared_ptr<Font> Fallback();
  /// Distance between two lines' tops at a pixel size.
  int LineHeight(int pixelSize);
  /// Extra advance between two code points (kerning), usually ≤ 0.
  int Kerning(int pixelSize, char32_t a, char32_t b);
  /// Glyphs rendered so far (for tests of the cache).
  size_t CachedGlyphCount() const { return glyphs_.size(); }

 private:
  Font() = default;
  _TTF_Font* At(int pixelSize);
  /// Renders the font's own glyph (or its box) into g.
  void RenderOwn(_TTF_Font* f, char32_t codePoint, Glyph& g);

  std::string path_;
  std::vector<uint8_t> bytes_;  // the file, kept for SDL_ttf's streams
  std::map<int, _TTF_Font*> sizes_;
  std::map<std::pair<int, char32_t>, Glyph> glyphs_;
};

/// Decodes UTF-8 into code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
/// Encodes code points as UTF-8.
std::string EncodeUtf8(const std::u32string& text);

}  // namespace platform
