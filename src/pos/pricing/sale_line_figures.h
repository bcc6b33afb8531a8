#pragma once

namespace pos {

struct SaleLine;

// The line's figures within what the columns hold and a rate not below
// zero: throws core::Error naming the field. Sales and orders alike.
void refuseBadLineFigures(const SaleLine& line);

}  // namespace pos
