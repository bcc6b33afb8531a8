#pragma once

#include <QFont>
#include <QString>

namespace report {

struct FontSpec;

// The font a report object is drawn with. Its size is in pixels of the
// painter's unit, a mil, whatever the device: the screen, printers and PDF
// draw the same sizes.
QFont reportFont(const FontSpec& spec);

// One text for each font a report can name, to keep fonts by.
QString fontKey(const FontSpec& spec);

}  // namespace report
