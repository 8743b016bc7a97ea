// Builds the low-poly models from their recipes (tools/car_models/cars.json, props.json) as
// glTF 2.0 files with the meshes embedded, and the GltfMesh assets that name each mesh:
//   hs_car_models tools/car_models/cars.json tools/car_models/props.json content/models
// A car is a body lofted through cross-sections, a glass cabin lofted the same way, and boxes
// for wings, fins, grilles and lights. Each car's file holds four meshes, drawn with four
// materials: Body (painted by the material's colour), Trim (coloured per vertex), Lights and
// BrakeLights (glowing), and one mesh for each other part its boxes name: the panels that
// open in the garage (DoorL, DoorR, Bonnet, Boot, painted like the body) and the number
// plate, each in the car's own space so that a hinge object can turn it where it sits. One
// wheel model serves every car, scaled by its object. The recipe's "parts" are the options
// mounted on any car (spoilers, roof scopes, wheel hubs), one mesh each in parts.gltf.
// Faces are flat: the facets are the look.

#include "engine/math/math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using hs::Vec3;
using hs::Vec4;
using Json = nlohmann::json;

struct MeshData {
  std::vector<Vec3> positions, normals;
  std::vector<Vec4> colors;
  std::vector<std::uint32_t> indices;

  // Flat: the triangle's own vertices. Wound clockwise seen from `outward`, as the game draws.
  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 color, Vec3 outward) {
    Vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) return;
    if (glm::dot(n, outward) < 0.0f) {
      std::swap(b, c);
      n = -n;
    }
    n = glm::normalize(n);
    for (Vec3 p : {a, b, c}) {
      indices.push_back(std::uint32_t(positions.size()));
      positions.push_back(p);
      normals.push_back(n);
      colors.push_back(color);
    }
  }
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color, Vec3 outward) {
    triangle(a, b, c, color, outward);
    triangle(a, c, d, color, outward);
  }
  void box(Vec3 centre, Vec3 size, Vec4 color) {
    Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
      for (float side : {-1.0f, 1.0f}) {
        Vec3 n(0.0f);
        n[axis] = side;
        Vec3 u(0.0f), v(0.0f);
        u[(axis + 1) % 3] = h[(axis + 1) % 3];
        v[(axis + 2) % 3] = h[(axis + 2) % 3];
        Vec3 c = centre + n * h[axis];
        quad(c - u - v, c + u - v, c + u + v, c - u + v, color, n);
      }
  }
};

Vec4 colour(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') throw std::runtime_error("not a colour: " + hex);
  auto byte = [&](int i) { return float(std::stoi(hex.substr(std::size_t(1 + 2 * i), 2), nullptr, 16)) / 255.0f; };
  return Vec4(byte(0), byte(1), byte(2), 1.0f);
}

Vec3 vec3(const Json& j) { return Vec3(j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()); }

// A cross-section: [z, half width, bottom, top], bevelled at its four corners.
struct Section {
  float z, halfWidth, bottom, top;
};

std::array<Vec3, 8> ring(const Section& s) {
  float b = std::min({0.16f, s.halfWidth * 0.3f, (s.top - s.bottom) * 0.3f});
  float w = s.halfWidth;
  return {Vec3(-w + b, s.bottom, s.z), Vec3(w - b, s.bottom, s.z), Vec3(w, s.bottom + b, s.z),
          Vec3(w, s.top - b, s.z),     Vec3(w - b, s.top, s.z),    Vec3(-w + b, s.top, s.z),
          Vec3(-w, s.top - b, s.z),    Vec3(-w, s.bottom + b, s.z)};
}

void loft(MeshData& mesh, const Json& sections, Vec4 color) {
  std::vector<Section> list;
  for (const Json& s : sections) list.push_back({s.at(0), s.at(1), s.at(2), s.at(3)});
  if (list.size() < 2) throw std::runtime_error("a loft needs two sections or more");
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    auto a = ring(list[i]), b = ring(list[i + 1]);
    Vec3 axis(0.0f, (list[i].bottom + list[i].top + list[i + 1].bottom + list[i + 1].top) * 0.25f,
              (list[i].z + list[i + 1].z) * 0.5f);
    for (std::size_t k = 0; k < 8; ++k) {
      std::size_t n = (k + 1) % 8;
      Vec3 middle = (a[k] + a[n] + b[k] + b[n]) * 0.25f;
      mesh.quad(a[k], a[n], b[n], b[k], color, middle - axis);
    }
  }
  for (bool front : {false, true}) {
    const Section& s = front ? list.back() : list.front();
    auto r = ring(s);
    Vec3 centre(0.0f, (s.bottom + s.top) * 0.5f, s.z);
    for (std::size_t k = 0; k < 8; ++k) mesh.triangle(centre, r[k], r[(k + 1) % 8], color, Vec3(0, 0, front ? 1.0f : -1.0f));
  }
}

// Axle along x, one unit wide and one across: a tyre with a rim set into each side.
MeshData wheel() {
  MeshData m;
  constexpr int kSegments = 12;
  const Vec4 tyre = colour("#1c1c1e"), rim = Vec4(1.0f), hub = colour("#5a5a5e");
  auto at = [](int i, float radius, float x) {
    float a = 2.0f * hs::kPi * float(i) / float(kSegments);
    return Vec3(x, std::cos(a) * radius, std::sin(a) * radius);
  };
  for (int i = 0; i < kSegments; ++i) {
    Vec3 out = at(i, 1.0f, 0.0f) + at(i + 1, 1.0f, 0.0f);
    m.quad(at(i, 0.5f, -0.5f), at(i + 1, 0.5f, -0.5f), at(i + 1, 0.5f, 0.5f), at(i, 0.5f, 0.5f), tyre, out);
    for (float side : {-0.5f, 0.5f}) {
      Vec3 n(side, 0.0f, 0.0f);
      m.quad(at(i, 0.5f, side), at(i + 1, 0.5f, side), at(i + 1, 0.34f, side * 0.9f), at(i, 0.34f, side * 0.9f), tyre, n);
      m.quad(at(i, 0.34f, side * 0.9f), at(i + 1, 0.34f, side * 0.9f), at(i + 1, 0.12f, side * 0.8f),
             at(i, 0.12f, side * 0.8f), (i % 3 == 0) ? hub : rim, n);
      m.triangle(at(i, 0.12f, side * 0.8f), at(i + 1, 0.12f, side * 0.8f), Vec3(side * 0.85f, 0.0f, 0.0f), hub, n);
    }
  }
  return m;
}

std::string base64(const std::vector<unsigned char>& bytes) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t v = std::uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= std::uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= bytes[i + 2];
    out += table[(v >> 18) & 63];
    out += table[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? table[v & 63] : '=';
  }
  return out;
}

// One .gltf with every mesh in one embedded buffer. glTF's +x is the game's -x: positions and
// normals are mirrored, and each triangle's last two corners swap, as a mirror turns winding over.
class GltfWriter {
 public:
  void add(const std::string& name, const MeshData& mesh) {
    if (mesh.indices.empty()) return;
    Json attributes;
    attributes["POSITION"] = accessor(mesh.positions, true);
    attributes["NORMAL"] = accessor(mesh.normals, false);
    attributes["COLOR_0"] = vec4Accessor(mesh.colors);
    attributes["TEXCOORD_0"] = uvAccessor(projectedUvs(mesh));
    std::vector<std::uint32_t> mirrored = mesh.indices;
    for (std::size_t i = 0; i + 2 < mirrored.size(); i += 3) std::swap(mirrored[i + 1], mirrored[i + 2]);
    int indices = view(mirrored.data(), mirrored.size() * 4, 34963);
    gltf_["accessors"].push_back({{"bufferView", indices}, {"componentType", 5125}, {"count", mesh.indices.size()}, {"type", "SCALAR"}});
    const int index = int(gltf_["meshes"].size());
    gltf_["meshes"].push_back({{"name", name},
                               {"primitives", Json::array({{{"attributes", attributes},
                                                            {"indices", int(gltf_["accessors"].size()) - 1},
                                                            {"mode", 4}}})}});
    gltf_["nodes"].push_back({{"name", name}, {"mesh", index}});
    gltf_["scenes"][0]["nodes"].push_back(index);
  }

  void save(const std::filesystem::path& file) {
    gltf_["asset"] = {{"version", "2.0"}, {"generator", "hs_car_models"}};
    gltf_["scene"] = 0;
    gltf_["buffers"] = Json::array(
        {{{"byteLength", bytes_.size()}, {"uri", "data:application/octet-stream;base64," + base64(bytes_)}}});
    std::ofstream out(file, std::ios::binary);
    out << gltf_.dump(1) << "\n";
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
  }

 private:
  int view(const void* data, std::size_t size, int target) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    const std::size_t offset = bytes_.size();
    const auto* p = static_cast<const unsigned char*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
    gltf_["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}, {"target", target}});
    return int(gltf_["bufferViews"].size()) - 1;
  }
  int accessor(std::vector<Vec3> values, bool bounds) {  // positions and normals
    for (Vec3& v : values) v.x = -v.x;
    int v = view(values.data(), values.size() * sizeof(Vec3), 34962);
    Json a{{"bufferView", v}, {"componentType", 5126}, {"count", values.size()}, {"type", "VEC3"}};
    if (bounds) {
      Vec3 lo(1e9f), hi(-1e9f);
      for (Vec3 p : values) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      a["min"] = {lo.x, lo.y, lo.z};
      a["max"] = {hi.x, hi.y, hi.z};
    }
    gltf_["accessors"].push_back(a);
    return int(gltf_["accessors"].size()) - 1;
  }
  // Texture paints and decals need coordinates: each flat face takes the texture projected
  // along the axis it faces most, one repeat every kMetresPerRepeat.
  static std::vector<hs::Vec2> projectedUvs(const MeshData& mesh) {
    constexpr float kMetresPerRepeat = 1.6f;
    std::vector<hs::Vec2> uvs;
    uvs.reserve(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
      const Vec3 p = mesh.positions[i] / kMetresPerRepeat, n = glm::abs(mesh.normals[i]);
      if (n.x >= n.y && n.x >= n.z) uvs.emplace_back(p.z, p.y);
      else if (n.y >= n.z) uvs.emplace_back(p.x, p.z);
      else uvs.emplace_back(p.x, p.y);
    }
    return uvs;
  }
  int uvAccessor(const std::vector<hs::Vec2>& values) {
    int v = view(values.data(), values.size() * sizeof(hs::Vec2), 34962);
    gltf_["accessors"].push_back({{"bufferView", v}, {"componentType", 5126}, {"count", values.size()}, {"type", "VEC2"}});
    return int(gltf_["accessors"].size()) - 1;
  }
  int vec4Accessor(const std::vector<Vec4>& values) {
    int v = view(values.data(), values.size() * sizeof(Vec4), 34962);
    gltf_["accessors"].push_back({{"bufferView", v}, {"componentType", 5126}, {"count", values.size()}, {"type", "VEC4"}});
    return int(gltf_["accessors"].size()) - 1;
  }

  Json gltf_ = {{"scenes", Json::array({{{"nodes", Json::array()}}})}, {"nodes", Json::array()},
                {"meshes", Json::array()}, {"accessors", Json::array()}, {"bufferViews", Json::array()}};
  std::vector<unsigned char> bytes_;
};

void writeAsset(const std::filesystem::path& folder, const std::string& file, const std::string& model,
                const std::string& mesh) {
  std::ofstream out(folder / file, std::ios::binary);
  out << Json{{"type", "GltfMesh"}, {"file", "models/" + model}, {"mesh", mesh}}.dump() << "\n";
  if (!out.flush()) throw std::runtime_error("cannot write " + file);
}

void addBoxes(std::map<std::string, MeshData>& parts, const Json& boxes, const std::string& defaultPart) {
  for (const Json& b : boxes) {
    MeshData& mesh = parts[b.value("part", defaultPart)];
    Vec4 c = b.contains("color") ? colour(b["color"]) : Vec4(1.0f);
    Vec3 at = vec3(b.at("center")), size = vec3(b.at("size"));
    mesh.box(at, size, c);
    if (b.value("mirror", false)) mesh.box(Vec3(-at.x, at.y, at.z), size, c);
  }
}

// A prop's named parts, each lofts and boxes in their own colours (a part that moves, a
// rotor, is a part of its own so that its object can turn it).
std::map<std::string, MeshData> prop(const Json& recipe) {
  std::map<std::string, MeshData> parts;
  for (const auto& [name, part] : recipe.at("parts").items()) {
    for (const Json& l : part.value("lofts", Json::array())) loft(parts[name], l.at("sections"), colour(l.at("color")));
    addBoxes(parts, part.value("boxes", Json::array()), name);
  }
  return parts;
}

// A convex polygon clipped to the rectangle [lo, hi] (Sutherland-Hodgman, one edge at a time).
std::vector<hs::Vec2> clipToRect(std::vector<hs::Vec2> poly, hs::Vec2 lo, hs::Vec2 hi) {
  for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
    const int axis = edge % 2;
    const float limit = edge < 2 ? lo[axis] : hi[axis];
    auto inside = [&](hs::Vec2 p) { return edge < 2 ? p[axis] >= limit : p[axis] <= limit; };
    std::vector<hs::Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      hs::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(a + (b - a) * ((limit - a[axis]) / (b[axis] - a[axis])));
    }
    poly = std::move(out);
  }
  return poly;
}

// A target board cut into a grid of thin pieces that fall apart separately: each piece is
// its own mesh, centred on its own origin, with its share of the painted rings on both faces.
std::map<std::string, MeshData> board(const Json& recipe) {
  const int columns = recipe.at("columns"), rows = recipe.at("rows");
  const Vec3 piece = vec3(recipe.at("piece"));
  const float gap = recipe.value("gap", 0.02f);
  const Vec4 face = colour(recipe.at("face"));
  const hs::Vec2 centre(0.0f, float(rows) * piece.y * 0.5f);  // the board stands on its lower edge
  constexpr int kSegments = 48;
  constexpr float kPaintLift = 0.006f;  // in front of the face, clear of its depth
  struct Ring {
    float radius;
    Vec4 color;
  };
  std::vector<Ring> rings;  // outermost first; each covers out to its radius, down to the next
  for (const Json& r : recipe.at("rings")) rings.push_back({r.at(0).get<float>(), colour(r.at(1))});
  std::map<std::string, MeshData> parts;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      MeshData& mesh = parts["Piece " + std::to_string(row) + " " + std::to_string(column)];
      const hs::Vec2 middle(-float(columns) * piece.x * 0.5f + (float(column) + 0.5f) * piece.x,
                            (float(row) + 0.5f) * piece.y);
      const hs::Vec2 half(piece.x * 0.5f - gap * 0.5f, piece.y * 0.5f - gap * 0.5f);
      mesh.box(Vec3(0.0f), Vec3(half.x * 2.0f, half.y * 2.0f, piece.z), face);
      for (std::size_t k = 0; k < rings.size(); ++k) {
        const float outer = rings[k].radius, inner = k + 1 < rings.size() ? rings[k + 1].radius : 0.0f;
        for (int i = 0; i < kSegments; ++i) {
          auto at = [&](float radius, int step) {
            const float a = 2.0f * hs::kPi * float(step) / float(kSegments);
            return centre + radius * hs::Vec2(std::cos(a), std::sin(a));
          };
          std::vector<hs::Vec2> cell{at(inner, i), at(outer, i), at(outer, i + 1), at(inner, i + 1)};
          if (inner == 0.0f) cell.erase(cell.begin() + 3);
          std::vector<hs::Vec2> clipped = clipToRect(cell, middle - half, middle + half);
          for (float side : {-1.0f, 1.0f}) {
            const float z = side * (piece.z * 0.5f + kPaintLift);
            auto local = [&](hs::Vec2 p) { return Vec3(p.x - middle.x, p.y - middle.y, z); };
            for (std::size_t v = 1; v + 1 < clipped.size(); ++v)
              mesh.triangle(local(clipped[0]), local(clipped[v]), local(clipped[v + 1]), rings[k].color,
                            Vec3(0.0f, 0.0f, side));
          }
        }
      }
    }
  return parts;
}

void writeModel(const std::filesystem::path& folder, const std::string& name,
                const std::map<std::string, MeshData>& parts, const std::string& assetPrefix) {
  GltfWriter w;
  for (const auto& [part, mesh] : parts) {
    w.add(part, mesh);
    std::string file = assetPrefix + part + ".json";
    for (char& c : file) c = c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    writeAsset(folder, file, name + ".gltf", part);
  }
  w.save(folder / (name + ".gltf"));
  std::printf("built %s\n", (folder / (name + ".gltf")).c_str());
}

// Body, Trim, Lights, BrakeLights and the named parts of one car.
std::map<std::string, MeshData> car(const Json& recipe) {
  std::map<std::string, MeshData> parts;
  loft(parts["Body"], recipe.at("body"), Vec4(1.0f));
  loft(parts["Trim"], recipe.at("cabin"), colour(recipe.value("glass", std::string("#1b2530"))));
  addBoxes(parts, recipe.value("boxes", Json::array()), "Trim");
  return parts;
}

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hs_car_models RECIPES.json... OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[argc - 1];
    std::filesystem::create_directories(folder);
    {
      GltfWriter w;
      w.add("Wheel", wheel());
      w.save(folder / "wheel.gltf");
      writeAsset(folder, "wheel.json", "wheel.gltf", "Wheel");
    }
    for (int i = 1; i + 1 < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) throw std::runtime_error(std::string("cannot read ") + argv[i]);
      const Json recipes = Json::parse(in);
      for (const Json& recipe : recipes.value("cars", Json::array())) {
        const std::string name = recipe.at("name");
        writeModel(folder, name, car(recipe), name + "-");
      }
      for (const Json& recipe : recipes.value("props", Json::array())) {
        const std::string name = recipe.at("name");
        writeModel(folder, name, prop(recipe), name + "-");
      }
      // Boards have many pieces: their assets go in a folder of their own.
      for (const Json& recipe : recipes.value("boards", Json::array())) {
        const std::string name = recipe.at("name");
        std::filesystem::create_directories(folder / name);
        writeModel(folder, name, board(recipe), name + "/");
      }
      // The options mounted on any car, one mesh each in one model.
      if (recipes.contains("parts")) {
        GltfWriter w;
        for (const Json& recipe : recipes.at("parts")) {
          const std::string name = recipe.at("name");
          std::map<std::string, MeshData> one;
          addBoxes(one, recipe.value("boxes", Json::array()), name);
          w.add(name, one[name]);
          writeAsset(folder, lower("part-" + name + ".json"), "parts.gltf", name);
        }
        w.save(folder / "parts.gltf");
        std::printf("built %s\n", (folder / "parts.gltf").c_str());
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hs_car_models: %s\n", e.what());
    return 1;
  }
  return 0;
}
