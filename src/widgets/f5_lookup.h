#pragma once

#include <functional>

class QWidget;

namespace widgets {

// F5 released in the box, without Shift, Ctrl or Alt, runs the lookup.
void lookUpOnF5(QWidget* box, std::function<void()> lookUp);

}  // namespace widgets
