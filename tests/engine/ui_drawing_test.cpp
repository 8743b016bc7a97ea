// What the UI draws, read back from the ImGui vertices it builds headless.
#include <imgui.h>
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hs::ui {
namespace {

constexpr float kGlyphSlack = 1.0f;  // glyph quads may overhang their advance by a pixel

// The screen-space box around everything drawn this frame; empty when nothing was.
Rect drawnBounds(UiSystem& ui) {
  // Positions come straight from the vertex buffers, so clip rectangles kept in the draw commands
  // do not trim the result. The loop condition also covers null draw data, leaving no points for
  // boundsOf.
  const ImDrawData* data = ui.drawData();
  std::vector<Vec2> points;
  for (int i = 0; data && i < data->CmdListsCount; ++i)
    for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer) points.emplace_back(v.pos.x, v.pos.y);
  return boundsOf(points);
}

// One element in a 1:1 canvas on the 1280x720 screen: a 400x200 box from (440, 260) to
// (840, 460) on screen.
std::string oneElement(const std::string& component) {
  // The component text is pasted in after the UiRect, so it may hold several objects as long as
  // commas separate them, with none at the end. Tests reach the element by the path
  // Canvas/Element.
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
      "children": [{"name": "Element", "components": [{"type": "UiRect", "sizeDelta": [400, 200]}, )" +
         component + "]}]}]}";
}

// Must stay in step with the sizeDelta in oneElement: the screen centre is (640, 360), and half of
// 400x200 either side gives these corners. Screen y runs down, so max.y is the bottom edge.
const Rect kBox{{440, 260}, {840, 460}};

// Slack widens the outer box on all four sides, so an overhang of up to that many pixels still
// passes.
void expectWithin(const Rect& inner, const Rect& outer, float slack) {
  EXPECT_GE(inner.min.x, outer.min.x - slack);
  EXPECT_GE(inner.min.y, outer.min.y - slack);
  EXPECT_LE(inner.max.x, outer.max.x + slack);
  EXPECT_LE(inner.max.y, outer.max.y + slack);
}

TEST(UiImage, FillAmountClipsTheDrawnGeometry) {
  struct Case {
    const char* image;
    Rect expected;  // on screen, y down
  };
  // A quarter of the 400 width is 100, so origin 0 ends at x 540 and origin 1 starts at 740.
  // Vertical origin 0 fills from the bottom, which is the larger y. The last case shows that
  // radial angles are measured as if the box were square: 0.5 + 0.5 * tan(36) is about 0.863 of
  // the height, putting the top near y 287. Measured in real pixels, the same sweep would pass the
  // corner, since 200 * tan(36) is about 145 and only 100 is available.
  const Case cases[] = {
      {R"("fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0.25)", {{440, 260}, {540, 460}}},
      {R"("fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.25)", {{740, 260}, {840, 460}}},
      {R"("fillMethod": "Vertical", "fillOrigin": 0, "fillAmount": 0.5)", {{440, 360}, {840, 460}}},
      // A quarter turn clockwise from the bottom covers the bottom-left quarter.
      {R"("fillMethod": "Radial360", "fillOrigin": 0, "fillAmount": 0.25)", {{440, 360}, {640, 460}}},
      {R"("fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.25, "fillClockwise": false)", {{440, 260}, {640, 360}}},
      // 216 degrees clockwise from the right stops short of the top-left corner, 36 degrees
      // past the left edge's middle.
      {R"("fillMethod": "Radial360", "fillOrigin": 1, "fillAmount": 0.6)",
       {{440, 460 - 200 * (0.5f + 0.5f * std::tan(36 * kDegToRad))}, {840, 460}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    test::TestWorld w;
    w.load(oneElement(R"({"type": "Image", "imageType": "Filled", )" + std::string(c.image) + "}"));
    // The step runs the frame that builds the vertices, so it has to come before drawnBounds.
    w.step();
    const Rect drawn = drawnBounds(w->system<UiSystem>());
    EXPECT_NEAR(drawn.min.x, c.expected.min.x, 0.01f);
    EXPECT_NEAR(drawn.min.y, c.expected.min.y, 0.01f);
    EXPECT_NEAR(drawn.max.x, c.expected.max.x, 0.01f);
    EXPECT_NEAR(drawn.max.y, c.expected.max.y, 0.01f);
  }
}

TEST(UiImage, PreserveAspectShrinksToTheSpritesProportionsCentred) {
  test::TempFolder folder;
  const std::string sprite = (folder / "badge.png").string();
  const std::vector<unsigned char> pixels(100 * 50 * 4, 255);
  // The last argument is the row stride in bytes: 100 pixels of four channels each.
  ASSERT_TRUE(stbi_write_png(sprite.c_str(), 100, 50, 4, pixels.data(), 100 * 4));
  test::TestWorld w;
  // A 2:1 sprite in a 400x200 box fills it; drawn in a 200x200 box it is 200x100.
  w.load(oneElement(R"({"type": "Image", "preserveAspect": true, "sprite": ")" + sprite + R"("})"));
  // Resized before the first step, so the only frame drawn already uses the square box. Its width
  // of 200 is the limit, the height becomes 100, and centring on y 360 gives 310 to 410.
  w.object("Canvas/Element").getComponent<UiRect>()->sizeDelta = Vec2(200, 200);
  w.step();
  const Rect drawn = drawnBounds(w->system<UiSystem>());
  EXPECT_NEAR(drawn.min.x, 540, 0.01f);
  EXPECT_NEAR(drawn.max.x, 740, 0.01f);
  EXPECT_NEAR(drawn.min.y, 310, 0.01f);
  EXPECT_NEAR(drawn.max.y, 410, 0.01f);
}

TEST(UiImage, AnEmptyFillDrawsNothing) {
  test::TestWorld w;
  w.load(oneElement(R"({"type": "Image", "imageType": "Filled", "fillAmount": 0})"));
  w.step();
  // The count spans the whole frame, so the scene must hold nothing else that draws. Counting
  // vertices also catches a zero-area quad, which a check of the bounds could miss.
  EXPECT_EQ(w->system<UiSystem>().drawData()->TotalVtxCount, 0);
}

TEST(UiCanvasGroup, ItsAlphaMultipliesTheDrawnAlphaOfEveryGraphicBelowIt) {
  struct Case {
    const char* panelGroup;    // on the panel holding the element
    const char* elementGroup;  // on the element itself
    float drawnAlpha;          // of the element's image, whose own alpha is 0.8
  };
  // Nested groups multiply: 0.5 * 0.5 * 0.8 is 0.2. A disabled group contributes nothing, leaving
  // the image's own 0.8. The element's group text starts with a comma because it is appended to a
  // component list that is already open.
  const Case cases[] = {
      {R"({"type": "CanvasGroup", "alpha": 0.5})", "", 0.4f},
      {R"({"type": "CanvasGroup", "alpha": 0.5})", R"(, {"type": "CanvasGroup", "alpha": 0.5})", 0.2f},
      {R"({"type": "CanvasGroup", "alpha": 0.5, "enabled": false})", "", 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panelGroup) + c.elementGroup);
    test::TestWorld w;
    w.load(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
        "children": [{"name": "Panel", "components": [)") + c.panelGroup + R"(], "children": [
          {"name": "Element", "components": [{"type": "UiRect", "sizeDelta": [400, 200]},
                                             {"type": "Image", "color": [1, 1, 1, 0.8]})" + c.elementGroup + "]}]}]}]}");
    w.step();
    const ImDrawData* data = w->system<UiSystem>().drawData();
    ASSERT_GT(data->TotalVtxCount, 0);
    const ImDrawVert& v = data->CmdLists[0]->VtxBuffer[0];
    // Vertex colours are packed with eight bits per channel, so the tolerance is one step of that
    // scale.
    EXPECT_NEAR(float((v.col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f, c.drawnAlpha, 1.0f / 255.0f);
  }
}

// ---- Text ---------------------------------------------------------------------------

std::string label(const std::string& text, const std::string& settings) {
  // Both strings go into the JSON unescaped, and settings follows a comma, so it must hold at
  // least one property.
  return R"({"type": "Text", "text": ")" + text + R"(", )" + settings + "}";
}

TEST(UiText, BestFitPicksTheLargestSizeThatStaysInsideTheRectangle) {
  const std::string text = "Land the triple barrel roll over the harbour cranes to unlock the night course";
  for (const char* wrap : {"true", "false"}) {
    SCOPED_TRACE(std::string("wrap ") + wrap);
    test::TestWorld w;
    w.load(oneElement(label(text, R"("bestFit": true, "minSize": 6, "maxSize": 120, "alignment": "MiddleCenter", "wrap": )" +
                                      std::string(wrap))));
    w.step();
    UiSystem& ui = w->system<UiSystem>();
    expectWithin(drawnBounds(ui), kBox, kGlyphSlack);

    Text& t = *w.object("Canvas/Element").getComponent<Text>();
    const TextBlock& fitted = t.layout(ui.fonts(), kBox.size());
    // Staying above minSize shows that a size was really searched for, not just the lower limit
    // taken.
    EXPECT_GT(fitted.fontSize, 6.0f);
    const std::vector<TextSpan> spans = parseRichText(text, false);
    // Lays the same text out one unit larger, with the same wrap and alignment, and expects it to
    // overflow in width or height. This only works while the fitted size is below maxSize, so the
    // sample text must stay too long to fit at 120.
    TextLayoutOptions bigger{kBox.size(), fitted.fontSize + 1, 1.0f, t.wrap, 1.0f, t.alignment};
    const Vec2 extent = layoutText(spans, ui.fonts(), bigger).extent;
    EXPECT_TRUE(extent.x > kBox.size().x || extent.y > kBox.size().y) << "a larger size would have fitted";
  }
}

TEST(UiText, WithoutBestFitLongTextOverflows) {
  test::TestWorld w;
  w.load(oneElement(label("Land the triple barrel roll over the harbour cranes", R"("fontSize": 60)")));
  w.step();
  EXPECT_GT(drawnBounds(w->system<UiSystem>()).max.y, kBox.max.y);
}

TEST(UiText, WrapsAtSpacesToStayWithinTheWidth) {
  test::TestWorld w;
  w.load(oneElement(label("Land the triple barrel roll over the harbour cranes", R"("fontSize": 30)")));
  w.step();
  const Rect drawn = drawnBounds(w->system<UiSystem>());
  EXPECT_LE(drawn.max.x, kBox.max.x + kGlyphSlack);
  // Without this check, text short enough for a single line would pass the width test without
  // wrapping at all.
  EXPECT_GT(drawn.size().y, 30.0f);  // more than one line
}

TEST(UiText, AlignsTheTextInItsRectangle) {
  struct Case {
    const char* alignment;
    Vec2 anchor;     // the point of the box the text should sit against
    Vec2 alongBox;   // which of the drawn box's points that is: 0 min, 0.5 centre, 1 max
  };
  const Case cases[] = {
      {"UpperLeft", kBox.min, {0, 0}},
      {"MiddleCenter", kBox.center(), {0.5f, 0.5f}},
      {"LowerRight", kBox.max, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    test::TestWorld w;
    w.load(oneElement(label("Lap 3", R"("fontSize": 40, "alignment": ")" + std::string(c.alignment) + "\"")));
    w.step();
    const Rect drawn = drawnBounds(w->system<UiSystem>());
    // Picks the matching point of the drawn box, so LowerRight compares its bottom-right corner
    // with (840, 460) and MiddleCenter compares the two centres.
    const Vec2 point = drawn.at(c.alongBox);
    // Glyphs sit a few pixels inside their line box (bearings, the space above capitals).
    EXPECT_NEAR(point.x, c.anchor.x, 4.0f);
    EXPECT_NEAR(point.y, c.anchor.y, 9.0f);
  }
}

// Writes spans as compact text, such as [go b #0,255,0], so that a mismatch reads clearly. Colour
// and size appear only when the span sets them, and the order of bold, colour, size is part of the
// expected strings.
std::string describe(const std::vector<TextSpan>& spans) {
  std::string out;
  for (const TextSpan& s : spans) {
    out += "[" + s.text;
    if (s.bold) out += " b";
    if (s.color) out += " #" + std::to_string(int(s.color->r * 255)) + "," + std::to_string(int(s.color->g * 255)) + "," +
                        std::to_string(int(s.color->b * 255));
    if (s.size) out += " s" + std::to_string(int(*s.size));
    out += "]";
  }
  return out;
}

TEST(UiRichText, TagsStyleSpansAndAnythingElseShowsAsWritten) {
  struct Case {
    const char* markup;
    const char* spans;
  };
  // Closing the inner colour tag leaves bold on for the exclamation mark, and an unclosed tag runs
  // to the end. A rejected opening tag keeps its closing tag as plain text too, all in one span.
  const Case cases[] = {
      {"Lap <b>3</b>/5", "[Lap ][3 b][/5]"},
      {"<b><color=#00FF00>go</color>!</b>", "[go b #0,255,0][! b]"},
      {"<size=20>big</size> small", "[big s20][ small]"},
      {"a < b > c", "[a < b > c]"},
      {"</b>oops", "[</b>oops]"},
      {"<color=red>x</color>", "[<color=red>x</color>]"},
      {"<b>open", "[open b]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(describe(parseRichText(c.markup, false)), c.spans);
  }
}

}  // namespace
}  // namespace hs::ui
