/*
 * Turns styled spans into placed runs in three passes. split cuts the text into words, spaces and
 * newlines with their widths, run gathers words into lines, and finish aligns the lines once their
 * sizes are known. Best fit repeats the whole process at different sizes in a binary search.
 */
#include "engine/ui/text_layout.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace hs::ui {

namespace {

constexpr std::string_view kAlignmentNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                "LowerLeft",  "LowerCenter",  "LowerRight"};

// Rounding slack when comparing a layout with its box.
constexpr float kFitTolerance = 0.01f;

enum class PieceKind { Word, Space, Newline };

// A byte range within one span, so a word that changes style midway becomes several neighbouring
// pieces.
struct Piece {
  std::size_t span, begin, end;
  PieceKind kind;
  float width = 0.0f;
};

PieceKind kindOf(char c) {
  if (c == '\n') return PieceKind::Newline;
  return c == ' ' || c == '\t' ? PieceKind::Space : PieceKind::Word;
}

struct Line {
  std::vector<PlacedRun> runs;
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;
  float top = 0.0f;
};

class Layouter {
 public:
  Layouter(std::span<const TextSpan> spans, const UiFonts& fonts, const TextLayoutOptions& options)
      : spans_(spans), fonts_(fonts), options_(options) {}

  TextBlock run() {
    std::vector<Piece> pieces = split();
    lines_.emplace_back();
    // Spaces are held back until a word follows, so those at the end of a line never count towards
    // its width or alignment.
    float pendingSpace = 0.0f;
    for (std::size_t k = 0; k < pieces.size();) {
      if (pieces[k].kind == PieceKind::Newline) {
        newLine();
        pendingSpace = 0.0f;
        ++k;
        continue;
      }
      if (pieces[k].kind == PieceKind::Space) {
        pendingSpace += pieces[k].width;
        ++k;
        continue;
      }
      // A word may cross spans ("<b>Lap</b>s"): it breaks as one.
      std::size_t wordEnd = k;
      float wordWidth = 0.0f;
      for (; wordEnd < pieces.size() && pieces[wordEnd].kind == PieceKind::Word; ++wordEnd)
        wordWidth += pieces[wordEnd].width;
      // Spaces at a wrap are dropped; a word wider than the box gets a line of its own.
      if (options_.wrap && !lines_.back().runs.empty() && x_ + pendingSpace + wordWidth > options_.box.x) newLine();
      else x_ += pendingSpace;
      pendingSpace = 0.0f;
      for (; k < wordEnd; ++k) place(pieces[k]);
    }
    return finish();
  }

 private:
  // Sizes from markup are scaled; fontSize is not, because best fit has already set it to the
  // trial size.
  float sizeOf(const TextSpan& s) const { return s.size ? *s.size * options_.sizeScale : options_.fontSize; }
  static float ascentOf(const UiFace& face, float size) { return face.metrics->ascent(size); }

  std::vector<Piece> split() const {
    std::vector<Piece> pieces;
    for (std::size_t s = 0; s < spans_.size(); ++s) {
      const std::string& text = spans_[s].text;
      for (std::size_t i = 0; i < text.size();) {
        const PieceKind kind = kindOf(text[i]);
        std::size_t j = i + 1;
        // Each newline stays a piece of its own, so two in a row leave an empty line between them.
        // Other characters of the same kind are joined.
        if (kind != PieceKind::Newline)
          while (j < text.size() && kindOf(text[j]) == kind) ++j;
        Piece p{s, i, j, kind};
        if (kind != PieceKind::Newline) {
          const FaceMetrics& face = *fonts_.get(spans_[s].bold).metrics;
          p.width = face.width(sizeOf(spans_[s]), std::string_view(text.data() + i, j - i));
        }
        pieces.push_back(p);
        i = j;
      }
    }
    return pieces;
  }

  void place(const Piece& p) {
    const TextSpan& span = spans_[p.span];
    const float size = sizeOf(span);
    Line& line = lines_.back();
    // The height stays 0 for now: the baseline depends on the tallest ascent in the line, which
    // later words may still raise.
    line.runs.push_back({p.span, p.begin, p.end, Vec2(x_, 0.0f), size});
    line.ascent = std::max(line.ascent, ascentOf(fonts_.get(span.bold), size));
    line.height = std::max(line.height, size);
    x_ += p.width;
    line.width = x_;
  }

  void newLine() {
    lines_.emplace_back();
    x_ = 0.0f;
  }

  TextBlock finish() {
    TextBlock block;
    block.fontSize = options_.fontSize;
    float top = 0.0f;
    for (Line& line : lines_) {
      if (line.runs.empty()) {  // an empty line is as tall as the label's own text
        line.height = options_.fontSize;
        line.ascent = ascentOf(fonts_.normal, options_.fontSize);
      }
      line.top = top;
      // Spacing counts between lines but not after the last. Two lines of 20 at spacing 1.5 start
      // at 0 and 30, and the block is 50 tall.
      top += line.height * options_.lineSpacing;
      block.extent.x = std::max(block.extent.x, line.width);
    }
    block.extent.y = lines_.back().top + lines_.back().height;

    const int a = static_cast<int>(options_.alignment);
    // Relies on the enum's order, three columns by three rows. MiddleRight is 5: 5 % 3 gives 1.0
    // across and 5 / 3 gives 0.5 down.
    const float alongX = (a % 3) * 0.5f, alongY = (a / 3) * 0.5f;
    const float blockTop = (options_.box.y - block.extent.y) * alongY;
    // The infinities give way to the first line's edges; run opens a line before anything else, so
    // there is always one.
    block.bounds = {Vec2(kInfinity, blockTop), Vec2(-kInfinity, blockTop + block.extent.y)};
    for (const Line& line : lines_) {
      const float left = (options_.box.x - line.width) * alongX;
      block.bounds.min.x = std::min(block.bounds.min.x, left);
      block.bounds.max.x = std::max(block.bounds.max.x, left + line.width);
      for (PlacedRun run : line.runs) {
        const float ascent = ascentOf(fonts_.get(spans_[run.span].bold), run.size);
        // Runs of different sizes share a baseline: a run with ascent 8 in a line with ascent 16
        // starts 8 lower.
        run.position = Vec2(left + run.position.x, blockTop + line.top + line.ascent - ascent);
        block.runs.push_back(run);
      }
    }
    return block;
  }

  std::span<const TextSpan> spans_;
  // Held by reference, so fonts and options must outlive the Layouter; layoutText uses it within a
  // single expression.
  const UiFonts& fonts_;
  const TextLayoutOptions& options_;
  std::vector<Line> lines_;
  float x_ = 0.0f;
};

bool fits(const TextBlock& block, Vec2 box) {
  return block.extent.x <= box.x + kFitTolerance && block.extent.y <= box.y + kFitTolerance;
}

}  // namespace

std::span<const std::string_view> enumNames(TextAlignment) { return kAlignmentNames; }

TextBlock layoutText(std::span<const TextSpan> spans, const UiFonts& fonts, const TextLayoutOptions& options) {
  return Layouter(spans, fonts, options).run();
}

TextBlock layoutBestFit(std::span<const TextSpan> spans, const UiFonts& fonts, TextLayoutOptions options,
                        int minSize, int maxSize) {
  // Avoids dividing by zero when the label has no usable size.
  const float baseSize = options.fontSize > 0.0f ? options.fontSize : 1.0f;
  const float baseScale = options.sizeScale;
  auto at = [&](int size) {
    options.fontSize = float(size);
    // Keeps markup in proportion: with a label size of 20, a span of 40 is laid out at 20 when the
    // trial size is 10.
    options.sizeScale = baseScale * float(size) / baseSize;
    return layoutText(spans, fonts, options);
  };
  // Limits below 1 or in the wrong order still give a valid range.
  int low = std::max(1, minSize), high = std::max(low, maxSize);
  TextBlock smallest = at(low);
  if (!fits(smallest, options.box)) return smallest;
  while (low < high) {  // low always fits
    // Rounds up so the range always shrinks. With low 10 and high 11 it tries 11; rounding down
    // would try 10 again without end.
    const int mid = (low + high + 1) / 2;
    if (fits(at(mid), options.box)) low = mid;
    else high = mid - 1;
  }
  return at(low);
}

}  // namespace hs::ui
