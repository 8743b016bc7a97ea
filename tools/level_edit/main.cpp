// hs_level_edit FILE COMMAND ARGUMENTS: the edit-time level tools (level_edit.h).

#include "tools/level_edit/level_edit.h"

#include <iostream>

int main(int argc, char** argv) {
  return hs::level_edit::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
