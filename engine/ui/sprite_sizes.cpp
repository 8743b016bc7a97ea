/*
 * Answers texture requests with image sizes alone, reading each header on first use and
 * remembering the result.
 */
#include "engine/ui/sprite_sizes.h"

#include "engine/content/content_library.h"
#include "engine/log/log.h"

#include <stb_image.h>

#include <map>
#include <memory>

namespace hs::ui {

TextureSource spriteSizesFrom(const ContentLibrary& content) {
  // Shared ownership lets every copy of the returned function use one cache, which lives as long
  // as the last copy.
  auto known = std::make_shared<std::map<std::string, UiTexture, std::less<>>>();
  return [&content, known](const std::string& path) {
    auto it = known->find(path);
    if (it != known->end()) return it->second;
    UiTexture texture;
    int width = 0, height = 0, channels = 0;
    const std::string file = content.resolve(path).string();
    if (stbi_info(file.c_str(), &width, &height, &channels)) texture.size = Vec2(float(width), float(height));
    else log::warn("UI sprite {} cannot be read", path);
    // Failures are stored too, so an unreadable file is warned about once.
    known->emplace(path, texture);
    return texture;
  };
}

}  // namespace hs::ui
