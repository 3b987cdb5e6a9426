// Absurd texts in every field of the main window and what each must end in: a message, or a
// correct result in a field. One table for the core's recalculation and for the real window.
#pragma once

#include <QString>
#include <QTest>

#include <string>
#include <vector>

#include "gearing/conversion.h"
#include "gearing/fields.h"

namespace korvanti::testing {

// The edit fields' maximum length, in characters.
inline constexpr int kEditMaximum = 32767;

inline std::string NotAFloat(const std::string& text) {
    return "'" + text + "' ist kein gültiger Gleitkommawert";
}
inline std::string NotAnInteger(const std::string& text) {
    return "'" + text + "' ist kein gültiger Integerwert";
}
inline const std::string kOverflow = "Gleitkommaüberlauf";
inline const std::string kDivisionByZero = "Gleitkommadivision durch Null";
inline const std::string kInvalidOperation = "Ungültige Gleitkommaoperation";

// A text of the fields' maximum length: leading zeros in front of `digits`.
inline std::string Padded(const std::string& digits) {
    return std::string(std::size_t(kEditMaximum) - digits.size(), '0') + digits;
}

struct HostileInput {
    std::string name;
    Field field;
    std::string text;     // put into the field, every other field at its default
    std::string message;  // what the recalculation stops with; empty when it runs to its end
    Field shown;          // a field whose text the run must leave as given
    std::string shownText;
};

// With the window's defaults (comma separator) in every other field and nothing calculated
// before; result panels start empty.
inline std::vector<HostileInput> MainWindowHostileInputs() {
    using F = Field;
    const std::string maxNines(std::size_t(kEditMaximum), '9');
    const std::string maxBlanks(std::size_t(kEditMaximum), ' ');
    return {
        // Rim diameter: read as a decimal, stored as a double, then the circumference rounded.
        {"Edit1: 10^4000 overflows the double", F::Edit1, "1E4000", kOverflow, F::Panel1, ""},
        {"Edit1: 10^4000 written out", F::Edit1, "10^4000", NotAFloat("10^4000"), F::Panel1, ""},
        {"Edit1: beyond extended", F::Edit1, "1E5000", NotAFloat("1E5000"), F::Panel1, ""},
        {"Edit1: denormal is zero", F::Edit1, "4E-4950", "", F::Panel1, "597"},
        {"Edit1: minus zero", F::Edit1, "-0", "", F::Panel1, "597"},
        {"Edit1: 2^31 inches", F::Edit1, "2147483648", kInvalidOperation, F::Panel1, ""},
        {"Edit1: beyond 64 bits", F::Edit1, "1E300", kInvalidOperation, F::Panel1, ""},
        {"Edit1: hex", F::Edit1, "$FFFFFFFF", NotAFloat("$FFFFFFFF"), F::Panel1, ""},
        {"Edit1: 0x hex", F::Edit1, "0x80000000", NotAFloat("0x80000000"), F::Panel1, ""},
        {"Edit1: blanks", F::Edit1, "   ", NotAFloat("   "), F::Panel1, ""},
        {"Edit1: maximum length of nines", F::Edit1, maxNines, NotAFloat(maxNines), F::Panel1, ""},
        {"Edit1: maximum length, value 7", F::Edit1, Padded("7"), "", F::Panel1, "1155"},
        // Tyre width and aspect ratio.
        {"Edit2: 10^4000", F::Edit2, "1E4000", kOverflow, F::Panel1, ""},
        {"Edit2: minus zero", F::Edit2, "-0", "", F::Panel1, "1357"},
        {"Edit2: denormal", F::Edit2, "4E-4950", "", F::Panel1, "1357"},
        {"Edit2: blanks", F::Edit2, maxBlanks, NotAFloat(maxBlanks), F::Panel1, ""},
        {"Edit3: 10^4000", F::Edit3, "1E4000", kOverflow, F::Panel1, ""},
        {"Edit3: fits a double, not the rounding", F::Edit3, "1E310", kInvalidOperation, F::Panel1,
         ""},
        {"Edit3: hex", F::Edit3, "0x80000000", NotAFloat("0x80000000"), F::Panel1, ""},
        // Tooth counts: signed 32-bit whole numbers.
        {"Edit4: 2^31", F::Edit4, "2147483648", NotAnInteger("2147483648"), F::Panel1, "1953"},
        {"Edit4: $FFFFFFFF", F::Edit4, "$FFFFFFFF", NotAnInteger("$FFFFFFFF"), F::Panel2, ""},
        {"Edit4: 0x80000000", F::Edit4, "0x80000000", NotAnInteger("0x80000000"), F::Panel2, ""},
        {"Edit4: minus zero", F::Edit4, "-0", kDivisionByZero, F::Panel1, "1953"},
        {"Edit4: smallest whole number", F::Edit4, "-2147483648", kDivisionByZero, F::Panel2,
         "0,000"},
        {"Edit4: hex 17", F::Edit4, "$11", "", F::Panel2, "2,235"},
        {"Edit4: 10^4000", F::Edit4, "1E4000", NotAnInteger("1E4000"), F::Panel2, ""},
        {"Edit4: blanks", F::Edit4, "   ", NotAnInteger("   "), F::Panel2, ""},
        {"Edit4: maximum length, value 17", F::Edit4, Padded("17"), "", F::Panel2, "2,235"},
        {"Edit4: maximum length of nines", F::Edit4, maxNines, NotAnInteger(maxNines), F::Panel2,
         ""},
        {"Edit5: smallest whole number", F::Edit5, "-2147483648", "", F::Panel2, "-1,2632E8"},
        {"Edit5: 0x80000000", F::Edit5, "0x80000000", NotAnInteger("0x80000000"), F::Panel2, ""},
        {"Edit5: denormal", F::Edit5, "4E-4950", NotAnInteger("4E-4950"), F::Panel2, ""},
        // Primary ratio: stored as a double; the overall ratios are then read back.
        {"Edit6: 10^4000", F::Edit6, "1E4000", kOverflow, F::Panel2, ""},
        {"Edit6: fits a double, the chosen overall ratio does not", F::Edit6, "1E308", kOverflow,
         F::Panel3, "5,9682E308"},
        {"Edit6: denormal is zero", F::Edit6, "4E-4950", kDivisionByZero, F::Panel3, "0,000"},
        {"Edit6: minus zero", F::Edit6, "-0", kDivisionByZero, F::Panel3, "0,000"},
        {"Edit6: blanks", F::Edit6, "   ", NotAFloat("   "), F::Panel2, ""},
        // Gear ratios: extended products, shown, then read back by the selection and end speeds.
        {"Edit7: 10^4000 is shown", F::Edit7, "1E4000", "", F::Panel3, "4,1129E4000"},
        {"Edit7: overflows the extended product", F::Edit7, "1E4932", kOverflow, F::Panel3, ""},
        {"Edit7: denormal shows as zero", F::Edit7, "4E-4950", kDivisionByZero, F::Panel9, "104"},
        {"Edit7: minus zero", F::Edit7, "-0", kDivisionByZero, F::Panel3, "0,000"},
        {"Edit8: 2^31", F::Edit8, "2147483648", "", F::Panel9, "104"},
        {"Edit8: hex", F::Edit8, "$FFFFFFFF", NotAFloat("$FFFFFFFF"), F::Panel4, ""},
        {"Edit9: beyond extended", F::Edit9, "1E5000", NotAFloat("1E5000"), F::Panel4, "7,938"},
        {"Edit10: chosen gear at 10^4000 overflows the double", F::Edit10, "1E4000", kOverflow,
         F::Panel6, "4,1129E4000"},
        {"Edit10: chosen gear at minus zero", F::Edit10, "-0", kDivisionByZero, F::Panel6, "0,000"},
        {"Edit11: blanks", F::Edit11, "   ", NotAFloat("   "), F::Panel6, "5,059"},
        {"Edit12: maximum length of nines", F::Edit12, maxNines, NotAFloat(maxNines), F::Panel7,
         "4,483"},
        // The gear field is compared as text: nothing absurd matches, so nothing was chosen yet.
        {"Edit13: minus zero", F::Edit13, "-0", kDivisionByZero, F::Panel3, "10,982"},
        {"Edit13: hex 4", F::Edit13, "$4", kDivisionByZero, F::Panel9, ""},
        {"Edit13: maximum length, value 4", F::Edit13, Padded("4"), kDivisionByZero, F::Panel9, ""},
        // Engine speed: a whole number, also read again by the drawing.
        {"Edit14: largest whole number", F::Edit14, "2147483647", "", F::Panel9, "49741477"},
        {"Edit14: smallest whole number", F::Edit14, "-2147483648", "", F::Panel9, "-49741477"},
        {"Edit14: 2^31", F::Edit14, "2147483648", NotAnInteger("2147483648"), F::Panel9, ""},
        {"Edit14: $FFFFFFFF", F::Edit14, "$FFFFFFFF", NotAnInteger("$FFFFFFFF"), F::Panel9, ""},
        {"Edit14: 0x80000000", F::Edit14, "0x80000000", NotAnInteger("0x80000000"), F::Panel9, ""},
        {"Edit14: minus zero", F::Edit14, "-0", "", F::Panel9, "0"},
        {"Edit14: blanks", F::Edit14, "   ", NotAnInteger("   "), F::Panel9, ""},
        {"Edit14: maximum length, value 4500", F::Edit14, Padded("4500"), "", F::Panel9, "104"},
        // Shift mark and red zone: whole numbers read by the drawing alone.
        {"EditMarke: largest whole number", F::EditMarke, "2147483647", "", F::Panel9, "104"},
        {"EditMarke: smallest whole number", F::EditMarke, "-2147483648", "", F::Panel9, "104"},
        {"EditMarke: 2^31", F::EditMarke, "2147483648", NotAnInteger("2147483648"), F::Panel9,
         "104"},
        {"EditMarke: $FFFFFFFF", F::EditMarke, "$FFFFFFFF", NotAnInteger("$FFFFFFFF"), F::Panel9,
         "104"},
        {"EditMarke: minus zero", F::EditMarke, "-0", "", F::Panel9, "104"},
        {"EditMarke: blanks", F::EditMarke, "   ", NotAnInteger("   "), F::Panel9, "104"},
        {"EditMarke: maximum length of nines", F::EditMarke, maxNines, NotAnInteger(maxNines),
         F::Panel9, "104"},
        {"EditRotBereich: largest whole number", F::EditRotBereich, "2147483647", "", F::Panel9,
         "104"},
        {"EditRotBereich: smallest whole number", F::EditRotBereich, "-2147483648", "", F::Panel9,
         "104"},
        {"EditRotBereich: 0x80000000", F::EditRotBereich, "0x80000000", NotAnInteger("0x80000000"),
         F::Panel9, "104"},
        {"EditRotBereich: 10^4000", F::EditRotBereich, "1E4000", NotAnInteger("1E4000"), F::Panel9,
         "104"},
        {"EditRotBereich: maximum length, value 12000", F::EditRotBereich, Padded("12000"), "",
         F::Panel9, "104"},
        // The title takes no part in the recalculation.
        {"Edit15: outside the code page", F::Edit15, "漢字 😀 ∑", "", F::Panel9, "104"},
        {"Edit15: maximum length", F::Edit15, maxNines, "", F::Panel9, "104"},
    };
}

struct ConverterHostileInput {
    std::string name;
    int window;  // 3: PS and kW, 4: km/h and mph
    ConverterField input;
    std::string text;  // the other input keeps its "50"
    std::string message;
    ConverterField shown;  // results start empty
    std::string shownText;
};

inline std::vector<ConverterHostileInput> ConverterHostileInputs() {
    using C = ConverterField;
    const std::string maxNines(std::size_t(kEditMaximum), '9');
    return {
        {"PS: 10^4000 PS", 3, C::FirstInput, "1E4000", "", C::FirstResult, "7,3529E3999"},
        {"PS: largest extended PS", 3, C::FirstInput, "1E4932", "", C::FirstResult, "7,3529E4931"},
        {"PS: kW overflow", 3, C::SecondInput, "1E4932", kOverflow, C::FirstResult, "36,76"},
        {"PS: beyond extended", 3, C::FirstInput, "1E5000", NotAFloat("1E5000"), C::FirstResult,
         ""},
        {"PS: minus zero", 3, C::FirstInput, "-0", "", C::FirstResult, "0,00"},
        {"PS: denormal kW", 3, C::SecondInput, "4E-4950", "", C::SecondResult, "0,00"},
        {"PS: 2^31 PS", 3, C::FirstInput, "2147483648", "", C::FirstResult, "1,579E9"},
        {"PS: hex", 3, C::FirstInput, "$FFFFFFFF", NotAFloat("$FFFFFFFF"), C::SecondResult, ""},
        {"PS: 0x hex kW", 3, C::SecondInput, "0x80000000", NotAFloat("0x80000000"), C::FirstResult,
         "36,76"},
        {"PS: blanks", 3, C::FirstInput, "   ", NotAFloat("   "), C::FirstResult, ""},
        {"PS: empty stops", 3, C::FirstInput, "", "", C::SecondResult, ""},
        {"PS: maximum length of nines", 3, C::FirstInput, maxNines, NotAFloat(maxNines),
         C::FirstResult, ""},
        {"PS: maximum length, value 50", 3, C::SecondInput, Padded("50"), "", C::SecondResult,
         "68,00"},
        {"km/h: 10^4000 km/h", 4, C::FirstInput, "1E4000", "", C::FirstResult, "6,215E3999"},
        {"km/h: just below overflow", 4, C::SecondInput, "7,39E4931", "", C::SecondResult,
         "1,1891E4932"},
        {"km/h: just above overflow", 4, C::SecondInput, "7,4E4931", kOverflow, C::SecondResult,
         ""},
        {"km/h: minus zero mph", 4, C::SecondInput, "-0", "", C::SecondResult, "0,00"},
        {"km/h: blanks", 4, C::SecondInput, "   ", NotAFloat("   "), C::FirstResult, "31,08"},
    };
}

// The tables as Qt Test data. Fields travel as their numbers: a column cannot hold the
// enumeration itself.
inline void MainWindowHostileRows() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("shownText");
    for (const auto& row : MainWindowHostileInputs())
        QTest::newRow(row.name.c_str()) << int(row.field) << QString::fromStdString(row.text)
                                        << QString::fromStdString(row.message) << int(row.shown)
                                        << QString::fromStdString(row.shownText);
}

inline void ConverterHostileRows() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("shownText");
    for (const auto& row : ConverterHostileInputs())
        QTest::newRow(row.name.c_str())
            << row.window << int(row.input) << QString::fromStdString(row.text)
            << QString::fromStdString(row.message) << int(row.shown)
            << QString::fromStdString(row.shownText);
}

}  // namespace korvanti::testing
