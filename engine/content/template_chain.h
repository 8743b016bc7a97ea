#pragma once
// The scene and template files being built, each one inside the one before: a file that turns
// up again in its own chain would instantiate itself without end, so that is a content fault
// that shows the whole chain ("a.json -> b.json -> a.json").

#include <string>
#include <vector>

namespace hs {

class TemplateChain {
 public:
  // Joins the chain for as long as it lives; throws ContentError when `file` is in it already.
  // `file` identifies the file (an absolute, normal path); `shown` is how messages name it.
  class Link {
   public:
    Link(TemplateChain& chain, std::string file, std::string shown);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

   private:
    TemplateChain& chain_;
  };

 private:
  struct Entry {
    std::string file;
    std::string shown;
  };
  std::vector<Entry> entries_;
};

}  // namespace hs
