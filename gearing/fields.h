// What the core reads from and writes to the main window, without knowing any widget.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace korvanti {

// The enumerators are grouped as the window groups its controls.
// clang-format off
enum class Field : std::size_t {
    Edit1, Edit2, Edit3, Edit4, Edit5, Edit6,
    Edit7, Edit8, Edit9, Edit10, Edit11, Edit12,
    Edit13, Edit14, Edit15, EditMarke, EditRotBereich,
    Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, Panel7, Panel8, Panel9,
    Count
};

enum class Switch : std::size_t {
    CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6,
    CBMarke, CBRotBereich,
    Count
};

// Controls whose enabled state the diagram sets.
enum class Control : std::size_t { EditMarke, Label47, EditRotBereich, Label48, Count };
// clang-format on

// Gear g (1 … 6): its ratio field, its overall-ratio field, its switch.
constexpr Field GearRatioField(int g) {
    return Field(std::size_t(Field::Edit7) + std::size_t(g - 1));
}
constexpr Field OverallRatioField(int g) {
    return Field(std::size_t(Field::Panel3) + std::size_t(g - 1));
}
constexpr Switch GearSwitch(int g) {
    return Switch(std::size_t(Switch::CheckBox1) + std::size_t(g - 1));
}

// The main window as the core sees it. Reads go to the live controls every time.
class MainFields {
  public:
    virtual ~MainFields() = default;
    virtual std::string Text(Field field) const = 0;
    virtual void SetText(Field field, std::string_view text) = 0;
    virtual bool Checked(Switch box) const = 0;
    virtual void SetEnabled(Control control, bool enabled) = 0;
};

// A plain record of the same texts: for tests, benchmarks and anything without a window.
class FieldRecord final : public MainFields {
  public:
    FieldRecord();  // the main window's defaults
    std::string Text(Field field) const override { return texts[std::size_t(field)]; }
    void SetText(Field field, std::string_view text) override { texts[std::size_t(field)] = text; }
    bool Checked(Switch box) const override { return switches[std::size_t(box)]; }
    void SetEnabled(Control control, bool enabled) override {
        enabledState[std::size_t(control)] = enabled;
    }

    std::array<std::string, std::size_t(Field::Count)> texts;
    std::array<bool, std::size_t(Switch::Count)> switches{};
    std::array<bool, std::size_t(Control::Count)> enabledState{};
};

}  // namespace korvanti
