/*
 * Parses the command line from a table in which each row holds a flag's name, its value's label,
 * its help text and a function that checks and stores the value. parseOptions finds the row and
 * calls that function, and helpText prints the same rows, so a new flag is one new row plus its
 * field in Options. Parsing stops at the first error, and the caller must look at that before
 * using the options. Checks that need two flags or loaded content are left to the caller.
 */
#include "app/options.h"

#include "app/level_run.h"

#include <charconv>
#include <cstdio>
#include <functional>

namespace hs::app {
namespace {

struct Flag {
  const char* name;
  const char* value;  // nullptr for a switch
  const char* help;
  // May store before it judges, since parseOptions gives up at the first false. Switches ignore
  // the text and return the assignment itself, which is true.
  std::function<bool(Options&, const std::string&)> apply;  // false when the value is bad
};

// Accepts text only when the number fills all of it: "12x" fails because parsing stops at the x,
// and a number too large for T fails through ec. After "12x" out already holds 12, so callers must
// go by the result.
template <class T> bool parseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

const std::vector<Flag>& flags() {
  // Built once, on the first call; the order of rows is the order in the help.
  static const std::vector<Flag> table = {
      {"--help", nullptr, "show this help and exit", [](Options& o, auto&) { return o.help = true; }},
      {"--version", nullptr, "print the product name and version and exit",
       [](Options& o, auto&) { return o.version = true; }},
      {"--headless", nullptr, "run without a window, GPU or audio device",
       [](Options& o, auto&) { return o.headless = true; }},
      {"--scene", "NAME", "start in this scene: a name (scenes/NAME.json), a content path or a scene index",
       [](Options& o, const std::string& v) { o.scene = v; return !v.empty(); }},
      {"--frames", "N", "stop after N frames",
       [](Options& o, const std::string& v) {
         std::int64_t n = 0;
         // Zero passes, and a plain headless run then plays no frame.
         if (!parseNumber(v, n) || n < 0) return false;
         o.frames = n;
         return true;
       }},
      {"--data-dir", "DIR", "keep saves and preferences in DIR (else $HOVERSTUNT_DATA_DIR, else XDG data home)",
       [](Options& o, const std::string& v) { o.dataDir = v; return !v.empty(); }},
      {"--content", "DIR", "load content from DIR (else $HOVERSTUNT_CONTENT_DIR, else the built-in folder)",
       [](Options& o, const std::string& v) { o.contentDir = v; return !v.empty(); }},
      {"--seed", "N", "seed the random source with N for a repeatable run",
       [](Options& o, const std::string& v) { return parseNumber(v, o.seed); }},
      {"--drive", "SCRIPT",
       "drive the player's car by script, e.g. \"accelerate 5, right 2, brake 3\" (controls: accelerate, "
       "brake, left, right, nitro, none; 0 to 3600 seconds each); prints the car's state when done; not with --level",
       [](Options& o, const std::string& v) { o.drive = v; return !v.empty(); }},
      {"--script", "FILE",
       "play the steps in FILE (- for standard input), one a line: wait S, idle S, click LABEL, press CONTROL S, "
       "autoplay on|off, expect TEXT, expect-scene NAME, screenshot FILE, dump; prints how it went when done",
       [](Options& o, const std::string& v) { o.script = v; return !v.empty(); }},
      {"--screenshot", "FILE", "save the last frame as a PNG (needs --frames; a window, not --headless)",
       [](Options& o, const std::string& v) { o.screenshot = v; return !v.empty(); }},
      {"--quality", "LEVEL", "render quality: low, medium or high (else the splash screen picks it from the "
       "machine's memory, and runs that skip the splash play at high)",
       [](Options& o, const std::string& v) {
         // The position in this list is what is stored, so "high" becomes 2; main casts it to the
         // quality enums, which fixes the order.
         constexpr const char* names[] = {"low", "medium", "high"};
         for (int i = 0; i < 3; ++i)
           if (v == names[i]) o.quality = i;
         return o.quality.has_value();
       }},
      {"--render-scale", "SCALE",
       "draw the 3D view at this share of the window's size per axis, 0.25 to 1, and stretch it to the "
       "window (the interface stays sharp); auto lowers it while frames run slower than 60 per second "
       "(else the settings' resolution row decides: auto unless set to full). A number holds for the "
       "whole run; runs with --script or --screenshot draw at 1 unless given one",
       [](Options& o, const std::string& v) {
         if (v == "auto") {
           // "auto" shares the field with the numbers; main tells them apart by comparing with
           // this constant.
           o.renderScale = kAutomaticScale;
           return true;
         }
         float scale = 0.0f;
         // Written as a negated range so that "nan", which from_chars accepts, is refused:
         // comparing it with either bound gives false.
         if (!parseNumber(v, scale) || !(scale >= 0.25f && scale <= 1.0f)) return false;
         o.renderScale = scale;
         return true;
       }},
      {"--fullscreen", nullptr, "start in fullscreen (F11 toggles it)",
       [](Options& o, auto&) { return o.fullscreen = true; }},
      {"--window", "WxH", "open the window at this size, e.g. 3840x2160 (else 1280x720)",
       [](Options& o, const std::string& v) {
         int w = 0, h = 0;
         char x = 0, rest = 0;
         // The fourth conversion is there to catch leftovers: "1280x720" fills three fields,
         // "1280x720p" fills four and "1280" one, and just three is accepted.
         if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return false;
         if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
         o.windowWidth = w;
         o.windowHeight = h;
         return true;
       }},
      {"--no-vsync", nullptr, "do not wait for the display's refresh",
       [](Options& o, auto&) { return o.noVsync = true; }},
      {"--level", "MODE:N", "play level N of a mode (stunt, angle, megaramp, island), e.g. stunt:2, or free (the free map); headless "
       "runs end with the level and print its result",
       [](Options& o, const std::string& v) { o.level = v; return parseLevelChoice(v).has_value(); }},
      {"--autoplay", nullptr, "the autopilot drives the --level along its track",
       [](Options& o, auto&) { return o.autoplay = true; }},
      {"--car", "ID", "drive the garage's car ID (1001 is the first) in the --level, owned or not; it stays "
       "the selected car",
       [](Options& o, const std::string& v) {
         int id = 0;
         // Whether the garage has the car is not known until content is loaded, so selectCar
         // checks that later.
         if (!parseNumber(v, id) || id <= 0) return false;
         o.car = id;
         return true;
       }},
      {"--wait-for-data-lock", nullptr, "headless runs only: when another game uses the data folder, wait for "
       "it to end instead of exiting",
       [](Options& o, auto&) { return o.waitForDataLock = true; }},
      {"--debug", nullptr, "show the debug overlay in every scene: frame-rate counters, F1 a free camera "
       "(W/A/S/D, E/Q, mouse; left Alt frees the pointer), F2 the next fog preset",
       [](Options& o, auto&) { return o.debug = true; }},
      {"--fps-limit", "N", "with --debug: hold the frame rate to N frames per second (1 to 1000)",
       [](Options& o, const std::string& v) {
         int n = 0;
         if (!parseNumber(v, n) || n < 1 || n > 1000) return false;
         o.fpsLimit = n;
         return true;
       }},
      {"--log-level", "LEVEL", "debug, info, warn, error or off",
       [](Options& o, const std::string& v) {
         o.logLevel = v;
         // levelFrom in main maps these same names; one added here alone would be treated as info.
         return v == "debug" || v == "info" || v == "warn" || v == "error" || v == "off";
       }},
  };
  return table;
}

}  // namespace

// Later flags overwrite earlier ones, so "--frames 5 --frames 9" leaves 9.
ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i], value;
    bool inlineValue = false;
    // Splits at the first '=', so a value may contain more of them. inlineValue keeps "--scene="
    // apart from "--scene": the first has an empty value, which its row refuses, and the second
    // takes the next argument.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    const Flag* flag = nullptr;
    for (const Flag& f : flags())
      if (arg == f.name) flag = &f;
    if (!flag) {
      r.error = "unknown option '" + args[i] + "' (see --help)";
      return r;
    }
    if (flag->value && !inlineValue) {
      if (i + 1 >= args.size()) {
        r.error = arg + " needs a value " + flag->value;
        return r;
      }
      // Taken whatever it looks like, so "-" can reach --script; the increment keeps the loop from
      // reading it as an option.
      value = args[++i];
    } else if (!flag->value && inlineValue) {
      r.error = arg + " takes no value";
      return r;
    }
    if (!flag->apply(r.options, value)) {
      r.error = "bad value '" + value + "' for " + arg;
      return r;
    }
  }
  return r;
}

std::string helpText() {
  std::string text = "Usage: hoverstunt [options]\n\nOptions:\n";
  for (const Flag& f : flags()) {
    std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
    // Pads the left part to 22 characters: --data-dir DIR with its indent has 16 and gets six
    // spaces. One of 22 or more, such as --render-scale SCALE with its indent, gets two spaces
    // instead, since resize would cut a longer one.
    if (left.size() < 22) left.resize(22, ' ');
    else left += "  ";
    text += left + f.help + "\n";
  }
  return text;
}

}  // namespace hs::app
