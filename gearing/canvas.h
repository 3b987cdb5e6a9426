// The small drawing surface the diagram and the printed sheet are drawn against.
#pragma once

#include <cstdint>
#include <string_view>

namespace korvanti {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

namespace colours {
inline constexpr Rgb kAqua{0, 255, 255};
inline constexpr Rgb kMaroon{128, 0, 0};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kFuchsia{255, 0, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kLime{0, 255, 0};
inline constexpr Rgb kGrey{128, 128, 128};
}  // namespace colours

// Gear g (1 … 6): the colour of its line and of its overall-ratio field.
constexpr Rgb GearColour(int g) {
    constexpr Rgb table[6] = {colours::kAqua,  colours::kMaroon,  colours::kBlack,
                              colours::kGreen, colours::kFuchsia, colours::kRed};
    return table[g - 1];
}

enum class BrushStyle { Solid, DiagonalCross };

// Lines include their start point and leave out their end point. Rectangles and ellipses cover
// their left and top edges and stop one pixel short of the right and bottom, the pen drawing the
// outline inside that area and the brush filling the rest; a hatched brush leaves its gaps
// transparent. Text is placed by its top-left corner.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void SetPenColour(Rgb colour) = 0;
    virtual void SetBrush(Rgb colour, BrushStyle style) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void TextOut(int x, int y, std::string_view utf8) = 0;
};

}  // namespace korvanti
