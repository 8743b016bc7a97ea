#pragma once
// The sky's cloud layer as a picture, made once: value noise summed over one to four layers
// of detail, each channel one more layer (red one, green two, blue three, alpha four). It
// tiles, so the sky reads it with wrapping and mipmaps, and a pixel pays one filtered read
// instead of hashing the noise itself.

#include "engine/render/bitmap.h"

namespace hs {

// `size` texels along a side, holding `cells` of the coarsest layer's lattice along a side.
Bitmap cloudLayer(int size = 512, int cells = 16);

}  // namespace hs
