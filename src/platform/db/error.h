#pragma once

#include "core/error.h"

namespace db {

// A statement or connection failure with the back end's own code.
class DatabaseError : public core::Error {
public:
    enum class Kind { Connection, UniqueViolation, Busy, Timeout, Other };

    DatabaseError(Kind kind, const QString& description, const QString& nativeCode = {});

    Kind kind() const { return kind_; }
    bool isUniqueViolation() const { return kind_ == Kind::UniqueViolation; }
    const QString& nativeCode() const { return nativeCode_; }

private:
    Kind kind_;
    QString nativeCode_;
};

}  // namespace db
