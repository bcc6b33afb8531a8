#pragma once

#include "platform/db/value.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <vector>

namespace db {

// Values as libpq binds them: text as Qt's driver would write it, bytes as
// binary, NULL as a null pointer.
class PgParameters {
public:
    explicit PgParameters(const std::vector<Value>& values);

    int count() const { return int(texts_.size()); }
    const char* const* values() const { return pointers_.data(); }
    const int* lengths() const { return lengths_.data(); }
    const int* formats() const { return formats_.data(); }

private:
    // Most statements bind a few values: those need no room of their own.
    static constexpr qsizetype kKept = 8;
    QVarLengthArray<QByteArray, kKept> texts_;
    QVarLengthArray<const char*, kKept> pointers_;
    QVarLengthArray<int, kKept> lengths_;
    QVarLengthArray<int, kKept> formats_;
};

}  // namespace db
