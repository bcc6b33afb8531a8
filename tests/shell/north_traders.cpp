/*
 * Builds the company row with the options builder; ShellDatabaseTest logs in to the same "C1", and
 * setup captions show the segment names.
 */
#include "north_traders.h"

#include "support/builders/company_options.h"

#include <QDate>

namespace shell_test {

void insertNorthTraders(db::Connection& company)
{
    testsupport::CompanyOptions::blank("C1")
        .companyName("North Traders")
        .segmentNames("Region", "Branch")
        .dbId(7)
        .fiscalYear(QDate(2026, 1, 1), QDate(2026, 12, 31))
        .saveOnCommit(1)
        .insert(company);
}

}  // namespace shell_test
