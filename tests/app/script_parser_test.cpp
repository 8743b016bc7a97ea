// The --script language: a table of lines the parser takes, with what it makes of them, and a
// table of lines it refuses, with the line it names and a word of its message.
#include "app/script/script_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace hs::app {
namespace {

// The defaults let a row give only what its command sets. They are still expectations: seconds and
// argument are compared for every row, so a click row also checks that seconds stays 0.
struct Good {
  std::string line;
  ScriptCommand command;
  double seconds = 0.0;
  std::string argument = "";
  Key key = Key::Up;
  bool on = false;
};

class GoodLine : public ::testing::TestWithParam<Good> {};

TEST_P(GoodLine, BecomesOneStep) {
  const Good& g = GetParam();
  const ScriptParse parse = parseScript(g.line);
  // The message is read only when the assertion fails, which is when error holds a value.
  ASSERT_FALSE(parse.error) << parse.error->message;
  // An ASSERT rather than an EXPECT, because steps[0] is read next and must exist.
  ASSERT_EQ(parse.steps.size(), 1u);
  const ScriptStep& s = parse.steps[0];
  EXPECT_EQ(s.command, g.command);
  EXPECT_EQ(s.line, 1);
  EXPECT_DOUBLE_EQ(s.seconds, g.seconds);
  EXPECT_EQ(s.argument, g.argument);
  // Only a press row states a meaningful key; for other commands Key::Up is just the default of
  // Good, so it is not compared.
  if (g.command == ScriptCommand::Press) {
    EXPECT_EQ(s.key, g.key);
  }
  if (g.command == ScriptCommand::Autoplay) {
    EXPECT_EQ(s.on, g.on);
  }
}

// Both ends of the range for wait are taken, 0 and 3600. Control and key names match in any case,
// as Nitro and DIGIT1 show. A hash opens a comment after a blank but not inside a word, so "Lap#2"
// stays whole, and quotes keep both blanks and hash. The carriage return after dump is dropped, as
// in a file with Windows line ends.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodLine,
    ::testing::Values(Good{"wait 2", ScriptCommand::Wait, 2.0}, Good{"  wait\t0.25  ", ScriptCommand::Wait, 0.25},
                      Good{"wait 0", ScriptCommand::Wait, 0.0}, Good{"wait 3600", ScriptCommand::Wait, 3600.0},
                      Good{"wait 1 # a comment", ScriptCommand::Wait, 1.0},
                      Good{"idle 1.5", ScriptCommand::Idle, 1.5},
                      Good{"press accelerate 3", ScriptCommand::Press, 3.0, "", Key::Up},
                      Good{"press Nitro 0.1", ScriptCommand::Press, 0.1, "", Key::N},
                      Good{"press brake 1", ScriptCommand::Press, 1.0, "", Key::Down},
                      Good{"press space 1", ScriptCommand::Press, 1.0, "", Key::Space},
                      Good{"press DIGIT1 2", ScriptCommand::Press, 2.0, "", Key::Digit1},
                      Good{"autoplay on", ScriptCommand::Autoplay, 0.0, "", Key::Up, true},
                      Good{"autoplay off", ScriptCommand::Autoplay, 0.0, "", Key::Up, false},
                      Good{"click Play Again", ScriptCommand::Click, 0.0, "Play Again"},
                      Good{"expect LEVEL COMPLETE", ScriptCommand::Expect, 0.0, "LEVEL COMPLETE"},
                      Good{"expect Lap#2", ScriptCommand::Expect, 0.0, "Lap#2"},
                      Good{"expect \" # 1 \" # the quotes keep the blanks and the hash",
                           ScriptCommand::Expect, 0.0, " # 1 "},
                      Good{"expect-scene gameplay", ScriptCommand::ExpectScene, 0.0, "gameplay"},
                      Good{"screenshot out/level one.png", ScriptCommand::Screenshot, 0.0, "out/level one.png"},
                      Good{"dump\r", ScriptCommand::Dump},
                      Good{"expect-quit", ScriptCommand::ExpectQuit}));

// A line of 0 stands for a fault of the whole script, such as having no steps or being too large.
struct Bad {
  std::string text;
  int line;
  std::string says;  // a piece of the message
};

class BadScript : public ::testing::TestWithParam<Bad> {};

TEST_P(BadScript, NamesTheLineAndKeepsNoSteps) {
  const Bad& b = GetParam();
  const ScriptParse parse = parseScript(b.text);
  // Stops the test here if the script was accepted, since the next lines read through error.
  ASSERT_TRUE(parse.error);
  EXPECT_EQ(parse.error->line, b.line);
  EXPECT_NE(parse.error->message.find(b.says), std::string::npos) << parse.error->message;
  // Good lines before the fault count for nothing: "wait 1" followed by "jump 2" must leave no
  // step at all.
  EXPECT_TRUE(parse.steps.empty());
}

// Limits are tried just past their edge: 3600.5 seconds, and one byte over each size limit. 1e300
// is a valid double and fails the range, while 1e999 fits no double and is refused as a number. A
// press of 0 is refused although a wait of 0 is taken. The literal after \x01 is split because b
// would otherwise be read as another hex digit, and the explicit length 10 keeps the zero byte and
// the b after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadScript,
    ::testing::Values(Bad{"", 0, "no steps"}, Bad{"# only a comment\n\n", 0, "no steps"},
                      Bad{"wait 1\njump 2", 2, "unknown command 'jump'"}, Bad{"wait", 1, "one number"}, Bad{"idle", 1, "idle needs one number"},
                      Bad{"wait -1", 1, "negative"}, Bad{"wait nan", 1, "finite"}, Bad{"wait inf", 1, "finite"},
                      Bad{"wait 1e300", 1, "more than 3600"}, Bad{"wait 1e999", 1, "not a number"},
                      Bad{"wait 3600.5", 1, "more than 3600"}, Bad{"wait 2s", 1, "not a number"},
                      Bad{"wait 1 2", 1, "one number"}, Bad{"wait 0x10", 1, "not a number"},
                      Bad{"press accelerate", 1, "a control and a number"}, Bad{"press fly 2", 1, "unknown control 'fly'"},
                      Bad{"press nitro 0", 1, "more than 0"}, Bad{"press left -2", 1, "negative"},
                      Bad{"autoplay", 1, "on or off"}, Bad{"autoplay maybe", 1, "on or off"},
                      Bad{"dump now", 1, "nothing after"}, Bad{"expect-quit now", 1, "nothing after"},
                      Bad{"expect-quit\nwait 1", 1, "last step"}, Bad{"click", 1, "needs a text"},
                      Bad{"click \"\"", 1, "needs a text"}, Bad{"expect \"open", 1, "not closed"},
                      Bad{"expect-scene   # nothing", 1, "needs a text"},
                      Bad{"wait 1\nexpect a\x01" "b", 2, "control character"},
                      Bad{std::string("expect a\0b", 10), 1, "control character"},
                      Bad{"expect \xff\xfe", 1, "UTF-8"}, Bad{"expect \xc0\xaf", 1, "UTF-8"},
                      Bad{"wait 1\n" + std::string(kMaxScriptLineBytes + 1, 'x'), 2, "longer than"},
                      Bad{std::string(kMaxScriptBytes + 1, '\n'), 0, "larger than"}));

TEST(ScriptParse, NumbersLinesAsWrittenAndKeepsTheStepText) {
  const ScriptParse parse = parseScript("# start\nautoplay on\r\n\n  wait 60   # the whole level\nexpect LEVEL COMPLETE\n");
  ASSERT_FALSE(parse.error);
  ASSERT_EQ(parse.steps.size(), 3u);
  EXPECT_EQ(parse.steps[0].line, 2);
  EXPECT_EQ(parse.steps[1].line, 4);
  EXPECT_EQ(parse.steps[1].text, "wait 60");
  EXPECT_EQ(parse.steps[2].line, 5);
  EXPECT_EQ(parse.steps[2].text, "expect LEVEL COMPLETE");
}

}  // namespace
}  // namespace hs::app
