#pragma once
// A mesh kept as content, whatever its file format: what a MeshRenderer's "meshAsset" names.

#include "engine/core/data_asset.h"
#include "engine/render/mesh.h"

#include <memory>
#include <string_view>

namespace hs {

class ContentLibrary;

class MeshSource : public DataAsset {
 public:
  static constexpr std::string_view kTypeName = "MeshSource";
  // Built on first use, from files in `content` where it has any. Data that does not make a
  // mesh is a ContentError naming the asset.
  virtual const std::shared_ptr<const Mesh>& mesh(const ContentLibrary& content) = 0;
  // Starts building the mesh on another thread, where its files take long to read; mesh()
  // then waits for it. Nothing to do for a mesh that is cheap to build.
  virtual void readAhead(const ContentLibrary& content) {}
};

}  // namespace hs
