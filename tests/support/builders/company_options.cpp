/*
 * Prepares a GLSetup row from one of two starts, the filled row of the default constructor or the
 * nearly empty one of blank(). The setters return the same object, so calls chain and a test names
 * only what differs from its start.
 */
#include "support/builders/company_options.h"

#include <utility>

namespace testsupport {

// Columns without a default text, such as Address1 and ClosingAcc, hold empty text here and not
// NULL; code that treats the two differently needs blank() for the NULL case.
CompanyOptions::CompanyOptions()
    : RowBuilder(TableRow(QStringLiteral("GLSetup"),
                          {{"CompanyID", "C01"},
                           {"CompanyName", "Kestrel"},
                           {"Address1", ""},
                           {"Address2", ""},
                           {"Phone", ""},
                           {"Fax", ""},
                           {"Sign1", ""},
                           {"Sign2", ""},
                           {"Sign3", ""},
                           {"Sign4", ""},
                           {"Sign5", ""},
                           {"Sign6", ""},
                           {"ClosingAcc", ""},
                           {"FiscalStartDate", QDate(2026, 1, 1)},
                           {"FiscalEndDate", QDate(2026, 12, 31)},
                           {"Seg1Name", "Main"},
                           {"Seg2Name", "Control"},
                           {"SaveOnCommit", 1},
                           {"DbID", 1}}))
{
}

// Uses the constructor inherited from RowBuilder, which bypasses the defaults above.
CompanyOptions CompanyOptions::blank(const QString& companyId)
{
    return CompanyOptions(TableRow(QStringLiteral("GLSetup"), {{"CompanyID", companyId}}));
}

CompanyOptions& CompanyOptions::companyId(const QString& id) { return set("CompanyID", id); }
CompanyOptions& CompanyOptions::companyName(const QString& name) { return set("CompanyName", name); }

CompanyOptions& CompanyOptions::address(const QString& line1, const QString& line2)
{
    return set("Address1", line1).set("Address2", line2);
}

CompanyOptions& CompanyOptions::phone(const QString& phone) { return set("Phone", phone); }
CompanyOptions& CompanyOptions::fax(const QString& fax) { return set("Fax", fax); }

// The number becomes part of the column name, so 3 writes Sign3; it must lie between 1 and 6.
CompanyOptions& CompanyOptions::sign(int number, const QString& text)
{
    return set(QStringLiteral("Sign%1").arg(number), text);
}

CompanyOptions& CompanyOptions::signs(const QStringList& texts)
{
    // The list counts from 0 and the columns from 1: two texts fill Sign1 and Sign2, and the other
    // signatures keep their values. An empty list changes nothing.
    for (int n = 0; n < texts.size(); ++n)
        sign(n + 1, texts[n]);
    return *this;
}

CompanyOptions& CompanyOptions::closingAccount(const QString& accountId) { return set("ClosingAcc", accountId); }

CompanyOptions& CompanyOptions::fiscalYear(const QDate& start, const QDate& end)
{
    return set("FiscalStartDate", start).set("FiscalEndDate", end);
}

CompanyOptions& CompanyOptions::segmentNames(const QString& segment1, const QString& segment2)
{
    return set("Seg1Name", segment1).set("Seg2Name", segment2);
}

CompanyOptions& CompanyOptions::saveOnCommit(int save) { return set("SaveOnCommit", save); }
// Takes a db::Value where saveOnCommit() takes an int, so the caller is not limited to a number.
CompanyOptions& CompanyOptions::dbId(db::Value id) { return set("DbID", std::move(id)); }

}  // namespace testsupport
