#pragma once

#include <QDate>
#include <QString>

namespace gl::accountposting {

// A date as posting narrations write it: the workstation's short form.
QString narrationDate(const QDate& date);

}  // namespace gl::accountposting
