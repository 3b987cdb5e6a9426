// A canvas that writes down every call, for checking drawing order and tool changes.
#pragma once

#include <string>
#include <vector>

#include "gearing/canvas.h"

namespace korvanti::testing {

// Turns drawing calls into text entries in one shared list, so entry order is call order. Pen and
// brush entries are built in place, while calls with coordinates go through a common helper. No
// current tool is remembered, so setting the same colour twice leaves two entries.
inline std::string ColourText(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Calls read "pen 255,255,255", "brush 0,255,0 cross", "move 0 0", "line 0 351",
// "ellipse 158 243 164 249", "rect 212 0 216 351", "text 10 20 Hallo".
class RecordingCanvas final : public Canvas {
  public:
    void SetPenColour(Rgb colour) override { calls.push_back("pen " + ColourText(colour)); }
    void SetBrush(Rgb colour, BrushStyle style) override {
        // Every style other than Solid is written as "cross".
        calls.push_back("brush " + ColourText(colour) +
                        (style == BrushStyle::Solid ? " solid" : " cross"));
    }
    void MoveTo(int x, int y) override { Add("move", {x, y}); }
    void LineTo(int x, int y) override { Add("line", {x, y}); }
    void Ellipse(int left, int top, int right, int bottom) override {
        Add("ellipse", {left, top, right, bottom});
    }
    void Rectangle(int left, int top, int right, int bottom) override {
        Add("rect", {left, top, right, bottom});
    }
    void TextOut(int x, int y, std::string_view utf8) override {
        Add("text", {x, y});
        // Extends the entry that Add has just pushed, so Add must run first; the text follows
        // unquoted, with its own blanks kept.
        calls.back() += " " + std::string(utf8);
    }

    std::vector<std::string> calls;

  private:
    // Puts a blank before each number, so "move" with {0, 0} becomes "move 0 0".
    void Add(const char* what, std::initializer_list<int> numbers) {
        std::string call = what;
        for (const int n : numbers) call += " " + std::to_string(n);
        calls.push_back(call);
    }
};

}  // namespace korvanti::testing
