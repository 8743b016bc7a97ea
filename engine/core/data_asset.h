#pragma once
// Shared configuration and content that is not part of a scene (car catalogues, game state,
// level descriptions). Loaded once from a content file and shared by reference for the run.

#include "engine/core/component_registry.h"
#include "engine/core/object.h"

#include <string>
#include <string_view>

namespace hs {

class Reflector;

class DataAsset : public Object {
 public:
  static constexpr std::string_view kTypeName = "DataAsset";
  virtual std::string_view typeName() const = 0;
  virtual void reflect(Reflector& r) {}
  // Called once after the asset's fields were loaded.
  virtual void onLoaded() {}

  const std::string& contentPath() const { return contentPath_; }

 private:
  friend class ContentLibrary;
  std::string contentPath_;
};

#define HS_DATA_ASSET(Type) HS_TYPE_NAME(Type)

}  // namespace hs
