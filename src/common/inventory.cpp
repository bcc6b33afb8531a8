/*
 * Reads the inventory settings row into members and answers date, location name and location right
 * queries over the same connection. The load runs as nested steps: an outer one covers the
 * connection and the query, and inner ones cover single columns, so one bad column does not stop
 * the rest. The load and the date query both write the stored server date, which is the fallback
 * when the server cannot be asked. The lookups by location keep nothing and turn a core::Error
 * into an empty or negative answer.
 */
#include "common/inventory.h"

#include "common/connection_access.h"
#include "common/option_load.h"
#include "common/option_row.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"

#include <optional>

namespace common {

namespace {

// A stored code that names none of the enumeration's members is a failed
// step, not a silent fallback to the first member.
template <class Enum>
Enum codeOf(std::int64_t code, int highest, const QString& column)
{
    // The caller passes the highest member's number, so it must be raised together with the
    // enumeration. With 2 for the costing method, code 2 gives MOVING_AVERAGE, while 3 or -1
    // throws and the member keeps its value.
    if (code < 0 || code > highest)
        throw core::Error(QStringLiteral("ICSETUP.%1 holds %2, which is not a valid choice").arg(column).arg(code));
    return static_cast<Enum>(code);
}

}  // namespace

void Inventory::storeOptions()
{
    std::optional<core::Error> firstFailure;
    OptionLoad load([&](const core::Error& error) {
        // Later failures are dropped: if Segment1 and CostingMethod both hold null, the message
        // names Segment1 alone.
        if (!firstFailure)
            firstFailure = error;
    });
    // Catches what fails before the columns are reached, such as a connection that was not set;
    // none of the inner steps then run.
    load.step([&] {
        db::Connection& connection = openedConnection(connection_);
        // The server's date travels in the same row as the options, under the alias C_Date that
        // the last step reads.
        db::Query query(connection, QStringLiteral("SELECT ic.*, %1 AS C_Date FROM ICSETUP ic")
                                        .arg(connection.dialect().currentDate()));
        query.exec();
        if (!query.next())
            return;
        // Set before the columns are read, so it stays true even when some of them fail. It tells
        // that the row exists, not that each member was loaded.
        hasOptions_ = true;
        const OptionRow row(query, QStringLiteral("ICSETUP"));
        // Each call is a step of its own, and a null column throws inside it before the member is
        // assigned.
        const auto text = [&](QString& member, const char* column, bool trim) {
            load.step([&] {
                const QString value = row.text(QString::fromLatin1(column));
                member = trim ? value.trimmed() : value;
            });
        };
        text(segment1_, "Segment1", true);
        text(segment2_, "Segment2", true);
        text(segment3_, "Segment3", true);
        load.step([&] { allowNegative_ = row.integer(QStringLiteral("AllowNegative")) != 0; });
        load.step([&] { errSrNo_ = std::int16_t(row.integer(QStringLiteral("ErrSrNo"))); });
        load.step([&] {
            costingMethod_ = codeOf<QvCost_Method>(row.integer(QStringLiteral("CostingMethod")), 2,
                                                QStringLiteral("CostingMethod"));
        });
        load.step([&] {
            linkOnSegment_ = codeOf<QvSegmentLinkOn>(row.integer(QStringLiteral("AccLinkOn")), 2,
                                                   QStringLiteral("AccLinkOn"));
        });
        text(bookIdReceipt_, "PrBookID", false);
        text(bookIdReturn_, "RtBookID", false);
        text(bookIdConsumption_, "CnsBookID", false);
        text(bookIdTransfer_, "TrBookID", false);
        text(bookIdSale_, "SlBookID", false);
        text(bookIdProduction_, "PrdBookID", false);
        text(bookIdPaymentReceipts_, "PyRecBookID", false);
        text(bookIdPosAdjustments_, "AdjBookID", false);
        text(bookIdAssembly_, "AsmBookID", false);
        load.step([&] { allowLocId_ = std::int16_t(row.integer(QStringLiteral("AllowLocID"))); });
        load.step([&] { currentLocId_ = std::int32_t(row.integer(QStringLiteral("CurrentLocID"))); });
        load.step([&] { currentDateOnly_ = std::int16_t(row.integer(QStringLiteral("CDateOnly"))); });
        load.step([&] { salesLinkOn_ = std::int16_t(row.integer(QStringLiteral("SalesLinkOn"))); });
        text(optional5_, "opt5", false);
        text(optional4_, "opt4", false);
        load.step([&] { serverDate_ = row.date(QStringLiteral("C_Date")); });
    });
    // Shown only after all the steps have run, so the message does not interrupt the load.
    if (firstFailure)
        platform::Prompts::message(core::errorMessage(*firstFailure, QStringLiteral("StoreOptions"),
                                                      core::ObjectKind::ClassModule, QStringLiteral("Inventory")),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
}

QDate Inventory::currentDate()
{
    try {
        db::Connection& connection = openedConnection(connection_);
        db::Query query(connection, QStringLiteral("SELECT %1 AS C_Date").arg(connection.dialect().currentDate()));
        query.exec();
        // An empty or null result also keeps the earlier date, which is zeroDate() until a first
        // read succeeds.
        if (query.next() && !query.isNull(QStringLiteral("C_Date")))
            serverDate_ = query.date(QStringLiteral("C_Date"));
    } catch (const core::Error&) {
        // The server cannot be asked: the date read last stands.
    }
    return serverDate_;
}

QString Inventory::getLocName(std::int32_t locId) const
{
    try {
        db::Query query(openedConnection(connection_), QStringLiteral("SELECT LocName FROM ICLOC WHERE LocID = ?"));
        query.exec({locId});
        // A location without a row gives the same empty text as a failed query.
        return query.next() ? query.text(QStringLiteral("LocName")) : QString();
    } catch (const core::Error&) {
        return {};
    }
}

bool Inventory::getLocRights(const QString& user, std::int32_t locId, std::int16_t locType) const
{
    if (user == u"ADMIN" || user == u"KESTRIX")
        return true;
    try {
        db::Query query(openedConnection(connection_),
                        QStringLiteral("SELECT 1 FROM UserLocs WHERE UserID = ? AND LocID = ? AND LocType = ?"));
        query.exec({user, locId, int(locType)});
        // The row's existence is the right itself; no column of it is read.
        return query.next();
    } catch (const core::Error&) {
        return false;
    }
}

}  // namespace common
