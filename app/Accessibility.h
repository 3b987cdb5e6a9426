// What screen readers and other assistive tools are told about the windows' controls: each field
// is tied to its label, and every control whose label alone would not tell what it is gets a
// name of its own.
#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class TForm1;

namespace korvanti::ui {

// The main window's fields, result panels, check boxes, up-down arrows and diagram.
void DescribeMainWindow(TForm1& form);

// One row of a converter window, read as a sentence: "<input> <label> <result> <unit>".
void DescribeConverterRow(QLineEdit* input, QLabel* label, QLabel* result, QLabel* unit);

// A read-only result panel: announced by `name`, with the text it shows as its value.
void NameResultPanel(QLabel* panel, const QString& name);

}  // namespace korvanti::ui
