#pragma once

#include <QString>

namespace core {
class CodeMask;
}

namespace widgets {

// The lower and upper code of a range as typed: an untyped position ("_")
// reads as 0 in the lower bound and as 9 in the upper one, so an untouched
// From box lies below every code and a partial To box covers its prefix.
// The report files read their code parameters alike.
QString lowerCodeBound(const QString& typed);
QString upperCodeBound(const QString& typed);

// The upper code of a range from a partly typed lower one: its digits, in
// the order they stand, followed by nines and laid into `mask`. A stripped
// text longer than the mask's digits comes back stripped, without nines.
QString paddedUpperCode(const QString& code, const core::CodeMask& mask);

}  // namespace widgets
