#pragma once
// Shaders: C++ programs the device runs for each fragment, registered by name.
//
// A shader declares its properties (name, kind, default), a fragment function and a blend
// state. Materials keep one value per declared property, in declaration order, so a fragment
// function reads them by index without looking names up. A shader may also bring a quad
// function: a whole-rectangle routine the device calls for axis-aligned quads, which is where
// the fast paths live; it can decline, and the device then runs the fragment function.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/gpu/blend_state.h"

namespace platform {

class Material;
class RenderTarget;
class Texture;

/// The kind of value a property holds.
enum class PropertyType { Texture, Int, Float, Color };

/// One property a shader declares.
struct ShaderProperty {
  std::string name;                         ///< what materials set it by
  PropertyType type = PropertyType::Float;  ///< the kind of value
  float defaultFloat = 0;                   ///< a new material's value (Float)
  int defaultInt = 0;                       ///< a new material's value (Int)
  Color defaultColor = Color::White();      ///< a new material's value (Color)
};

/// What the rasteriser hands a fragment function for one fragment.
struct Varyings {
  Vector2 uv;   ///< interpolated texture coordinate
  Color color;  ///< interpolated vertex colour
  int x = 0;    ///< target column of the fragment
  int y = 0;    ///< target row of the fragment (0 at the bottom)
};

/// Values a shader computes once per draw (in its prepare function) and reads per fragment.
struct DrawState {
  float values[8] = {};  ///< the shader's own meaning
};

/// An axis-aligned quad in target pixels, with affine texture coordinates.
struct QuadDraw {
  RenderTarget* target = nullptr;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< covered pixels: [x0, x1) × [y0, y1), inside the target
  float u0 = 0, v0 = 0;                ///< texture coordinate at the centre of pixel (x0, y0)
  float dudx = 0, dvdy = 0;            ///< change of the coordinate per pixel
  Color color = Color::White();        ///< the quad's vertex colour (the same at all corners)
  BlendState blend;                    ///< blend state with the op already resolved
};

/// One row of a triangle: pixels [x0, x1) of target row y.
struct SpanRow {
  int y = 0, x0 = 0, x1 = 0;
};

/// A triangle whose texture coordinate and colour are affine on screen (w is the same at every
/// corner: any orthographic draw, rotated or sheared), as rows of covered pixels.
struct SpanDraw {
  RenderTarget* target = nullptr;
  double u = 0, v = 0;           ///< texture coordinate at the target's origin (0, 0)
  double dudx = 0, dudy = 0;     ///< change of u per pixel along x and y
  double dvdx = 0, dvdy = 0;     ///< change of v per pixel along x and y
  Color color = Color::White();  ///< the vertex colour (the same at all corners)
  BlendState blend;              ///< blend state with the op already resolved
  std::span<const SpanRow> rows;
  /// The texture coordinate at the centre of pixel (x, y).
  Vector2 UvAt(int x, int y) const {
    const double cx = x + 0.5, cy = y + 0.5;
    return {static_cast<float>(u + dudx * cx + dudy * cy),
            static_cast<float>(v + dvdx * cx + dvdy * cy)};
  }
};

/// Colour of one fragment.
using FragmentFunction = Color (*)(const Material& material, const DrawState& state,
                                   const Varyings& in);
/// Fills state once per draw call (optional).
using PrepareFunction = void (*)(const Material& material, DrawState& state);
/// Draws a whole axis-aligned quad; returns false to let the device run the fragment function.
using QuadFunction = bool (*)(const Material& material, const DrawState& state,
                              const QuadDraw& quad);

/// Draws every quad of one draw call at once (all of them axis-aligned); returns false to let
/// the device draw them one by one. Only for shaders whose blending gives the same result in
/// any order within a draw.
using QuadBatchFunction = bool (*)(const Material& material, const DrawState& state,
                                   std::span<const QuadDraw> quads);

/// Draws a whole affine triangle row by row; returns false (having drawn nothing) to let the
/// device run the fragment function.
using SpanFunction = bool (*)(const Material& material, const DrawState& state,
                              const SpanDraw& span);

/// A shader program: properties, per-fragment function, blend state, optional fast paths.
class Shader {
 public:
  /// A shader with the given name, properties, fragment function and blend state.
  Shader(std::string name, std::vector<ShaderProperty> properties, FragmentFunction fragment,
         BlendState blend, PrepareFunction prepare = nullptr, QuadFunction quad = nullptr);

  /// The name it is registered and found by.
  const std::string& Name() const { return name_; }
  /// The declared properties, in order.
  const std::vector<ShaderProperty>& Properties() const { return properties_; }
  /// Index of the declared property name, or −1.
  int PropertyIndex(std::string_view propertyName) const;
  /// The per-fragment function.
  FragmentFunction Fragment() const { return fragment_; }
  /// The once-per-draw function, or null.
  PrepareFunction Prepare() const { return prepare_; }
  /// The axis-aligned quad routine, or null.
  QuadFunction Quad() const { return quad_; }
  /// The whole-draw quad routine, or null.
  QuadBatchFunction QuadBatch() const { return quadBatch_; }
  /// Sets the whole-draw quad routine.
  void QuadBatch(QuadBatchFunction function) { quadBatch_ = function; }
  /// The affine triangle routine, or null.
  SpanFunction Span() const { return span_; }
  /// Sets the affine triangle routine.
  void Span(SpanFunction function) { span_ = function; }
  /// The blend state (op possibly following an int property).
  const BlendState& Blend() const { return blend_; }

  /// Registers a shader under its name, replacing one of the same name.
  static void Register(std::shared_ptr<const Shader> shader);
  /// The shader registered under name (the built-ins are always there), or null with an error
  /// in the log.
  static std::shared_ptr<const Shader> Find(std::string_view name);

 private:
  std::string name_;
  std::vector<ShaderProperty> properties_;
  FragmentFunction fragment_;
  BlendState blend_;
  PrepareFunction prepare_;
  QuadFunction quad_;
  QuadBatchFunction quadBatch_ = nullptr;
  SpanFunction span_ = nullptr;
};

/// Names of the built-in shaders and the properties they declare.
namespace ShaderNames {
/// Texture × vertex colour × "_Color", straight-alpha source-over.
inline constexpr const char* Sprite = "Sprites/Default";
/// Copies "_MainTex" (replace); Graphics::Blit uses it.
inline constexpr const char* Blit = "Hidden/Blit";
/// The scratch surface: "_MainTex" hidden by the red channel of "_MaskTex".
inline constexpr const char* ScratchMask = "Scratch/Mask";
/// The brush: stamps the shape of "_MainTex"; blend op from "_BlendOpValue".
inline constexpr const char* ScratchBrush = "Scratch/Brush";
/// Mean of the red channel of "_MainTex" into every fragment's red.
inline constexpr const char* ScratchProgress = "Scratch/MaskProgress";
/// The same over the texels where "_SourceTex" alpha > "_CutOff".
inline constexpr const char* ScratchProgressCutOff = "Scratch/MaskProgressCutOff";
}  // namespace ShaderNames

}  // namespace platform
