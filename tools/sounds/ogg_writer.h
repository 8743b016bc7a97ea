#pragma once
// Ogg Vorbis files for the music: a stereo float track encoded at a chosen quality.

#include <filesystem>
#include <vector>

namespace sounds {

// Interleaving is the writer's: `left` and `right` are whole channels. Quality is Vorbis's
// -0.1 (smallest) .. 1. False when the file cannot be written.
bool writeOgg(const std::filesystem::path& file, const std::vector<float>& left, const std::vector<float>& right,
              int rate, float quality);

}  // namespace sounds
