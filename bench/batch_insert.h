#pragma once

#include "platform/db/batch_insert.h"

namespace bench {

// The fixtures' rows, many to a statement; what is left is written when
// the writer goes out of scope.
class BatchInsert : public db::BatchInsert {
public:
    using db::BatchInsert::BatchInsert;
    ~BatchInsert() { flush(); }
};

}  // namespace bench
