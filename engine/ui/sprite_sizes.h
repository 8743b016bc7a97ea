#pragma once
// Sprites without a renderer: no texture, only the pixel size read from the image file's
// header (for preserveAspect), once per path.

#include "engine/ui/painter.h"

namespace hs {
class ContentLibrary;
}

namespace hs::ui {

// Unreadable files have size zero. The library must outlive the source.
TextureSource spriteSizesFrom(const ContentLibrary& content);

}  // namespace hs::ui
