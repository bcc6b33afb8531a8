#pragma once

#include <QFont>

namespace report {

struct FontSpec;

// The font a report object is drawn with. Its size is in pixels of the
// painter's unit, a mil, whatever the device: the screen, printers and PDF
// draw the same sizes.
QFont reportFont(const FontSpec& spec);

}  // namespace report
