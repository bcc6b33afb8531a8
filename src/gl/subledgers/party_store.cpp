/*
 * Keeps the GLAMFSL rows, each keyed by AccountID and SubAccID together. Reading goes through the
 * shared sub-ledger reader and then forces the class and ledger type into the values a screen can
 * show. Writing builds one list of non-key columns that serves both the update and the insert, so
 * the key is supplied separately in each case. Saving and removing each run in a transaction that
 * is committed as their last database step.
 */
#include "gl/subledgers/party_store.h"

#include "core/leading_number.h"
#include "database/document_number.h"
#include "database/row_stamps.h"
#include "database/subledger_account.h"
#include "database/usage_check.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace gl {

namespace {

// Each entry gives a table, a condition, its bound values and the words for what was found there.
// HLV is compared as text while the SubAccID columns take a number, so party 12 is sought as "12"
// in GLAMFSL and as 12 elsewhere.
std::vector<database::Reference> partyReferences(const QString& accountId, std::int64_t id)
{
    const db::Value number = static_cast<long long>(id);
    return {
        {"GLTRD", "AccountID = ? AND SubAccID = ?", {accountId, number}, "voucher lines"},
        {"GLCONFIG", "AccountID = ? AND SubAccID = ?", {accountId, number}, "book configurations"},
        {"GLAMFSL", "AccountID = ? AND HLV = ?", {accountId, QString::number(id)}, "lower-level parties"},
        {"ICRECH", "AccountID = ? AND SubAccID = ?", {accountId, number}, "receipts"},
        {"ICRETH", "AccountID = ? AND SubAccID = ?", {accountId, number}, "returns to vendors"},
        {"POH", "AccountID = ? AND SubAccID = ?", {accountId, number}, "purchase orders"},
    };
}

// The key columns are left out on purpose: save passes them as the condition of the update, or
// puts them in front for the insert. A party without a credit writes null, which stays distinct
// from a credit of zero.
db::Fields partyFields(db::Connection& connection, const Party& party)
{
    return database::stamped(connection,
                             {{"SubAccName", party.name},
            {"Address1", party.address1},
            {"Address2", party.address2},
            {"City", party.city},
            {"Phone", party.phone},
            {"Contact", party.contact},
            {"RegNo", party.regNo},
            {"ClassID", party.classId},
            {"OldSL", party.oldSL},
            {"Credit", party.credit ? db::Value(*party.credit) : db::Value()},
            {"NTN", party.ntn},
            {"NIC", party.nic},
            {"LedgerType", party.ledgerType.value_or(0)},
            {"HLV", party.higherLevel}});
}

}  // namespace

// The position in this list is the number stored in LedgerType: 1 is "Receivables". Reordering the
// names would change the meaning of saved rows, and load takes its upper limit from the list's
// size.
const QStringList& PartyStore::ledgerTypeNames()
{
    static const QStringList names{"Both", "Receivables", "Payables"};
    return names;
}

std::optional<QString> PartyStore::controlAccountName(const QString& accountId) const
{
    db::Query query(connection_,
                    "SELECT AccountName FROM GLAMF WHERE AccountID = ? AND SubLedger = 1 AND LocOnly = 0");
    query.exec({accountId});
    if (!query.next())
        return std::nullopt;
    return query.text("AccountName");
}

// MAX over no rows gives null, which starts the account at 1; a highest id of 41 gives 42. Nothing
// is reserved here, so save still has to cope with the id being taken.
std::int64_t PartyStore::nextId(const QString& accountId) const
{
    const QVariant highest = db::scalar(connection_, "SELECT MAX(SubAccID) FROM GLAMFSL WHERE AccountID = ?",
                                        {accountId});
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

std::optional<Party> PartyStore::load(const QString& accountId, std::int64_t id) const
{
    const auto row = database::readSubLedgerAccount(connection_, accountId, id);
    if (!row)
        return std::nullopt;
    Party party;
    static_cast<database::SubLedgerAccount&>(party) = *row;
    const QString& classId = row->classId;
    // One capital letter from A to Z is kept; an empty class, "b" or "AB" all become "A".
    if (!(classId.size() == 1 && classId.at(0) >= 'A' && classId.at(0) <= 'Z'))
        party.classId = QStringLiteral("A");
    const int type = row->ledgerType.value_or(0);
    // With three names, 0 to 2 pass and a stored 3 or -1 falls back to 0.
    party.ledgerType = type >= 0 && type < ledgerTypeNames().size() ? type : 0;
    return party;
}

QString PartyStore::higherLevelName(const QString& accountId, const QString& higherLevel) const
{
    const std::int64_t id = core::leadingNumber(higherLevel);
    // An id of 0 stands for no higher level, so no query is made for it.
    if (id == 0 || accountId.isEmpty())
        return {};
    const std::optional<Party> party = load(accountId, id);
    return party ? party->name : QString();
}

std::int64_t PartyStore::save(const Party& party, bool shown)
{
    db::Transaction transaction(connection_);
    const db::Fields fields = partyFields(connection_, party);
    const db::Fields key{{"AccountID", party.accountId}, {"SubAccID", static_cast<long long>(party.id)}};
    db::RowWriter writer(connection_, "GLAMFSL");
    // An update that touches no row, as when the shown party has since been deleted, falls through
    // to the insert below.
    if (shown && writer.update(fields, key) > 0) {
        transaction.commit();
        return party.id;
    }
    // The id is a parameter because the numbering helper decides which one is used; it need not be
    // party.id, so callers must go on with the returned id.
    const auto insertAs = [&](std::int64_t id) {
        db::Fields added{{"AccountID", party.accountId}, {"SubAccID", static_cast<long long>(id)}};
        added.insert(added.end(), fields.begin(), fields.end());
        writer.insert(added);
    };
    const std::int64_t id = database::insertWithTypedNumber(
        connection_, {"GLAMFSL", "SubAccID", {{"AccountID", party.accountId}}}, insertAs, party.id);
    transaction.commit();
    return id;
}

void PartyStore::remove(const QString& accountId, std::int64_t id)
{
    db::Transaction transaction(connection_);
    // Nothing is tested after this call, so it has to leave by an exception when a reference
    // exists. It shares the transaction with the delete that depends on its answer.
    database::refuseWhenInUse(connection_, QString("The sub ledger %1 of %2").arg(id).arg(accountId), partyReferences(accountId, id));
    db::execute(connection_, "DELETE FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?",
                {accountId, static_cast<long long>(id)});
    transaction.commit();
}

}  // namespace gl
