#pragma once
// Draws a mesh with a material at its object's pose. Content:
//   {"type": "MeshRenderer", "mesh": {"shape": "Box", "size": [2, 1, 4]},
//    "material": {"color": "#c03020"}}
// or with shared data: "meshAsset": "@meshes/ramp.json", "sharedMaterial": "@materials/paint.json", or a
// model file's mesh: "model": "models/dart-body.json".
//
// Coarser levels of the same thing for far away, each drawn from its distance on:
//   "lods": [{"from": 60, "mesh": {"shape": "Cylinder", "size": [0.9, 1.25, 0.9], "segments": 6}}]
// The distance is metres from the camera for the object at its own scale seen through a 60°
// camera (the renderer accounts for scale and zoom); pick one where the two look alike, a few
// pixels across. A level that has no fewer triangles than the one nearer (a quality level's
// coarse mesh may already be as plain) is passed over.

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/procedural_mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace hs {

class Material;
class MeshSource;
class Renderer;

struct MeshLevel {
  float from = 0.0f;  // metres, as above
  ProceduralMesh mesh;

  void reflect(Reflector& r);
};

class MeshRenderer : public Component {
  HS_COMPONENT(MeshRenderer)
 public:
  ProceduralMesh mesh;           // drawn unless meshAsset is set
  Ref<MeshSource> meshAsset;    // a MeshAsset or a GltfMesh
  // Content path of a mesh asset (a GltfMesh) drawn unless meshAsset is set, looked up only
  // when pixels are drawn: runs that draw none never read or decode the model file.
  std::string model;
  std::vector<MeshLevel> lods;   // for far away, in any order
  MaterialProperties material;   // used unless sharedMaterial is set
  Ref<Material> sharedMaterial;
  bool castShadows = true;       // opaque lit surfaces only; planes seen from above never do

  const MaterialProperties& activeMaterial() const;
  // What is drawn at that distance (as `from` counts it): built or shared on first use, and
  // again after a quality change or refreshMesh(). Null when there is nothing to draw.
  const std::shared_ptr<const Mesh>& currentMesh(float distance = 0.0f);
  // Geometry made in code, drawn instead of the fields until cleared with null. Copies of
  // the object made by instantiate draw the fields again.
  void setMesh(std::shared_ptr<const Mesh> custom);
  void refreshMesh();  // after code changed `mesh`, `meshAsset` or `lods`

  void reflect(Reflector& r) override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::shared_ptr<const Mesh> custom_;
  void resolve();

  struct ResolvedLevel {
    float from;
    std::shared_ptr<const Mesh> mesh;
  };
  std::shared_ptr<const Mesh> resolved_;
  std::vector<ResolvedLevel> levels_;  // nearest first, each coarser than the one before
  int resolvedGeneration_ = -1;  // the renderer's mesh generation resolved_ was made for
  Renderer* renderer_ = nullptr;  // the world's, found once: asked for every frame
};

}  // namespace hs
