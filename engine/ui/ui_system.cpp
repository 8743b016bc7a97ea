#include "engine/ui/ui_system.h"

#include "engine/content/content_library.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/imgui_scope.h"
#include "engine/ui/sprite_sizes.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_canvas.h"

#include <algorithm>

namespace hs::ui {

namespace {
// ImGui wants a positive frame time even on a frame that took none.
constexpr float kMinFrameTime = 1e-4f;
}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world),
      input_(world.system<Input>()),  // made first, so its frame starts before the UI's
      context_(ImGui::CreateContext()),
      spriteSizes_(spriteSizesFrom(world.system<ContentLibrary>())),
      textures_([this](const std::string& path) { return texture(path); }) {
  ImGuiScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Large UIs need more than 65536 vertices per list; every GL 3.2+ back end handles the offsets.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  fonts_ = addUiFonts(*io.Fonts);
  if (const UiTheme* fromContent = contentTheme(world.system<ContentLibrary>())) theme_ = fromContent;
}

UiSystem::~UiSystem() {
  *alive_ = false;
  releaseOpenGl();  // the window, and so its context, outlives the world
  ImGui::DestroyContext(context_);
}

bool UiSystem::fontsRasterised() const {
  ImGuiScope scope(context_);
  return ImGui::GetIO().Fonts->IsBuilt();
}

Renderer* UiSystem::windowRenderer() const {
  if (!world_.hasSystem<Renderer>()) return nullptr;
  Renderer& r = world_.system<Renderer>();
  return r.window() ? &r : nullptr;
}

Vec2 UiSystem::screenSize() const {
  if (const Renderer* r = windowRenderer()) return Vec2(r->screenSize());
  return headlessScreenSize_;
}

float UiSystem::screenDpi() const {
  if (const Renderer* r = windowRenderer()) return r->window()->dotsPerInch();
  return headlessScreenDpi_;
}

void UiSystem::joinRenderer() {
  if (joinedRenderer_ || !world_.hasSystem<Renderer>()) return;
  joinedRenderer_ = true;
  world_.system<Renderer>().addOverlay([this, alive = alive_] {
    if (*alive) drawWithOpenGl();
  });
}

UiTexture UiSystem::texture(const std::string& contentPath) const {
  Renderer* r = windowRenderer();
  if (!r) return spriteSizes_(contentPath);
  const Renderer::NativeTexture native = r->nativeTexture(contentPath);
  // ImGui's OpenGL back end reads the texture name back out of the pointer-sized id.
  return {reinterpret_cast<ImTextureID>(native.handle), Vec2(native.size)};
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UiSystem::layout() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> roots;
  std::vector<std::pair<float, Canvas*>> inWorld;  // by distance from the camera
  const Camera* camera = mainCamera();
  for (const Ref<Canvas>& c : canvases_) {
    if (!c->isActiveAndEnabled() || !c->isRoot()) continue;
    if (!c->inWorld()) roots.push_back(c.get());
    else if (camera) inWorld.emplace_back(worldCanvasDistance(*c, *camera), c.get());
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::stable_sort(inWorld.begin(), inWorld.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  drawOrder_.clear();
  const Vec2 screen = screenSize();
  // Under the screen's canvases, far to near, so a nearer label covers a farther one.
  for (const auto& [distance, c] : inWorld)
    if (const std::optional<Mat3> toScreen = worldCanvasToScreen(*c, *camera, screen))
      layoutCanvas(*c, *toScreen, screen, drawOrder_);
  for (Canvas* c : roots) layoutCanvas(*c, c->canvasToScreen(screen), screen, drawOrder_);
}

const Camera* UiSystem::mainCamera() const {
  return world_.hasSystem<Renderer>() ? world_.system<Renderer>().mainCamera() : nullptr;
}

GameObject* UiSystem::raycast(Vec2 screen) const {
  for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
    // Checked again: a widget's handler may have hidden or destroyed graphics since the layout.
    Graphic* g = it->get();
    if (!g || !g->raycastTarget || !g->groupBlocksRaycasts || !g->isActiveAndEnabled()) continue;
    if (const UiRect* r = g->getComponent<UiRect>(); r && r->containsScreenPoint(screen)) return &g->gameObject();
  }
  return nullptr;
}

// Into a list kept between frames, so routing allocates nothing in the steady state.
void UiSystem::readPointers() {
  pointers_.clear();
  bool mouseListed = false;
  for (const Touch& t : input_.touches()) {
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    pointers_.push_back({t.id, t.position, !ended, t.phase == TouchPhase::Cancelled, t.landedAt});
    mouseListed = mouseListed || t.id == kMouseTouchId;
  }
  // Between presses the mouse hovers, for highlights, once it has shown it is there at all.
  mouseSeen_ = mouseSeen_ || input_.pointerPosition() != Vec2(0.0f);
  if (mouseSeen_ && !mouseListed) {
    const Vec2 at = input_.pointerPosition();
    pointers_.push_back({kMouseTouchId, at, false, false, at});
  }
}

void UiSystem::run(World&, Phase phase) {
  if (phase == Phase::UI) {
    // Headless, nothing shows the lists: they are built only when asked for (drawData), so a
    // headless run spends nothing on them and never rasterises its fonts. The rectangles still
    // follow what this frame drew, for hit tests and readers of screen positions.
    if (windowRenderer()) buildDrawLists();
    else layout();
    return;
  }
  joinRenderer();
  readPointers();
  // Unseen frames need no hover highlights: only a press needs the layout, to find what it
  // lands on, and the frame after it, where it is released.
  if (world_.description().unseen) {
    const bool pressing =
        std::any_of(pointers_.begin(), pointers_.end(), [](const PointerSample& p) { return p.down; });
    if (!pressing && !pressRouted_) return;
    pressRouted_ = pressing;
  }
  layout();
  const auto hitTest = [this](Vec2 screen) { return raycast(screen); };
  router_.update(pointers_, hitTest);
  focus_.update(input_, drawOrder_, hitTest);
}

void UiSystem::drawFocusHighlight(Painter& painter) const {
  const std::optional<Rect> around = focus_.highlight();
  if (!around) return;
  // Sized for the screen's height, so the ring reads the same at 720 lines and at 4K.
  const float scale = screenSize().y / 720.0f;
  const FocusStyle& style = theme_->focus;
  const Rect ring{around->min - Vec2(style.padding * scale), around->max + Vec2(style.padding * scale)};
  painter.setTransform(Mat3(1.0f));
  painter.setClip({Vec2(0.0f), screenSize()});
  painter.roundedFrame(ring, style.cornerRadius * scale, style.width * scale, style.color);
}

void UiSystem::buildDrawLists() {
  if (builtFrame_ == world_.frameCount()) return;  // the overlay may have asked first
  builtFrame_ = world_.frameCount();
  layout();  // rectangles and texts may have changed during the frame
  ImGuiScope scope(context_);
  ImGuiIO& io = ImGui::GetIO();
  rasteriseUiFonts(*io.Fonts);
  const Vec2 screen = screenSize();
  io.DisplaySize = ImVec2(screen.x, screen.y);
  io.DeltaTime = std::max(world_.time().unscaledDeltaTime, kMinFrameTime);
  ImGui::NewFrame();
  Painter painter(*ImGui::GetBackgroundDrawList(), fonts_, textures_, *theme_);
  for (const Ref<Graphic>& g : drawOrder_) {  // just laid out: all live and active
    const UiRect& r = *g->getComponent<UiRect>();
    painter.setTransform(r.localToScreen());
    painter.setClip(r.screenClip());
    g->draw(painter, r);
  }
  drawFocusHighlight(painter);
  painter.finish();
  ImGui::Render();
}

const ImDrawData* UiSystem::drawData() {
  buildDrawLists();  // once a frame: a window has built them already
  ImGuiScope scope(context_);
  return ImGui::GetDrawData();
}

}  // namespace hs::ui
