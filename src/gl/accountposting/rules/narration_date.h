#pragma once

#include <QDate>
#include <QString>

namespace gl::accountposting {

// A date in a posting narration: the workstation's short date form.
QString narrationDate(const QDate& date);

}  // namespace gl::accountposting
