// Every letter the game shows in any of its languages has a glyph: in the game's face, else in
// its fallback face, and never as a box; and each is one precomposed letter, as the glyph-by-
// glyph layout draws a separate combining mark beside its letter, not over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/ui/font.h"

namespace {

namespace fs = std::filesystem;
const fs::path kContent = RUBOUT_CONTENT_DIR;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The quoted strings of a PO file's msgid and msgstr lines (continuations included), with
/// their escapes read: every text a translator wrote or translated.
std::vector<std::string> PoTexts(const std::string& po) {
  std::vector<std::string> texts;
  std::istringstream lines(po);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close <= open) continue;
    std::string text;
    for (size_t i = open + 1; i < close; ++i) {
      if (line[i] == '\\' && i + 1 < close) {
        const char e = line[++i];
        text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        text += line[i];
      }
    }
    texts.push_back(text);
  }
  return texts;
}

/// The "text" of every Text in the scenes and templates: those shown as written (the
/// languages' own names) are in no catalogue.
void SceneTexts(const nlohmann::json& node, std::vector<std::string>& texts) {
  if (node.is_object()) {
    if (node.value("type", "") == "Text" && node.contains("text") && node["text"].is_string())
      texts.push_back(node["text"].get<std::string>());
    for (const auto& [key, value] : node.items())
      SceneTexts(value, texts);
  } else if (node.is_array()) {
    for (const auto& value : node)
      SceneTexts(value, texts);
  }
}

TEST(LanguageGlyphs, EveryLetterOfEveryLanguageHasAGlyphAndNoCombiningMark) {
  std::map<std::string, std::vector<std::string>> sources;  // where -> texts
  for (const auto& entry : fs::directory_iterator(kContent / "locale"))
    if (entry.path().extension() == ".po" || entry.path().extension() == ".pot")
      sources[entry.path().filename().string()] = PoTexts(Read(entry.path()));
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : fs::recursive_directory_iterator(kContent / folder))
      if (entry.path().extension() == ".json")
        SceneTexts(nlohmann::json::parse(Read(entry.path())),
                   sources[fs::relative(entry.path(), kContent).string()]);
  ASSERT_GE(sources.size(), 9u) << "the eight languages' files and the template, at least";

  std::string error;
  auto face = platform::Font::LoadFromFile((kContent / "fonts/Quicksand-Bold.ttf").string(), error);
  ASSERT_TRUE(face) << error;
  auto fallback =
      platform::Font::LoadFromFile((kContent / "fonts/DejaVuSans-Bold.ttf").string(), error);
  ASSERT_TRUE(fallback) << error;

  std::set<char32_t> seen;
  for (const auto& [where, texts] : sources)
    for (const std::string& text : texts)
      for (char32_t c : platform::DecodeUtf8(text)) {
        if (c == U'\n' || c == U'\t') continue;
        seen.insert(c);
        EXPECT_NE(c, U'\uFFFD') << where << ": a malformed byte in \"" << text << '"';
        const bool combining = (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
                               (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF);
        EXPECT_FALSE(combining) << where << ": U+" << std::hex << static_cast<uint32_t>(c)
                                << " is a combining mark in \"" << text
                                << "\": write the letter precomposed (NFC)";
        EXPECT_TRUE(face->HasGlyph(c) || fallback->HasGlyph(c))
            << where << ": no glyph for U+" << std::hex << static_cast<uint32_t>(c) << " in \""
            << text << '"';
      }
  // The Vietnamese letters with two marks (a tone over a hat or a horn) are in the files.
  for (char32_t c : {U'ệ', U'ở', U'ữ', U'ấ'})
    EXPECT_TRUE(seen.count(c) == 0 || face->HasGlyph(c)) << "drawn in the game's own face";
}

}  // namespace
