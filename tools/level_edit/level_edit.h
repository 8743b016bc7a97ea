#pragma once
// The edit-time level tools, run on one content file (a scene, a template or a built level):
//   rename-children PATH NAME        children become NAME_0, NAME_1, ...
//   reverse-children PATH            children in the opposite order
//   copy-transforms FROM TO          each child of TO takes the pose of FROM's child at its index
//                                    (world position and rotation, local scale, box collider size)
//   replace-meshes CURRENT NEW       children of CURRENT take the mesh and materials of NEW's
//                                    children of the same name
//   replace-objects PATH MASTER NAME a copy of MASTER (a template file or an object path) at the
//                                    pose of each child of PATH, named NAME0, NAME1, ...
//   neg-to-pos PATH                  negative x and z scales of the children made positive
// Paths name objects from the file's roots ("Track/Ramps"). When the inputs are missing the
// command says so and the file is left exactly as it was; otherwise it is replaced at once
// (written beside it and renamed), so a half-written file is never left behind.

#include <iosfwd>
#include <string>
#include <vector>

namespace hs::level_edit {

inline constexpr int kDone = 0;
inline constexpr int kFileFailed = 1;    // unreadable, not JSON, or could not be written
inline constexpr int kInputsMissing = 2;  // usage, or the objects the command needs are not there

// args: FILE COMMAND ARGUMENTS...; what was done goes to `out`, what went wrong to `err`.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string usage();

}  // namespace hs::level_edit
