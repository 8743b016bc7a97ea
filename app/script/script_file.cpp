/*
 * Reads a script whole into memory, hands it to parseScript and turns any failure to open, read or
 * parse into one message in the result. Each failure returns before steps is filled, so a caller
 * gets either steps or an error.
 */
#include "app/script/script_file.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace hs::app {

LoadedScript loadScript(const std::string& file) {
  const bool fromStdin = file == "-";
  const std::string shownName = fromStdin ? "standard input" : file;
  LoadedScript loaded;
  // Standard input stays out of the owning pointer, so it is not closed here; a null pointer skips
  // fclose.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened(fromStdin ? nullptr : std::fopen(file.c_str(), "rb"),
                                                         &std::fclose);
  std::FILE* in = fromStdin ? stdin : opened.get();
  if (!in) {
    loaded.error = fmt::format("{}: cannot open: {}", shownName, std::strerror(errno));
    return loaded;
  }
  // One byte past the limit is enough for the parser to say the script is too large.
  std::string text(kMaxScriptBytes + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const std::size_t n = std::fread(text.data() + got, 1, text.size() - got, in);
    if (n == 0) break;
    got += n;
  }
  if (std::ferror(in)) {
    loaded.error = fmt::format("{}: cannot read: {}", shownName, std::strerror(errno));
    return loaded;
  }
  text.resize(got);

  ScriptParse parse = parseScript(text);
  if (parse.error) {
    loaded.error = parse.error->line > 0 ? fmt::format("{}:{}: {}", shownName, parse.error->line, parse.error->message)
                                         : fmt::format("{}: {}", shownName, parse.error->message);
    return loaded;
  }
  loaded.steps = std::move(parse.steps);
  return loaded;
}

}  // namespace hs::app
