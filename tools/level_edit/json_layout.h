#pragma once
// Writes content JSON the way people lay it out by hand: two-space indents, and anything
// short enough ([0, 1.5, 0], {"shape": "Plane"}) kept on one line, so an edited file still
// reads and diffs like the files around it.

#include <nlohmann/json.hpp>

#include <string>

namespace hs::level_edit {

std::string layOut(const nlohmann::ordered_json& json);

}  // namespace hs::level_edit
