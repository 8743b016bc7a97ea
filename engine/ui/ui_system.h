#pragma once
// The UI's part of the frame. At the start of each frame, after the input has taken its
// events, it lays out every active canvas, routes the pointers and touches to the widgets
// under them (the topmost hit-testable graphic: canvases by sortOrder, then hierarchy order;
// world-space canvases under the screen's) and moves the keyboard and pad focus. When the
// world renders it lays out again; with a window it builds ImGui draw lists, which the
// renderer's overlay draws with ImGui's OpenGL 3 back end. Headless, the draw lists are built
// only when drawData() asks, so tests can press buttons, measure text and read what would be
// drawn, while headless runs never rasterise a font.

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/painter.h"
#include "engine/ui/pointer.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_theme.h"


#include <cstdint>
#include <memory>
#include <vector>

namespace hs {
class Camera;
class Input;
class Renderer;
}  // namespace hs

namespace hs::ui {

class Canvas;
class Graphic;

class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The screen in pixels: the window's drawable size when the renderer has a window, else
  // the headless size, which can be set.
  Vec2 screenSize() const;
  void setHeadlessScreenSize(Vec2 pixels) { headlessScreenSize_ = pixels; }
  // The screen's pixel density: the window's display's, else the headless one, which can be set.
  float screenDpi() const;
  void setHeadlessScreenDpi(float dpi) { headlessScreenDpi_ = dpi; }

  const UiFonts& fonts() const { return fonts_; }
  // Whether the fonts' glyphs have been rasterised: only once something was drawn.
  bool fontsRasterised() const;
  const UiTheme& theme() const { return *theme_; }
  // The keyboard and pad focus (see focus_navigator.h).
  const FocusNavigator& focus() const { return focus_; }

  // Lays out every active canvas now (the frame does this itself; for code that moved
  // rectangles and needs their screen positions before the next frame).
  void layout();
  // The object of the topmost hit-testable graphic at a screen point, or null.
  GameObject* raycast(Vec2 screen) const;
  // What the last layout pass placed, in drawing order: graphics under active canvases that
  // were active then.
  const std::vector<Ref<Graphic>>& laidOutGraphics() const { return drawOrder_; }

  // This frame's draw lists in screen pixels; null before the first frame. Headless they are
  // built on this first call of the frame.
  const ImDrawData* drawData();

  // Canvases join while they are active.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  // Input: lays out and routes the pointers (clicks fire here). UI: builds the draw lists.
  void run(World& world, Phase phase) override;

 private:
  Renderer* windowRenderer() const;  // the renderer when it draws into a window
  const Camera* mainCamera() const;  // what world canvases are seen through; null: not drawn
  void joinRenderer();
  void readPointers();
  UiTexture texture(const std::string& contentPath) const;
  void buildDrawLists();
  void drawFocusHighlight(Painter& painter) const;
  void drawWithOpenGl();    // the renderer's overlay
  void releaseOpenGl();

  World& world_;
  Input& input_;
  ImGuiContext* context_ = nullptr;
  UiFonts fonts_;
  Vec2 headlessScreenSize_{1280.0f, 720.0f};
  float headlessScreenDpi_ = platform::Window::kFallbackDpi;
  bool mouseSeen_ = false;
  std::vector<PointerSample> pointers_;  // this frame's
  bool pressRouted_ = false;             // unseen: the last routed frame had a press down
  PointerRouter router_;
  FocusNavigator focus_;
  UiTheme plainTheme_;
  const UiTheme* theme_ = &plainTheme_;
  TextureSource spriteSizes_;
  TextureSource textures_;
  std::vector<Ref<Canvas>> canvases_;  // in the order they became active
  std::vector<Ref<Graphic>> drawOrder_;
  std::uint64_t builtFrame_ = 0;
  // The overlay outlives this system when the renderer is torn down after it; it checks this.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool joinedRenderer_ = false;
  bool openGlReady_ = false;
};

}  // namespace hs::ui
