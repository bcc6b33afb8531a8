/*
 * Reads and writes one customer's rows in GLAMFSL and PSCUS. The helpers at the top build field
 * lists, which are joined with a key or passed beside it to a RowWriter; the load methods reverse
 * that mapping. The hire flag of CustomerType decides how far add and update go: a plain type gets
 * a control account row, a hire-sale type also a hire debtor row and a PSCUS record under the same
 * number. add, update and remove open a transaction first and commit at the end, so a throw in
 * between skips the commit.
 */
#include "pos/setup/customer_store.h"

#include "core/error.h"
#include "database/row_stamps.h"
#include "database/subledger_account.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "pos/setup/collection_type.h"
#include "pos/setup/setup_references.h"

namespace pos {

namespace {

// The columns of the control account row; the hire debtor row takes the
// first ones only.
db::Fields accountFields(const CustomerAccount& account, bool controlRow)
{
    db::Fields fields{{"SubAccName", account.name}, {"Address1", account.address1},
                      {"Address2", account.address2}, {"City", account.city},
                      {"Phone", account.phone},        {"Contact", account.contact},
                      {"RegNo", account.regNo},        {"ClassID", account.classId},
                      {"OldSL", account.oldSL}};
    if (controlRow) {
        fields.emplace_back("Credit", account.credit);
        fields.emplace_back("NTN", account.ntn);
        fields.emplace_back("NIC", account.nic);
        fields.emplace_back("LedgerType", account.ledgerType);
        fields.emplace_back("HLV", account.higherLevel);
    }
    return fields;
}

// Column names without suffix, in the order in which addPersonFields lists its texts. The two
// lists are matched by index, so a column inserted here needs its text at the same place there.
// MonInc is missing because it is a decimal and is handled apart.
const QStringList& personColumns()
{
    static const QStringList columns{"Name",       "FName",      "ResAddress", "PerAddress", "OffAddress",
                                     "Phone",      "NIC",        "Occupation", "Designation"};
    return columns;
}

void addPersonFields(db::Fields& fields, const Person& person, const QString& suffix)
{
    const QString texts[] = {person.name,          person.fatherName, person.residentialAddress,
                             person.permanentAddress, person.officeAddress, person.phone,
                             person.nic,           person.occupation, person.designation};
    // The buyer has the empty suffix and starts at index 1, which skips Name: his name is kept as
    // SubAccName on the account rows. A guarantor starts at 0, so suffix "2" writes Name2 to
    // Designation2.
    for (qsizetype i = suffix.isEmpty() ? 1 : 0; i < personColumns().size(); ++i)
        fields.emplace_back(personColumns().at(i) + suffix, texts[i]);
    fields.emplace_back("MonInc" + suffix, person.monthlyIncome);
}

Person readPerson(const db::Query& query, const QString& suffix)
{
    Person person;
    // Mirrors addPersonFields: no buyer's name is written to PSCUS, so his name stays empty after
    // a load and has to come from the account.
    if (!suffix.isEmpty())
        person.name = query.text("Name" + suffix);
    person.fatherName = query.text("FName" + suffix);
    person.residentialAddress = query.text("ResAddress" + suffix);
    person.permanentAddress = query.text("PerAddress" + suffix);
    person.officeAddress = query.text("OffAddress" + suffix);
    person.phone = query.text("Phone" + suffix);
    person.nic = query.text("NIC" + suffix);
    person.occupation = query.text("Occupation" + suffix);
    person.designation = query.text("Designation" + suffix);
    person.monthlyIncome = query.decimal("MonInc" + suffix);
    return person;
}

db::Fields accountKey(const QString& accountId, std::int64_t id)
{
    return {{"AccountID", accountId}, {"SubAccID", static_cast<long long>(id)}};
}

// Puts the key columns in front of the fields for an insert; update and upsert take the key apart.
db::Fields joined(db::Fields key, const db::Fields& fields)
{
    key.insert(key.end(), fields.begin(), fields.end());
    return key;
}

}  // namespace

// A type without hire sale gets an empty hire debtor account, so add, update and remove test
// hireSale before they write or delete under it.
CustomerType CustomerType::of(const CollectionType& type)
{
    return {{type.controlAccount(), type.hireSale ? type.hireDebtorAccount() : QString()}, type.hireSale};
}

// A number to show: add does not take it over but has insertWithNextCustomerId settle the id when
// the rows are written.
std::int64_t CustomerStore::nextId(const CustomerType& type) const
{
    return database::nextCustomerId(connection_, type.accounts);
}

std::optional<CustomerAccount> CustomerStore::loadAccount(const QString& controlAccount, std::int64_t id) const
{
    const auto row = database::readSubLedgerAccount(connection_, controlAccount, id);
    if (!row)
        return std::nullopt;
    CustomerAccount account;
    // Copies the shared base part in one go; the two optional columns then become plain values, a
    // missing credit zero and a missing ledger type -1.
    static_cast<database::SubLedgerDetails&>(account) = *row;
    account.credit = row->credit.value_or(core::Decimal());
    account.ledgerType = row->ledgerType.value_or(-1);
    return account;
}

// Empty when there is no PSCUS row, as for a customer of a type without hire sale, for whom add
// writes none.
std::optional<PersonalRecord> CustomerStore::loadPersonal(std::int64_t locId, const QString& typeId,
                                                          std::int64_t id) const
{
    db::Query query(connection_, "SELECT * FROM PSCUS WHERE LocID = ? AND TypeID = ? AND CustID = ?");
    query.exec({static_cast<long long>(locId), typeId, static_cast<long long>(id)});
    if (!query.next())
        return std::nullopt;
    return PersonalRecord{readPerson(query, {}), readPerson(query, "1"), readPerson(query, "2"),
                          query.integer("AreaID")};
}

// Works inside the caller's transaction and leaves the commit to it. An edited customer is
// upserted because his record may be missing.
void CustomerStore::writePersonal(const Customer& customer, bool added)
{
    db::Fields fields;
    addPersonFields(fields, customer.personal.buyer, {});
    addPersonFields(fields, customer.personal.guarantor1, "1");
    addPersonFields(fields, customer.personal.guarantor2, "2");
    fields.emplace_back("AreaID", static_cast<long long>(customer.personal.areaId));
    fields = database::stamped(connection_, fields);
    const db::Fields key{{"LocID", static_cast<long long>(customer.locId)},
                         {"TypeID", customer.typeId},
                         {"CustID", static_cast<long long>(customer.id)}};
    db::RowWriter writer(connection_, "PSCUS");
    if (added)
        writer.insert(joined(key, fields));
    else
        writer.upsert(fields, key);
}

std::int64_t CustomerStore::add(const CustomerType& type, const Customer& customer)
{
    db::Transaction transaction(connection_);
    const db::Fields control = database::stamped(connection_, accountFields(customer.account, true));
    const db::Fields debtor = database::stamped(connection_, accountFields(customer.account, false));
    // The callback gets the chosen number and writes the rows under it. For a type without hire
    // sale it stops after the control row.
    const std::int64_t id = database::insertWithNextCustomerId(connection_, type.accounts, [&](std::int64_t number) {
        db::RowWriter(connection_, "GLAMFSL").insert(joined(accountKey(type.accounts.control, number), control));
        if (!type.hireSale)
            return;
        db::RowWriter(connection_, "GLAMFSL").insert(joined(accountKey(type.accounts.hireDebtor, number), debtor));
        // The customer is const and may carry another id, so a copy takes the new number and the
        // PSCUS key matches the account rows.
        Customer numbered = customer;
        numbered.id = number;
        writePersonal(numbered, true);
    });
    transaction.commit();
    return id;
}

void CustomerStore::update(const CustomerType& type, const Customer& customer)
{
    db::Transaction transaction(connection_);
    const int changed = db::RowWriter(connection_, "GLAMFSL")
                            .update(database::stamped(connection_, accountFields(customer.account, true)),
                                    accountKey(type.accounts.control, customer.id));
    // The control row is updated but not inserted, so zero changed rows means the account is gone.
    // Throwing here keeps the upserts below from creating hire rows without a control row.
    if (changed == 0)
        throw core::Error(QString("The customer %1 no longer exists.").arg(customer.id));
    if (type.hireSale) {
        db::RowWriter(connection_, "GLAMFSL")
            .upsert(database::stamped(connection_, accountFields(customer.account, false)),
                    accountKey(type.accounts.hireDebtor, customer.id));
        writePersonal(customer, false);
    }
    transaction.commit();
}

void CustomerStore::remove(const CustomerType& type, std::int64_t locId, const QString& typeId, std::int64_t id)
{
    db::Transaction transaction(connection_);
    // Must come before the deletes: its throw leaves the rows in place.
    refuseWhileNamed(connection_, QString("The customer %1").arg(id),
                    customerReferences(locId, typeId, id, type.accounts.control, type.accounts.hireDebtor));
    const QString deleteAccount = "DELETE FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?";
    db::execute(connection_, deleteAccount, {type.accounts.control, static_cast<long long>(id)});
    if (type.hireSale)
        db::execute(connection_, deleteAccount, {type.accounts.hireDebtor, static_cast<long long>(id)});
    // Needs no hireSale test, since without a PSCUS row the statement matches nothing.
    db::execute(connection_, "DELETE FROM PSCUS WHERE LocID = ? AND TypeID = ? AND CustID = ?",
                {static_cast<long long>(locId), typeId, static_cast<long long>(id)});
    transaction.commit();
}

}  // namespace pos
