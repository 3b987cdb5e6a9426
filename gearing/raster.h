// An RGB pixel image that is itself a canvas: the diagram box's off-screen picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace korvanti {

// One pixel as 0xffRRGGBB, the layout a 32-bit RGB image of the shell reads without copying.
constexpr std::uint32_t PackedPixel(Rgb colour) {
    return 0xff000000u | std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 |
           std::uint32_t(colour.b);
}

// Draws with the canvas rules exactly, clipped to the image. Coordinates may lie anywhere in the
// int range: the arithmetic runs in 64 bits and only the visible part is walked, so a far-away
// line costs no more than one across the image.
//
// A line of n steps along its longer axis sets n pixels, its start included and its end left
// out; along the shorter axis each step sits at the exact line's position rounded to nearest,
// halves away from the start. An ellipse covers the pixels whose centres lie inside the ellipse
// inscribed in its rectangle; its outline is those of them with a neighbour outside. An empty or
// inverted rectangle or ellipse draws nothing. The hatch pattern is anchored at the image's
// top-left corner. The image has no fonts: TextOut keeps the placed texts in a list.
class RasterCanvas final : public Canvas {
  public:
    struct PlacedText {
        int x = 0, y = 0;
        std::string utf8;
    };

    RasterCanvas(int width, int height, Rgb background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb Pixel(int x, int y) const;
    // Rows from the top, Width() pixels each, no padding.
    const std::uint32_t* Bits() const { return pixels_.data(); }
    const std::vector<PlacedText>& Texts() const { return texts_; }

    // Paints every pixel in one colour and forgets the placed texts.
    void Fill(Rgb colour);

    void SetPenColour(Rgb colour) override { pen_ = PackedPixel(colour); }
    void SetBrush(Rgb colour, BrushStyle style) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, std::string_view utf8) override;

  private:
    void Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    void Brush(std::int64_t x, std::int64_t y);
    std::uint32_t& At(std::int64_t x, std::int64_t y) {
        return pixels_[std::size_t(y * width_ + x)];
    }

    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<PlacedText> texts_;
    std::uint32_t pen_ = PackedPixel(colours::kBlack);
    std::uint32_t brush_ = PackedPixel(colours::kWhite);
    BrushStyle brushStyle_ = BrushStyle::Solid;
    int cursorX_ = 0, cursorY_ = 0;
};

// Whether the 8 × 8 diagonal cross-hatch paints pixel (x, y) of an image.
constexpr bool OnHatch(std::int64_t x, std::int64_t y) {
    const std::int64_t col = x & 7, row = y & 7;
    return col == row || col + row == 7;
}

}  // namespace korvanti
