/*
 * Keeps the files being built as a stack: a Link pushes its entry and its destructor pops the last
 * one, so Links must end in reverse order of creation.
 */
#include "engine/content/template_chain.h"

#include "engine/content/reflect.h"

#include <algorithm>

namespace hs {

TemplateChain::Link::Link(TemplateChain& chain, std::string file, std::string shown) : chain_(chain) {
  auto& entries = chain.entries_;
  auto again = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.file == file; });
  if (again != entries.end()) {
    std::string path;
    // With a, b and c open, b again reads "b -> c -> b".
    for (auto it = again; it != entries.end(); ++it) path += it->shown + " -> ";
    throw ContentError(shown + ": uses itself as a template: " + path + shown);
  }
  entries.push_back({std::move(file), std::move(shown)});
}

TemplateChain::Link::~Link() { chain_.entries_.pop_back(); }

}  // namespace hs
