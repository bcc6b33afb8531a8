/*
 * Supplies the SQL fragments and text folding that differ on SQLite, for code that builds
 * statements through Dialect.
 */
#pragma once

#include "platform/db/dialect.h"

namespace db {

class SqliteDialect : public Dialect {
public:
    Backend backend() const override { return Backend::SQLite; }
    QString identityColumn() const override;
    QString caseInsensitiveText() const override;
    // Must fold just what NOCASE folds, A to Z: "ÄB" becomes "Äb".
    QString comparedForm(const QString& text) const override;
    QString currentDate() const override;
    QString currentTimestamp() const override;
    // Positive when `to` is later: January 1 to January 31 gives -(-30) = 30.
    QString daysBetween(const QString& from, const QString& to) const override;
    QString yearOf(const QString& date) const override;
    QString monthOf(const QString& date) const override;
    QString loginName() const override;
    QString hostName() const override;
};

}  // namespace db
