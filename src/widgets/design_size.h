#pragma once

#include <QSize>

class QWidget;

namespace widgets {

// Sizes a module control to its design size and keeps it there at least: a
// larger host window only adds space, a smaller one never squeezes the
// fields.
void keepDesignSize(QWidget* control, QSize design);

}  // namespace widgets
