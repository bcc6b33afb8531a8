/*
 * Fills a GLAMF row from code and name, keeping the code so that segmentsOfCode() can cut the
 * segments from it.
 */
#include "support/builders/account.h"

namespace testsupport {

Account::Account(const QString& accountId, const QString& name)
    : RowBuilder(TableRow(QStringLiteral("GLAMF"), {{"AccountID", accountId}, {"AccountName", name}})),
      accountId_(accountId)
{
}

// 02-001-0001 gives 02 and 02-001; a code shorter than a cut is taken whole.
Account& Account::segmentsOfCode() { return set("Segment1", accountId_.left(2)).set("Segment2", accountId_.left(6)); }

Account& Account::subLedger(bool kept) { return set("SubLedger", kept ? 1 : 0); }
Account& Account::slType(int type) { return set("SLType", type); }

Account& Account::locOnly(bool only) { return set("LocOnly", only ? 1 : 0); }

}  // namespace testsupport
