#include "tools/remitta/cheque_store.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "core/strict_whole_number.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace remitta {

namespace {

const QString emptyAccount = QStringLiteral("__-___-____");

const QString listingSelect = QStringLiteral(
    "SELECT r.ChequeNo, r.DocDate, r.ChequeAmount, r.Bank, r.LocID, r.TypeID, r.CustID, r.UserID, r.ChequeDate,"
    " r.Status, r.Remarks, r.depositdate, d.SubAccName,"
    " CASE r.Status WHEN 0 THEN 'Collected' WHEN 1 THEN 'Deposited' WHEN 2 THEN 'Cleared'"
    " WHEN 3 THEN 'Returned' WHEN 4 THEN 'Cancelled' WHEN 5 THEN 'Holded' ELSE '' END AS ChequeStatus"
    " FROM Remitta r LEFT JOIN DEBTORS d ON d.LocID = r.LocID AND d.TypeID = r.TypeID AND d.SubAccID = r.CustID");

const QStringList listingColumns{
    QStringLiteral("ChequeNo"), QStringLiteral("DocDate"),    QStringLiteral("ChequeAmount"),
    QStringLiteral("Bank"),     QStringLiteral("LocID"),      QStringLiteral("TypeID"),
    QStringLiteral("CustID"),   QStringLiteral("UserID"),     QStringLiteral("ChequeDate"),
    QStringLiteral("Status"),   QStringLiteral("Remarks"),    QStringLiteral("depositdate"),
    QStringLiteral("SubAccName"), QStringLiteral("ChequeStatus")};

// A whole number typed in a box, or core::Error naming the field.
std::int64_t wholeField(const QString& text, const QString& field)
{
    try {
        return core::strictWholeNumber(text);
    } catch (const core::Error&) {
        throw core::Error(QStringLiteral("The %1 \"%2\" is not a whole number.").arg(field, text));
    }
}

}  // namespace

QStringList chequeStatusNames()
{
    return {QStringLiteral("Collected"), QStringLiteral("Deposited"), QStringLiteral("Cleared"),
            QStringLiteral("Returned"),  QStringLiteral("Cancelled"), QStringLiteral("Holded")};
}

ChequeStore::ChequeStore(db::Connection& company) : company_(company) {}

std::vector<TransactionType> ChequeStore::transactionTypes()
{
    std::vector<TransactionType> types;
    db::Query query(company_, QStringLiteral("SELECT TypeID, Descp FROM ICTRTYP"));
    query.exec();
    while (query.next())
        types.push_back({query.text(QStringLiteral("TypeID")), query.text(QStringLiteral("Descp"))});
    return types;
}

std::optional<CollectionType> ChequeStore::collectionType(std::int64_t locationId, const QString& typeId)
{
    db::Query query(company_, QStringLiteral("SELECT c.AccountID, c.HireSale, a.SubLedger FROM PSCOLL c"
                                             " LEFT JOIN GLAMF a ON a.AccountID = c.AccountID"
                                             " WHERE c.LocID = ? AND c.TypeID = ?"));
    query.exec({locationId, typeId});
    if (!query.next())
        return std::nullopt;
    CollectionType type;
    type.accountId = query.text(QStringLiteral("AccountID"));
    type.hireSale = query.flag(QStringLiteral("HireSale"));
    const bool noAccount = type.accountId.trimmed().isEmpty() || type.accountId == emptyAccount;
    type.takesCustomers = !noAccount && query.flag(QStringLiteral("SubLedger"));
    query.readToEnd();
    return type;
}

std::optional<QString> ChequeStore::customerName(const QString& accountId, std::int64_t customerId)
{
    db::Query query(company_, QStringLiteral("SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?"));
    query.exec({accountId, customerId});
    if (!query.next())
        return std::nullopt;
    QString name = query.text(QStringLiteral("SubAccName"));
    query.readToEnd();
    return name;
}

std::optional<core::Decimal> ChequeStore::lastInstalment(const QString& typeId, std::int64_t locationId,
                                                         std::int64_t customerId)
{
    db::Query query(company_, QStringLiteral("SELECT d.InsAmt FROM PSINSTLH h"
                                             " JOIN PSINSTLD d ON d.LocID = h.LocID AND d.DocID = h.DocNo"
                                             " WHERE h.TypeID = ? AND h.LocID = ? AND h.CustID = ?"
                                             " ORDER BY h.DocNo DESC, d.InsNo"));
    query.exec({typeId, locationId, customerId});
    if (!query.next())
        return std::nullopt;
    const core::Decimal amount = query.decimal(QStringLiteral("InsAmt"));
    query.readToEnd();
    return amount;
}

QString ChequeStore::inputRefusal(const ChequeEntry& entry, const std::vector<ChequeRow>& rows)
{
    if (entry.bank.isEmpty() || entry.customerId.isEmpty() || rows.empty() || entry.typeId.isEmpty())
        return QStringLiteral("Invalid input");
    return {};
}

void ChequeStore::checkCustomer(const ChequeEntry& entry, std::int64_t locationId, std::int64_t customerId)
{
    const auto type = collectionType(locationId, entry.typeId);
    if (!type)
        throw core::Error(QStringLiteral("Transaction type must exist in collection types setup for [%1] location.")
                              .arg(locationId));
    if (!type->takesCustomers) {
        if (customerId != 0)
            throw core::Error(QStringLiteral("Customer code not found."));
        return;
    }
    if (!customerName(type->accountId, customerId))
        throw core::Error(QStringLiteral("Customer code not found."));
}

void ChequeStore::saveSeries(const ChequeEntry& entry, const std::vector<ChequeRow>& rows, const QLocale& locale)
{
    if (const QString refusal = inputRefusal(entry, rows); !refusal.isEmpty())
        throw core::Error(refusal);
    const std::int64_t locationId = wholeField(entry.locationId, QStringLiteral("Location ID"));
    const std::int64_t customerId = wholeField(entry.customerId, QStringLiteral("Customer ID"));
    checkCustomer(entry, locationId, customerId);
    db::Transaction transaction(company_);
    for (const ChequeRow& row : rows) {
        const QDate due = chequeDateOf(row.chequeDate, locale);
        if (!due.isValid())
            throw core::Error(QStringLiteral("The cheque date \"%1\" is no date.").arg(row.chequeDate));
        const auto amount = core::Decimal::parse(row.amount.trimmed());
        if (!amount)
            throw core::Error(QStringLiteral("The cheque amount \"%1\" is not a number.").arg(row.amount));
        db::executePrepared(company_,
                            QStringLiteral("INSERT INTO Remitta (DocDate, ChequeNo, ChequeAmount, Bank, LocID, TypeID,"
                                           " CustID, UserID, ChequeDate, Status, Remarks)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '')"),
                            {entry.docDate, wholeField(row.chequeNo, QStringLiteral("cheque number")), *amount,
                             entry.bank, locationId, entry.typeId, customerId, entry.userId, due});
    }
    transaction.commit();
}

ChequeListing ChequeStore::listing(const QString& condition, const std::vector<db::Value>& values)
{
    ChequeListing result;
    result.columns = listingColumns;
    db::Query query(company_, listingSelect + condition);
    query.exec(values);
    while (query.next()) {
        std::vector<QVariant> row;
        for (const QString& column : listingColumns)
            row.push_back(query.value(column));
        result.rows.push_back(std::move(row));
    }
    return result;
}

ChequeListing ChequeStore::chequesNumbered(std::int64_t chequeNo)
{
    return listing(QStringLiteral(" WHERE r.ChequeNo = ?"), {chequeNo});
}

ChequeListing ChequeStore::pendingCheques(const QDate& today)
{
    return listing(QStringLiteral(" WHERE r.Status IN (0, 1, 5, 3) AND r.ChequeDate <= ?"
                                  " ORDER BY r.Status, CASE WHEN r.depositdate IS NULL THEN 0 ELSE 1 END, r.depositdate"),
                   {today});
}

}  // namespace remitta
