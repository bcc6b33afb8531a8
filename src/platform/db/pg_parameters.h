#pragma once

#include "platform/db/value.h"

#include <QByteArray>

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
    std::vector<QByteArray> texts_;
    std::vector<const char*> pointers_;
    std::vector<int> lengths_;
    std::vector<int> formats_;
};

}  // namespace db
