/*
 * Loads the point-of-sale settings row into members, one guarded step for each column. Unlike a
 * load that keeps only its first failure, every failing step here shows its own message at once.
 */
#include "common/pos.h"

#include "common/connection_access.h"
#include "common/option_load.h"
#include "common/option_row.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"

namespace common {

void POS::storeOptions()
{
    OptionLoad load([](const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("QvCOM"), platform::MessageIcon::Critical);
    });
    // The next step opens the connection again, so one that was never set is reported by both.
    load.step([&] { openedConnection(connection_); });
    load.step([&] {
        db::Query query(openedConnection(connection_), QStringLiteral("SELECT * FROM PSOPT"));
        query.exec();
        // A table without a row ends the load silently, with the members unchanged.
        if (!query.next())
            return;
        const OptionRow row(query, QStringLiteral("PSOPT"));
        load.step([&] { holidays_ = row.text(QStringLiteral("Holidays")).trimmed(); });
        load.step([&] { salesTaxIncluded_ = row.integer(QStringLiteral("STaxIncl")) != 0; });
        load.step([&] { printInvoiceCopies_ = std::int16_t(row.integer(QStringLiteral("InvCopies"))); });
        load.step([&] { printPaymentSlipCopies_ = std::int16_t(row.integer(QStringLiteral("PaymCopies"))); });
    });
}

}  // namespace common
