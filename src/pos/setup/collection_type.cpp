/*
 * Holds the list of account columns and the rules on which accounts a collection type must have,
 * given its hire-sale mark and its transaction type's nature; the first rule broken supplies the
 * message.
 */
#include "pos/setup/collection_type.h"

namespace pos {

const QStringList& collectionAccountColumns()
{
    static const QStringList columns{
        "SalesACC",  "SalesRetACC", "COGSACC",     "AccountID",   "AccountIDR", "SurAccountID", "CollAccountID",
        "ChAccountID", "UnEarnedAcc", "DiscAcc",   "RentalAcc",   "WriteOffAcc", "CommDistr",   "CommMarket",
        "commTrade", "commSpecial", "commBonus",   "fed",         "PromoAcc"};
    return columns;
}

QString collectionTypeRefusal(const CollectionType& type, int nature)
{
    const QString control = type.controlAccount();
    const QString debtor = type.hireDebtorAccount();
    if (type.hireSale && (control.isEmpty() || debtor.isEmpty()))
        return "Account code can't be blank.";
    if (nature == int(TypeNature::SalesCommission) && type.account("CommDistr").isEmpty())
        return "Transaction type nature is Sales Commission, so Account Code must not be Blank";
    if (nature == int(TypeNature::WholeSale) && control.isEmpty())
        return "Transaction type nature is Whole Sale, so Account Code must not be Blank";
    // An empty control account has already been refused for this nature, so two blank accounts
    // can't be reported here as being the same.
    if (nature == int(TypeNature::WholeSale) && debtor == control)
        return "Account Code and Rent Account must not be the same.";
    return {};
}

}  // namespace pos
