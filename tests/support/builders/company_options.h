#pragma once

#include "support/builders/table_row.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace testsupport {

// The company row (GLSetup). By default as the company creation tool writes
// it: a name, empty addresses and signatures, the fiscal year 2026, both
// account segments named, saves on commit, database id 1. blank() holds the
// company id alone, every other column NULL.
class CompanyOptions : public RowBuilder<CompanyOptions> {
public:
    CompanyOptions();
    static CompanyOptions blank(const QString& companyId = QStringLiteral("C01"));

    CompanyOptions& companyId(const QString& id);
    CompanyOptions& companyName(const QString& name);
    CompanyOptions& address(const QString& line1, const QString& line2);
    CompanyOptions& phone(const QString& phone);
    CompanyOptions& fax(const QString& fax);
    // Signature 1 to 6; signs() gives them from the first on.
    CompanyOptions& sign(int number, const QString& text);
    CompanyOptions& signs(const QStringList& texts);
    CompanyOptions& closingAccount(const QString& accountId);
    CompanyOptions& fiscalYear(const QDate& start, const QDate& end);
    CompanyOptions& segmentNames(const QString& segment1, const QString& segment2);
    CompanyOptions& saveOnCommit(int save);
    CompanyOptions& dbId(db::Value id);

private:
    using RowBuilder::RowBuilder;
};

}  // namespace testsupport
