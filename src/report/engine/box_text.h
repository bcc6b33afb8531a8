#pragma once

#include "report/render/draw_list.h"

#include <QString>

#include <vector>

namespace report {

class FontWidths;
class Value;
struct ReportObject;

// A text as its box shows it on one line.
struct BoxLine {
    QString text;
    DrawItem::Fit fit = DrawItem::Fit::Whole;
};

// The whole text when it fits `room` (mils); else the characters from its
// start that fit, or, for a figure (a number or a date, or a text of digits
// and marks only such as a code), '#' across the box.
BoxLine fitToBox(const QString& text, const FontWidths& font, int room, bool figure);

// Whether a field shows the value as a figure: a number or a date, or a
// value it formats as one.
bool isFigure(const Value& value, const ReportObject& field);

// The text in lines of at most `room`, broken after blanks where it can,
// inside a word only where a word alone is wider; a line break in the text
// starts a new line. An empty text is one empty line. A line can be wider
// than `room` only when the box is narrower than its first character.
std::vector<QString> wrapToBox(const QString& text, const FontWidths& font, int room);

}  // namespace report
