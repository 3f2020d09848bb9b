// `rubout levels …`: checks the shipped levels and draws them for a designer to look at.
#include "levels_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "floor/eraser.h"
#include "floor/game_services.h"
#include "floor/levels_asset.h"
#include "game_setup.h"
#include "level/erase_object.h"
#include "level/level.h"
#include "level/level_content_check.h"
#include "platform/app/app.h"
#include "platform/engine/camera.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_data.h"
#include "platform/fx/animator.h"
#include "platform/gpu/render_target.h"
#include "platform/locale/catalogue.h"
#include "platform/locale/language.h"
#include "platform/physics/collider2d.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/font.h"
#include "profile/eraser_check.h"

using namespace platform;

namespace {

constexpr const char* kLevelList = "levels/levels.json";
constexpr const char* kCatalogue = "catalogue/erasers.json";
constexpr const char* kQuestionFont = "fonts/Quicksand-Bold.ttf";
constexpr const char* kMarker = "templates/eraser_marker.json";
constexpr const char* kUsage =
    "usage: rubout levels check [LEVEL.json ...] [--content DIR]\n"
    "       rubout levels preview N FILE.png [--content DIR]\n"
    "       rubout levels sheet FILE.png [--scale S] [--content DIR]\n";

// The picture area of the level grid on the 1080 x 1920 reference screen (pixels from the
// lower-left corner, as the back buffer's rows run).
constexpr int kScreenW = 1080, kScreenH = 1920;
// The area spans x 40 to 1040 and y 360 to 1520. It must stay within the reference screen, because
// CropBoard reads it without checking against the frame's size.
constexpr int kBoardX = 40, kBoardY = 360, kBoardW = 1000, kBoardH = 1160;
// Preview uses the label height in full and Sheet scales it; the gap stays at 24 pixels in both.
constexpr int kLabelH = 90, kGap = 24;
const Color32 kSheetBackground{205, 239, 255, 255};
const Color32 kInk{43, 33, 64, 255};

// A headless run's engine with the game installed, reading content from `contentDir`.
struct Game {
  explicit Game(const std::string& contentDir) : app(Options(contentDir)) {
    rubout::InstallGame(app);
  }
  // Static because it runs in the constructor's initialiser list, before app exists.
  static AppOptions Options(const std::string& contentDir) {
    AppOptions options;
    options.headless = true;
    options.contentDir = contentDir;
    options.width = kScreenW;  // drawn at the reference size, where the grid is laid out
    options.height = kScreenH;
    return options;
  }
  Engine& engine() { return app.GetEngine(); }
  template <class T>
  std::shared_ptr<T> Load(const std::string& path, std::string& error) {
    return engine().Assets().Load<T>(path, &error);
  }

  // Declared before app, so the services are built first and destroyed last. InstallGame and the
  // engine's shutdown both run while they exist; swapping the two fields would break that.
  ScopedGameServices services;
  App app;
};

// A non-empty error means that no sub-command may run; RunLevelsCommand checks it before it builds
// a Game.
struct Arguments {
  std::vector<std::string> positional;
  std::string contentDir;
  float scale = 0.4f;
  bool help = false;
  std::string error;
};

// Starts at argv[2], after the program's name and the word "levels". Options may stand anywhere
// among the names: "sheet --scale 0.5 out.png" leaves "sheet" and "out.png" as positional. Parsing
// goes on after an error, so the last one found is reported.
Arguments Parse(int argc, char** argv, const std::string& contentDir) {
  Arguments a;
  a.contentDir = contentDir;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Tested ahead of the two option branches, so that their ++i cannot step past the last
    // argument.
    if ((arg == "--content" || arg == "--scale") && i + 1 >= argc) {
      a.error = arg + " needs a value";
    } else if (arg == "--content") {
      a.contentDir = argv[++i];
    } else if (arg == "--scale") {
      char* end = nullptr;
      a.scale = std::strtof(argv[++i], &end);
      // A non-zero *end rejects trailing text such as "0.5x". The range is written as a negated
      // test so that NaN, for which both comparisons are false, is refused as well.
      if (!end || *end || !(a.scale > 0.05f && a.scale <= 1.0f))
        a.error =
            "--scale takes a number above 0.05 and at most 1, not '" + std::string(argv[i]) + "'";
    } else if (arg == "--help" || arg == "-h") {
      a.help = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A single "-" does not get here, because of the size test; it counts as a positional
      // argument.
      a.error = "unknown option '" + arg + "'";
    } else {
      a.positional.push_back(arg);
    }
  }
  return a;
}

// Status 2 stands for a command that could not be carried out, while Check returns 1 when it ran
// and found problems in the content.
int Fail(const std::string& message) {
  std::fprintf(stderr, "rubout levels: %s\n", message.c_str());
  return 2;
}

// --- check ---------------------------------------------------------------------------------

// The level files to check: those named, in the order given (a level checked on its own has
// no place in the list, so its name is not checked), or every level of the list.
struct LevelFile {
  std::string file;  // as the problems name it
  std::shared_ptr<Template> level;
  std::string expectedName;
  std::string text;  // the file's JSON, for its design notes
};

// An empty file and one that cannot be opened both give an empty string, so Check reports either
// as one that cannot be read.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gathers problems and warnings from all stages and prints them at the end, so a single run shows
// as much as it can instead of stopping at the first fault. Only problems change the exit status;
// warnings are printed and counted.
int Check(Game& game, const std::string& contentDir, const std::vector<std::string>& named) {
  std::vector<std::string> problems, warnings;
  std::string error;
  std::vector<LevelFile> levels;
  if (named.empty()) {
    auto list = game.Load<SCR_LevelsAsset>(kLevelList, error);
    if (!list) {
      problems.push_back(error);
    } else if (list->levelList.empty()) {
      problems.push_back(std::string(kLevelList) + ": field 'levelList': lists no level");
    } else {
      for (size_t i = 0; i < list->levelList.size(); ++i) {
        const std::string entry =
            std::string(kLevelList) + ": field 'levelList[" + std::to_string(i) + "]'";
        const auto level = list->Level(static_cast<int>(i), error);
        if (!level) {
          problems.push_back(error);
          // The entry is skipped, but its place still counts: expected names follow the index, so
          // the entry at index 4 must be "Level 5" whether or not the ones before it loaded.
          continue;
        }
        if (!level->Root()) {
          problems.push_back(entry + ": no level template");
          continue;
        }
        // A level without an asset path of its own is named in the messages by its place in the
        // list.
        const std::string file = level->AssetPath().empty() ? entry : level->AssetPath();
        levels.push_back({file, level, "Level " + std::to_string(i + 1),
                          ReadText(contentDir + "/" + level->AssetPath())});
      }
    }
  } else {
    for (const std::string& path : named) {
      std::string text = ReadText(path);
      if (text.empty()) {
        problems.push_back(path + ": cannot be read");
        continue;
      }
      auto level = LoadTemplateJson(game.engine().Assets(), text, path, error);
      if (!level || !level->Root()) {
        // A level that is not null was parsed but has no root object; otherwise the loader's own
        // message is used.
        problems.push_back(level ? path + ": holds no object" : error);
        continue;
      }
      levels.push_back({path, level, "", std::move(text)});
    }
  }
  LevelCheckRules rules;
  rules.questionFont = game.Load<Font>(kQuestionFont, error);
  // A missing font is one more problem in the list, and the checks go on without it.
  if (!rules.questionFont) problems.push_back(error);
  // Each question is measured in every language the game ships, in the box it has in English.
  for (std::string_view code : platform::GameLanguages()) {
    // English is the language the questions are written in, so there is no catalogue to load for
    // it.
    if (code == "en") continue;
    auto catalogue =
        platform::Catalogue::Load(contentDir + "/locale/" + std::string(code) + ".po", error);
    if (catalogue)
      rules.questionLanguages.emplace_back(std::string(code), std::move(*catalogue));
    else
      problems.push_back(error);
  }
  // Loaded even when level files are named, because the first eraser's brush sets the dab radius.
  // That is three quarters of half the brush's width in world units: a brush 64 wide with density
  // 1 gives 24 divided by kReferencePixelsPerUnit.
  auto catalogue = game.Load<SCR_EraserInfo>(kCatalogue, error);
  if (!catalogue) {
    problems.push_back(error);
  } else {
    // The catalogue itself is checked only in a run over the whole list; with named files it
    // merely supplies the brush.
    if (named.empty())
      for (const std::string& p : CheckEraserCatalogue(*catalogue, [&](const std::string& path) {
             // The callback answers just whether the texture loads. The loader's message is
             // dropped, as the check words its own problem.
             std::string ignored;
             return game.Load<TextureAsset>(path, ignored) != nullptr;
           }))
        problems.push_back(std::string(kCatalogue) + ": " + p);
    // The dab is the default eraser's brush: its full-strength core and most of its rim.
    if (!catalogue->erasers.empty())
      if (auto brush =
              game.Load<TextureAsset>(EraserBrushPath(catalogue->erasers.front().id), error))
        if (brush->Value())
          rules.dabRadius = 0.75f * 0.5f * static_cast<float>(brush->Value()->Width()) /
                            (brush->Value()->Density() * kReferencePixelsPerUnit);
  }
  // The marker the game screen makes (its first marker template): its circle is what must keep
  // clear of the parts that must stay.
  if (auto marker = game.Load<Template>(kMarker, error); marker && marker->Root()) {
    if (const auto* circle = marker->Root()->GetComponent<CircleCollider2D>())
      rules.markerRadius = circle->radius;
    else
      problems.push_back(std::string(kMarker) + ": the marker has no CircleCollider2D");
  }
  std::vector<LevelSummary> order;
  for (const LevelFile& level : levels) {
    std::optional<LevelDesign> design = ReadLevelDesign(level.text, level.file, error);
    if (!error.empty())
      problems.push_back(error);
    else if (!design)
      problems.push_back(level.file +
                         ": no design notes (\"design\": trick, answer, difficulty); "
                         "tools/levels/make_levels.py writes them");
    // Runs even without design notes, so that missing notes do not hide the level's other
    // problems.
    LevelFindings found =
        CheckLevelContent(*level.level->Root(), level.file, level.expectedName, rules, design);
    problems.insert(problems.end(), found.problems.begin(), found.problems.end());
    warnings.insert(warnings.end(), found.warnings.begin(), found.warnings.end());
    // The summary is moved out last, after the lists have been copied. The summaries must keep the
    // order of the levels, because the check below compares levels with one another.
    order.push_back(std::move(found.summary));
  }
  const LevelFindings between = CheckLevelOrder(order, rules);
  problems.insert(problems.end(), between.problems.begin(), between.problems.end());
  warnings.insert(warnings.end(), between.warnings.begin(), between.warnings.end());

  // Warnings and problems go to stderr; only the closing line of a run without problems goes to
  // stdout.
  for (const std::string& w : warnings)
    std::fprintf(stderr, "warning: %s\n", w.c_str());
  for (const std::string& p : problems)
    std::fprintf(stderr, "%s\n", p.c_str());
  const std::string warned = warnings.empty()
                                 ? ""
                                 : " (" + std::to_string(warnings.size()) + " warning" +
                                       (warnings.size() == 1 ? "" : "s") + ")";
  if (!problems.empty()) {
    std::fprintf(stderr, "rubout levels check: %zu problem%s%s\n", problems.size(),
                 problems.size() == 1 ? "" : "s", warned.c_str());
    return 1;
  }
  // The catalogue is mentioned only when it was checked, which is the case when no file was named.
  if (named.empty())
    std::printf("rubout levels check: %zu levels and the eraser catalogue are sound%s\n",
                levels.size(), warned.c_str());
  else
    std::printf("rubout levels check: %zu level%s sound%s\n", levels.size(),
                levels.size() == 1 ? " is" : "s are", warned.c_str());
  return 0;
}

// --- drawing ---------------------------------------------------------------------------------

// An image in memory, rows from the bottom like a render target.
struct Picture {
  int width = 0, height = 0;
  std::vector<Color32> texels;
  // The width is widened before multiplying, so that the texel count of a large sheet does not
  // overflow an int.
  Picture(int w, int h, Color32 fill)
      : width(w), height(h), texels(static_cast<size_t>(w) * h, fill) {}
  // Does no bounds check; Paste and Write clip before they call it.
  Color32& at(int x, int y) { return texels[static_cast<size_t>(y) * width + x]; }
};

// Needs a frame at least 1040 wide and 1520 high, which the size set in Game::Options provides.
Picture CropBoard(const RenderTarget& frame) {
  Picture board(kBoardW, kBoardH, kSheetBackground);
  for (int y = 0; y < kBoardH; ++y)
    for (int x = 0; x < kBoardW; ++x)
      board.at(x, y) = frame.GetPixel32(kBoardX + x, kBoardY + y);
  return board;
}

// Draws `from` scaled by `scale` (box filter) with its lower-left corner at (x, y).
void Paste(Picture& into, const Picture& from, int x, int y, float scale) {
  const int w = static_cast<int>(from.width * scale), h = static_cast<int>(from.height * scale);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // A target pixel averages the source texels it covers: at scale 0.5, column 3 covers texels
      // 6 and 7. The max keeps at least one texel in the box when rounding would leave none.
      const int x0 = static_cast<int>(i / scale),
                x1 = std::max(x0 + 1, static_cast<int>((i + 1) / scale));
      const int y0 = static_cast<int>(j / scale),
                y1 = std::max(y0 + 1, static_cast<int>((j + 1) / scale));
      int sum[3] = {0, 0, 0}, n = 0;
      for (int v = y0; v < std::min(y1, from.height); ++v)
        for (int u = x0; u < std::min(x1, from.width); ++u) {
          const Color32 c = from.texels[static_cast<size_t>(v) * from.width + u];
          sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
        }
      // Skips an empty box, which would divide by zero, and whatever passes the right or top edge.
      // The left and bottom are not tested, so x and y must not be negative.
      if (n == 0 || x + i >= into.width || y + j >= into.height) continue;
      into.at(x + i, y + j) =
          Color32(static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                  static_cast<uint8_t>(sum[2] / n), 255);
    }
}

// Writes one line of text with its baseline area's top at `top` (rows from the bottom).
void Write(Picture& into, Font& font, int px, const std::string& text, int x, int top) {
  int pen = x;
  // Goes byte by byte, so a letter outside ASCII shows as one question mark for each of its UTF-8
  // bytes: two for an accented Latin letter.
  for (unsigned char c : text) {
    const Font::Glyph& g = font.GetGlyph(px, c < 128 ? c : '?');
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col) {
        // Glyph rows run downwards while the picture's rows run upwards, hence the subtraction.
        // Text that passes an edge is clipped, not wrapped.
        const int tx = pen + g.offsetX + col, ty = top - row;
        if (tx < 0 || ty < 0 || tx >= into.width || ty >= into.height) continue;
        const int a = g.alpha[static_cast<size_t>(row) * g.width + col];
        Color32& d = into.at(tx, ty);
        // Blends the ink over what is there by the glyph's coverage. With a = 128, red goes from
        // 205 to (43 * 128 + 205 * 127) / 255 = 123.
        d = Color32(static_cast<uint8_t>((kInk.r * a + d.r * (255 - a)) / 255),
                    static_cast<uint8_t>((kInk.g * a + d.g * (255 - a)) / 255),
                    static_cast<uint8_t>((kInk.b * a + d.b * (255 - a)) / 255), 255);
      }
    pen += g.advance;
  }
}

// Goes through a render target to use its PNG writer. Both store their rows from the bottom, so
// nothing is flipped.
bool Save(const Picture& picture, const std::string& path, std::string& error) {
  RenderTarget target(picture.width, picture.height);
  target.Create();
  if (!target.SetPixels32(picture.texels) || !target.SaveToPng(path)) {
    error = "cannot write '" + path + "'";
    return false;
  }
  return true;
}

// The three states of a level as the player sees its picture.
struct LevelStates {
  std::string name, question;
  std::vector<Picture> pictures;  // start, a hint shown, solved
};

class LevelPainter {
 public:
  explicit LevelPainter(Game& game) : game_(game) {
    GameObject* camera = game_.engine().CreateObject("Main Camera");
    camera->Tag("MainCamera");
    camera->transform().Position({0, 0, -10});
    Camera* view = camera->AddComponent<Camera>();
    // This is half the height of the view: 1920 / 200 = 9.6, so the screen shows 19.2 units and
    // one unit covers 100 pixels.
    view->orthographicSize = kScreenH / 200.0f;
    // Close to kSheetBackground (0.80 * 255 = 204, 0.94 * 255 = 239.7), so the pictures blend into
    // the sheet around them.
    view->backgroundColor = Color(0.80f, 0.94f, 1.0f, 1.0f);
  }

  // Appends three pictures to out, and the callers index them by position, so out must be fresh
  // for each level. On failure it returns false with error set, and no picture is added.
  bool Paint(const std::shared_ptr<Template>& level, LevelStates& out, std::string& error) {
    ScopedLogCapture quiet;  // a level on its own misses the game screen, and says so
    GameObject* root = game_.engine().Instantiate(*level);
    SCR_Level* controller = root ? root->GetComponent<SCR_Level>() : nullptr;
    if (!controller) {
      error = level->AssetPath() + ": not a level";
      if (root) game_.engine().Destroy(root);
      return false;
    }
    out.name = controller->level;
    out.question = controller->question;
    // A picture shows the last frame drawn, so at least one step must come between a change to the
    // level and its Capture.
    Step(3);
    out.pictures.push_back(Capture());
    // Shows all hints at once by making their sprites opaque, without going through the game's own
    // way of giving a hint. Parts without a hint object or a sprite on it are passed over.
    for (const auto& part : controller->HintObjects)
      if (SCR_Erase* erase = part.Get())
        if (GameObject* hint = erase->HintObject.Get())
          if (auto* r = hint->GetComponent<SpriteRenderer>()) {
            Color c = r->GetColor();
            c.a = 1.0f;
            r->SetColor(c);
          }
    Step(1);
    out.pictures.push_back(Capture());
    // The solved view is made by swapping the two screens, not by solving the level. The
    // tutorial's hand is hidden as well, so that it does not lie over the picture.
    if (GameObject* active = controller->activeScreen.Get()) active->SetActive(false);
    if (GameObject* done = controller->completeScreen.Get()) done->SetActive(true);
    if (Animator* hand = controller->tutorialAnim.Get()) hand->gameObject().SetActive(false);
    Step(1);
    out.pictures.push_back(Capture());
    game_.engine().Destroy(root);
    // Lets a frame pass after the destruction, before the next level is made in the same engine.
    Step(1);
    return true;
  }

 private:
  void Step(int frames) {
    // A fixed step of 1/60 second makes the animations reach the same point however fast the
    // machine is.
    for (int i = 0; i < frames; ++i)
      game_.engine().Step(1.0f / 60.0f);
  }
  Picture Capture() {
    FrameRenderer* renderer = FrameRenderer::Of(game_.engine());
    // A blank board of the usual size stands in when there is nothing to read, so the callers
    // still get three pictures and their layout holds.
    if (!renderer || !renderer->BackBuffer()) return Picture(kBoardW, kBoardH, kSheetBackground);
    return CropBoard(*renderer->BackBuffer());
  }
  Game& game_;
};

// Returns null for a list that fails to load and for an empty one, with error set in the second
// case here, so callers can pass error straight to Fail.
std::shared_ptr<SCR_LevelsAsset> LoadList(Game& game, std::string& error) {
  auto list = game.Load<SCR_LevelsAsset>(kLevelList, error);
  if (list && list->levelList.empty()) error = std::string(kLevelList) + " lists no level";
  return list && !list->levelList.empty() ? list : nullptr;
}

int Preview(Game& game, const std::string& number, const std::string& file) {
  std::string error;
  auto list = LoadList(game, error);
  if (!list) return Fail(error);
  char* end = nullptr;
  const long n = std::strtol(number.c_str(), &end, 10);
  // The whole argument must be a number: "3x" stops at the x and is refused, and an empty argument
  // reads as 0, which is below the range. Users count from 1, so level n is at index n - 1.
  if (!end || *end || n < 1 || n > static_cast<long>(list->levelList.size()))
    return Fail("no level '" + number + "': the list holds levels 1 to " +
                std::to_string(list->levelList.size()));
  auto font = game.Load<Font>(kQuestionFont, error);
  LevelPainter painter(game);
  LevelStates states;
  const auto level = list->Level(static_cast<int>(n - 1), error);
  if (!level || !painter.Paint(level, states, error)) return Fail(error);
  // Three boards with gaps around them and a caption strip on top: 3 * 1000 + 4 * 24 = 3096 wide
  // and 1160 + 48 + 90 = 1298 high. The second board starts at x = 24 + 1024 = 1048.
  Picture sheet(3 * kBoardW + 4 * kGap, kBoardH + 2 * kGap + kLabelH, kSheetBackground);
  for (int i = 0; i < 3; ++i)
    Paste(sheet, states.pictures[static_cast<size_t>(i)], kGap + i * (kBoardW + kGap), kGap, 1.0f);
  // Without the font the picture is still written, just with no caption.
  if (font)
    Write(sheet, *font, 56, states.name + ": " + states.question + "   (start | hint | solved)",
          kGap, sheet.height - 20);
  if (!Save(sheet, file, error)) return Fail(error);
  std::printf("%s\n", file.c_str());
  return 0;
}

int Sheet(Game& game, const std::string& file, float scale) {
  std::string error;
  auto list = LoadList(game, error);
  if (!list) return Fail(error);
  auto font = game.Load<Font>(kQuestionFont, error);
  LevelPainter painter(game);
  const int w = static_cast<int>(kBoardW * scale), h = static_cast<int>(kBoardH * scale);
  const int label = static_cast<int>(kLabelH * std::max(scale, 0.5f));
  // A cell holds the start and solved pictures side by side under one label. At scale 0.4 a
  // picture is 400 by 464 and the label 45 high, so a cell is 872 by 533.
  const int cellW = 2 * w + 3 * kGap, cellH = h + label + kGap;
  const int columns = 5;
  const int count = static_cast<int>(list->levelList.size());
  // Rounds up, so that a last row that is not full still gets its space: 12 levels take 3 rows.
  const int rows = (count + columns - 1) / columns;
  Picture sheet(columns * cellW + kGap, rows * cellH + kGap, kSheetBackground);
  for (int i = 0; i < count; ++i) {
    LevelStates states;
    const auto level = list->Level(i, error);
    // One level that cannot be painted ends the command before Save, so no partly filled sheet is
    // written.
    if (!level || !painter.Paint(level, states, error)) return Fail(error);
    list->KeepOnly(-1, -1);  // a hundred levels need not be held at once
    const int x = kGap + (i % columns) * cellW;
    // Rows of cells are counted from the top while y runs upwards, so later rows are subtracted.
    // The level at index 7 goes into column 2 of row 1, the second row from the top.
    const int top = sheet.height - kGap - (i / columns) * cellH;
    Paste(sheet, states.pictures[0], x, top - label - h, scale);
    Paste(sheet, states.pictures[2], x + w + kGap, top - label - h, scale);
    if (font) {
      // The label's size stops shrinking below scale 0.5, to stay readable: 20 pixels at scale
      // 0.4, 40 at full size.
      const int px = std::max(18, static_cast<int>(40 * std::max(scale, 0.5f)));
      Write(sheet, *font, px, std::to_string(i + 1) + ". " + states.question, x, top - 4);
    }
  }
  if (!Save(sheet, file, error)) return Fail(error);
  std::printf("%s: %d levels\n", file.c_str(), count);
  return 0;
}

}  // namespace

int RunLevelsCommand(int argc, char** argv, const std::string& contentDir) {
  const Arguments args = Parse(argc, argv, contentDir);
  // Looked at before the error, so --help prints the usage and returns 0 even next to a mistyped
  // option.
  if (args.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!args.error.empty()) return Fail(args.error + "\n" + kUsage);
  const auto& p = args.positional;
  if (p.empty()) return Fail(std::string("which one?\n") + kUsage);
  const std::string& what = p[0];
  if (what == "check") {
    // A Game starts a whole engine, so it is built only inside a branch whose arguments have the
    // right form.
    Game game(args.contentDir);
    return Check(game, args.contentDir, std::vector<std::string>(p.begin() + 1, p.end()));
  }
  // The counts include the command word: preview takes a number and a file, sheet just a file. A
  // wrong count falls through to the message at the end, together with unknown commands.
  if (what == "preview" && p.size() == 3) {
    Game game(args.contentDir);
    return Preview(game, p[1], p[2]);
  }
  if (what == "sheet" && p.size() == 2) {
    Game game(args.contentDir);
    return Sheet(game, p[1], args.scale);
  }
  return Fail("unknown or incomplete command '" + what + "'\n" + kUsage);
}
