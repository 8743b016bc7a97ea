// The first-run tutorial and the typewriter, headless: the game's own tutorial template in its
// own content, and a typed label stepped frame by frame.
#include "engine/storage/saved_preferences.h"
#include "engine/ui/text.h"
#include "game/frontend/TextTyper.h"
#include "game/gameplay/Tutorial.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace hs {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void stepSeconds(test::TestWorld& w, double seconds) { w.step(int(seconds / kFrame + 0.5), kFrame); }

TEST(Tutorial, ShowsItsFirstPanelAndArrowUntilALevelWasEnteredThenNever) {
  for (int tutorial : {0, 1}) {
    SCOPED_TRACE(tutorial);
    test::TestWorld w(HS_CONTENT_DIR);
    storage::preferences(w.world()).setInt("Tutorial", tutorial);
    w.load(R"({"objects": [{"template": "templates/gameplay/tutorial.json"}]})");
    w.step();
    const Tutorial& t = *w.object("Tutorial").getComponent<Tutorial>();
    EXPECT_EQ(t.MainMenuTutorialPanel->activeInHierarchy(), tutorial == 0);
    EXPECT_EQ(t.MainMenuPlayButtonArrow->activeSelf(), tutorial == 0);
    // The later panels wait for their screens either way.
    EXPECT_FALSE(t.CarSelectionTutorialPanel->activeSelf());
  }
}

// A label with its text typed out, 0.1 s a character after 0.5 s.
std::string typedLabel(const std::string& text, bool startOnStart) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text", "text": ")" + text + R"("},
        {"type": "TextTyper", "typeSpeed": 0.1, "startDelay": 0.5, "startOnStart": )" + (startOnStart ? "true" : "false") +
         "}]}]}]}";
}

TEST(TextTyper, TypesOneCharacterPerStepAfterTheDelay) {
  test::TestWorld w;
  w.load(typedLabel("Go!", true));
  const ui::Text& label = *w.object("Canvas/Label").getComponent<ui::Text>();
  TextTyper& typer = *w.object("Canvas/Label").getComponent<TextTyper>();
  EXPECT_EQ(label.text, "");
  const struct {
    double at;
    const char* shown;
  } timeline[] = {{0.45, ""}, {0.55, "G"}, {0.65, "Go"}, {0.75, "Go!"}, {1.5, "Go!"}};
  double now = 0.0;
  for (const auto& [at, shown] : timeline) {
    stepSeconds(w, at - now);
    now = at;
    EXPECT_EQ(label.text, shown) << "at " << at;
  }
  EXPECT_FALSE(typer.IsTyping());
}

// A software-rendered window can run at a few frames a second; the tip must still be whole
// when its time is up rather than gaining one character per frame.
TEST(TextTyper, KeepsItsPaceWhenFramesAreSlowerThanTheCharacters) {
  test::TestWorld w;
  w.load(typedLabel("Ready, steady", true));
  const ui::Text& label = *w.object("Canvas/Label").getComponent<ui::Text>();
  const struct {
    int frames;
    const char* shown;
  } timeline[] = {{2, "R"}, {1, "Rea"}, {1, "Ready,"}, {3, "Ready, steady"}};
  for (const auto& [frames, shown] : timeline) {
    w.step(frames, 0.25);
    EXPECT_EQ(label.text, shown);
  }
  EXPECT_FALSE(w.object("Canvas/Label").getComponent<TextTyper>()->IsTyping());
}

TEST(TextTyper, AnEmptyTextStopsAtItsFirstStep) {
  test::TestWorld w;
  w.load(typedLabel("", true));
  TextTyper& typer = *w.object("Canvas/Label").getComponent<TextTyper>();
  stepSeconds(w, 0.6);
  EXPECT_FALSE(typer.IsTyping());
  EXPECT_FALSE(typer.isInvoking(TextTyper::kTypeCall));
  EXPECT_EQ(w.object("Canvas/Label").getComponent<ui::Text>()->text, "");
}

TEST(TextTyper, QuickSkipShowsTheWholeTextAndUpdateTextTypesANewOne) {
  test::TestWorld w;
  w.load(typedLabel("Ready, steady", false));
  const ui::Text& label = *w.object("Canvas/Label").getComponent<ui::Text>();
  TextTyper& typer = *w.object("Canvas/Label").getComponent<TextTyper>();
  stepSeconds(w, 1.0);
  EXPECT_EQ(label.text, "");  // waits to be started
  typer.StartTyping();
  stepSeconds(w, 0.75);
  ASSERT_TRUE(typer.IsTyping());
  typer.QuickSkip();
  EXPECT_EQ(label.text, "Ready, steady");
  stepSeconds(w, 1.0);
  EXPECT_EQ(label.text, "Ready, steady");  // nothing types over it
  typer.UpdateText("Été");                 // whole characters, never half of one
  stepSeconds(w, 0.55);
  EXPECT_EQ(label.text, "É");
  stepSeconds(w, 0.2);
  EXPECT_EQ(label.text, "Été");
}

}  // namespace
}  // namespace hs
