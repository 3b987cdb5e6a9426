#include "raster.h"

#include <algorithm>
#include <stdexcept>

namespace korvanti {

namespace {
using Wide = unsigned __int128;  // products of two 64-bit magnitudes

std::int64_t Magnitude(std::int64_t v) {
    return v < 0 ? -v : v;
}
int Sign(std::int64_t v) {
    return v < 0 ? -1 : 1;
}
}  // namespace

RasterCanvas::RasterCanvas(int width, int height, Rgb background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), PackedPixel(background)) {}

Rgb RasterCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel outside the image");
    const std::uint32_t p = pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)];
    return Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
}

void RasterCanvas::Fill(Rgb colour) {
    std::fill(pixels_.begin(), pixels_.end(), PackedPixel(colour));
    texts_.clear();
}

void RasterCanvas::SetBrush(Rgb colour, BrushStyle style) {
    brush_ = PackedPixel(colour);
    brushStyle_ = style;
}

void RasterCanvas::MoveTo(int x, int y) {
    cursorX_ = x;
    cursorY_ = y;
}

void RasterCanvas::LineTo(int x, int y) {
    Line(cursorX_, cursorY_, x, y);
    cursorX_ = x;
    cursorY_ = y;
}

void RasterCanvas::Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool alongX = Magnitude(dx) >= Magnitude(dy);
    const std::int64_t steps = std::max(Magnitude(dx), Magnitude(dy));
    if (steps == 0) return;

    // a: the longer axis, one pixel per step; b: the shorter one.
    const std::int64_t a0 = alongX ? x0 : y0, b0 = alongX ? y0 : x0;
    const int sa = Sign(alongX ? dx : dy), sb = Sign(alongX ? dy : dx);
    const std::int64_t rise = Magnitude(alongX ? dy : dx);
    const std::int64_t aSize = alongX ? width_ : height_, bSize = alongX ? height_ : width_;

    // Only the steps whose a lies inside the image are walked.
    std::int64_t first = sa > 0 ? -a0 : a0 - (aSize - 1);
    std::int64_t last = sa > 0 ? aSize - 1 - a0 : a0;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, steps - 1);
    if (first > last) return;
    // Step i lies offset(i) = floor((2·i·rise + steps) / (2·steps)) off the start along b. One
    // wide division finds it for the first visible step; from there it grows by 0 or 1 a step,
    // as rise ≤ steps, which the remainder tells.
    const std::int64_t divisor = 2 * steps;
    const Wide start = 2 * Wide(first) * Wide(rise) + Wide(steps);
    std::int64_t offset = std::int64_t(start / Wide(divisor));
    std::int64_t remainder = std::int64_t(start % Wide(divisor));
    for (std::int64_t i = first; i <= last; ++i) {
        if (i > first) {
            remainder += 2 * rise;
            if (remainder >= divisor) {
                remainder -= divisor;
                ++offset;
            }
        }
        const std::int64_t b = b0 + sb * offset;
        if (b < 0 || b >= bSize) continue;
        const std::int64_t a = a0 + sa * i;
        if (alongX)
            At(a, b) = pen_;
        else
            At(b, a) = pen_;
    }
}

void RasterCanvas::Brush(std::int64_t x, std::int64_t y) {
    if (brushStyle_ == BrushStyle::Solid || OnHatch(x, y)) At(x, y) = brush_;
}

void RasterCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const std::int64_t x0 = std::max(left, 0), x1 = std::min(right, width_);
    const std::int64_t y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (std::int64_t y = y0; y < y1; ++y) {
        if (y == top || y == std::int64_t(bottom) - 1) {
            std::fill(&At(x0, y), &At(x0, y) + (x1 - x0), pen_);
            continue;
        }
        if (x0 == left) At(x0, y) = pen_;
        if (x1 == right) At(x1 - 1, y) = pen_;
        // The inside runs from one past the outline, as far as the image shows it.
        const std::int64_t from = std::max<std::int64_t>(std::int64_t(left) + 1, x0);
        const std::int64_t to = std::min<std::int64_t>(std::int64_t(right) - 1, x1);
        if (from >= to) continue;
        if (brushStyle_ == BrushStyle::Solid) {
            std::fill(&At(from, y), &At(from, y) + (to - from), brush_);
            continue;
        }
        // The hatch crosses each row at the columns ≡ row and ≡ 7 − row, modulo 8.
        for (const std::int64_t phase : {y & 7, 7 - (y & 7)}) {
            for (std::int64_t x = from + ((phase - from) & 7); x < to; x += 8) At(x, y) = brush_;
        }
    }
}

void RasterCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    const std::int64_t x0 = std::max(left, 0), x1 = std::min(right, width_);
    const std::int64_t y0 = std::max(top, 0), y1 = std::min(bottom, height_);
    if (x0 >= x1 || y0 >= y1) return;

    // In doubled coordinates about the centre a pixel centre is (X, Y) and the ellipse has the
    // half-axes A and B: inside when X²B² + Y²A² ≤ A²B², compared without overflow.
    const Wide a = Wide(std::int64_t(right) - left), b = Wide(std::int64_t(bottom) - top);
    const Wide a2 = a * a, b2 = b * b, limit = a2 * b2;
    const std::int64_t sumX = std::int64_t(left) + right, sumY = std::int64_t(top) + bottom;
    const auto inside = [&](std::int64_t x, std::int64_t y) {
        const Wide mx = Wide(Magnitude(2 * x + 1 - sumX)), my = Wide(Magnitude(2 * y + 1 - sumY));
        if (mx > a || my > b) return false;
        const Wide across = mx * mx * b2;
        return across <= limit && my * my * a2 <= limit - across;
    };
    for (std::int64_t y = y0; y < y1; ++y) {
        for (std::int64_t x = x0; x < x1; ++x) {
            if (!inside(x, y)) continue;
            const bool edge =
                !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (edge)
                At(x, y) = pen_;
            else
                Brush(x, y);
        }
    }
}

void RasterCanvas::TextOut(int x, int y, std::string_view utf8) {
    texts_.push_back(PlacedText{x, y, std::string(utf8)});
}

}  // namespace korvanti
