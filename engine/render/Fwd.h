// Forward declarations of the render module.
#pragma once

namespace eng {

// Names the render types without defining them, so a header that only holds pointers or references
// to them can avoid the full includes; creating one or reading its members still needs its
// definition.
struct RectF;
struct Affine2D;
struct Color32;
struct DrawVertex;
struct Mesh;
struct PixelImage;
class Texture;
class TextureCache;
struct SpriteBorder;
class Sprite;
class SpriteRenderer;
class SortingGroup;
struct ImageDraw;
class ImageGeometry;
struct FontKey;
struct LineMetrics;
class FontMetrics;
struct TextLayoutStyle;
struct PlacedGlyph;
struct TextLine;
struct TextLayoutResult;
class TextLayout;
class TextLayoutCache;
struct TextDraw;
class Renderer;
struct WorldView;
class SceneRenderer;
class CanvasRenderer;
struct Projection;
class Camera;
class Screen;

} // namespace eng
