// Pixel statistics of named regions of a PNG, for whole-game screenshot tests written as
// scripts. Usage: hs_picture_regions FILE NAME=X0,Y0,X1,Y1 ... with corners as fractions of
// the picture from its top-left. Prints one line per region: NAME mean-luma spread r g b median,
// where the colour channels and luma are 0 to 255, spread is the standard deviation of luma and
// median the median luma (a surface's own brightness, whatever thin marks cross it).

#include "engine/render/bitmap.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hs_picture_regions FILE NAME=X0,Y0,X1,Y1 ...\n");
    return 2;
  }
  hs::Bitmap picture;
  try {
    picture = hs::loadBitmap(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hs_picture_regions: %s\n", e.what());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string region = argv[i];
    const auto eq = region.find('=');
    float x0, y0, x1, y1;
    if (eq == std::string::npos || std::sscanf(region.c_str() + eq + 1, "%f,%f,%f,%f", &x0, &y0, &x1, &y1) != 4 ||
        !(0 <= x0 && x0 < x1 && x1 <= 1 && 0 <= y0 && y0 < y1 && y1 <= 1)) {
      std::fprintf(stderr, "hs_picture_regions: bad region '%s'\n", region.c_str());
      return 2;
    }
    double sum[3] = {0, 0, 0}, luma = 0, luma2 = 0;
    std::array<int, 256> histogram{};
    int count = 0;
    for (int y = int(y0 * float(picture.height)); y < int(y1 * float(picture.height)); ++y)
      for (int x = int(x0 * float(picture.width)); x < int(x1 * float(picture.width)); ++x) {
        const auto p = picture.pixel(x, y);
        const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        for (int c = 0; c < 3; ++c) sum[c] += p[c];
        luma += l;
        luma2 += l * l;
        ++histogram[std::min(int(l), 255)];
        ++count;
      }
    int median = 0;
    for (int below = 0; median < 255 && (below += histogram[median]) * 2 < count;) ++median;
    const double n = count > 0 ? count : 1, mean = luma / n;
    std::printf("%s %.1f %.1f %.1f %.1f %.1f %d\n", region.substr(0, eq).c_str(), mean,
                std::sqrt(std::max(luma2 / n - mean * mean, 0.0)), sum[0] / n, sum[1] / n, sum[2] / n, median);
  }
  return 0;
}
