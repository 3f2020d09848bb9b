/*
 * Turns a font file held in memory into alpha bitmaps through SDL_ttf, and converts between UTF-8
 * and code points. GetGlyph looks in the font's glyph cache first, then asks At for the face at
 * that size and fills a new entry from RenderOwn or the fallback face. Default and fallback faces
 * are process-wide paths, loaded through one shared cache.
 */
#include "platform/ui/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace platform {

namespace {
bool EnsureTtf(std::string& error) {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return false;
  }
  return true;
}
constexpr int kMaxPixelSize = 1024;
}  // namespace

Font::~Font() {
  // Closing a face needs the library still running, so a font destroyed after TTF_Quit leaves its
  // faces alone.
  if (TTF_WasInit() <= 0) return;
  for (auto& [size, font] : sizes_)
    TTF_CloseFont(font);
}

std::shared_ptr<Font> Font::LoadFromFile(const std::string& path, std::string& error) {
  if (!EnsureTtf(error)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Font: cannot open '" + path + "'";
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Opening one size proves the bytes readable before the caller gets the font; the face stays in
  // sizes_ for later use.
  if (!font->At(16)) {
    error = "Font: '" + path + "' is not a font SDL_ttf can read: " + TTF_GetError();
    return nullptr;
  }
  return font;
}

namespace {
struct DefaultFaces {
  std::string regular = "fonts/DejaVuSans.ttf";
  std::string bold = "fonts/DejaVuSans-Bold.ttf";
  std::string fallback;
};
DefaultFaces& Faces() {
  static DefaultFaces faces;
  return faces;
}
}  // namespace

void Font::SetDefaultFaces(std::string regular, std::string bold) {
  Faces().regular = std::move(regular);
  Faces().bold = std::move(bold);
}

// Glyphs a font has already cached keep the shape they got under the earlier fallback.
void Font::SetFallbackFace(std::string path) {
  Faces().fallback = std::move(path);
}

namespace {
// Kept for the whole run: the bundled faces are few and reloading them is slow.
std::shared_ptr<Font> BundledFace(const std::string& contentPath) {
  static std::map<std::string, std::shared_ptr<Font>> cache;
  static std::set<std::string> reported;
  Engine* engine = Engine::CurrentOrNull();
  std::string root = engine ? engine->Assets().ContentRoot() : std::string();
  std::string path = (root.empty() ? std::string("content") : root) + "/" + contentPath;
  // On a miss cache[path] leaves a null entry, which fails this test and is replaced once a load
  // succeeds.
  if (auto f = cache[path]) return f;
  std::string error;
  auto font = Font::LoadFromFile(path, error);
  if (!font) {
    // A failed load is tried again on each call, so the log is limited to one error per path.
    if (reported.insert(path).second) Debug::LogError(error);
    return nullptr;
  }
  cache[path] = font;
  return font;
}
}  // namespace

std::shared_ptr<Font> Font::Default(bool bold) {
  return BundledFace(bold ? Faces().bold : Faces().regular);
}

std::shared_ptr<Font> Font::Fallback() {
  if (Faces().fallback.empty()) return nullptr;
  auto face = BundledFace(Faces().fallback);
  // Null for the fallback face itself keeps it from searching itself for a glyph it lacks.
  return face.get() == this ? nullptr : face;
}

bool Font::HasGlyph(char32_t codePoint) {
  TTF_Font* f = At(16);
  return f && TTF_GlyphIsProvided32(f, codePoint) != 0;
}

_TTF_Font* Font::At(int pixelSize) {
  if (pixelSize < 1 || pixelSize > kMaxPixelSize) return nullptr;
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return it->second;
  // The stream reads bytes_ in place, so the buffer must stay unchanged while a face is open. The
  // 1 below makes SDL_ttf free the stream.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  sizes_[pixelSize] = f;
  return f;
}

const Font::Glyph& Font::GetGlyph(int pixelSize, char32_t codePoint) {
  auto key = std::make_pair(pixelSize, codePoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  // The entry exists before rendering, so a glyph that cannot be drawn stays cached empty. Map
  // references survive later inserts, so callers can keep the result.
  Glyph& g = glyphs_[key];
  TTF_Font* f = At(pixelSize);
  if (!f) return g;
  if (TTF_GlyphIsProvided32(f, codePoint) == 0) {
    std::shared_ptr<Font> fallback = Fallback();
    TTF_Font* other = fallback ? fallback->At(pixelSize) : nullptr;
    if (other && TTF_GlyphIsProvided32(other, codePoint) != 0) {
      // The other face's glyph, moved so that both faces' baselines meet: each bitmap is one
      // line of its own face high with the baseline at that face's ascent.
      const Glyph& borrowed = fallback->GetGlyph(pixelSize, codePoint);
      // With ascents of 15 here and 12 in the other face the shift is 3: row 3 of the result takes
      // row 0 of the borrowed bitmap, and rows 0 to 2 stay clear.
      const int shift = TTF_FontAscent(f) - TTF_FontAscent(other);
      g.width = borrowed.width;
      g.height = TTF_FontHeight(f);
      g.offsetX = borrowed.offsetX;
      g.advance = borrowed.advance;
      g.alpha.assign(static_cast<size_t>(g.width) * std::max(g.height, 0), 0);
      for (int y = 0; y < g.height; ++y) {
        const int from = y - shift;
        if (from < 0 || from >= borrowed.height) continue;
        std::copy_n(borrowed.alpha.begin() + static_cast<ptrdiff_t>(from) * borrowed.width,
                    borrowed.width, g.alpha.begin() + static_cast<ptrdiff_t>(y) * g.width);
      }
      return g;
    }
  }
  RenderOwn(f, codePoint, g);
  return g;
}

void Font::RenderOwn(_TTF_Font* f, char32_t codePoint, Glyph& g) {
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return;
  g.advance = advance;
  // A glyph reaching left of the pen, say minx -2, is placed 2 pixels back; a positive minx gives
  // 0.
  g.offsetX = std::min(0, minx);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, codePoint, white);
  if (!s) return;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return;
  SDL_LockSurface(argb);
  g.width = argb->w;
  g.height = argb->h;
  g.alpha.resize(static_cast<size_t>(g.width) * g.height);
  for (int y = 0; y < g.height; ++y) {
    // Rows lie pitch bytes apart, which can be more than width times 4, so the row start is
    // computed in bytes.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<size_t>(y) * argb->pitch);
    for (int x = 0; x < g.width; ++x)
      g.alpha[static_cast<size_t>(y) * g.width + x] = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}

int Font::LineHeight(int pixelSize) {
  TTF_Font* f = At(pixelSize);
  return f ? TTF_FontLineSkip(f) : 0;
}

int Font::Kerning(int pixelSize, char32_t a, char32_t b) {
  TTF_Font* f = At(pixelSize);
  return f ? TTF_GetFontKerningSizeGlyphs32(f, a, b) : 0;
}

// The lead byte's high bits give the number of continuation bytes, each adding six bits: for C3 A9
// the lead leaves 3, and (3 << 6) | 0x29 is 0xE9.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    } else if ((c >> 5) == 6) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
      extra = 3;
      cp = c & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    bool ok = i + extra < n;
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so the bytes after it are read afresh: E2 82 41 gives
      // U+FFFD twice, then A.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The size of the value picks one to four bytes, filled six bits at a time below the lead: 0x20AC
// becomes E2 82 AC.
std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace platform
