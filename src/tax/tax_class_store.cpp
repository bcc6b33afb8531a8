/*
 * Reads and writes the tax classes and looks up account names over one borrowed connection. Each
 * read runs a query for a single key and gives nothing when no row matches, so a caller can tell a
 * missing class from one with empty fields. Each save checks the letter and the text widths first,
 * then upserts the row by ClassID and commits.
 */
#include "tax/tax_class_store.h"

#include "core/error.h"
#include "core/text_width.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace tax {

namespace {

// The test compares whole list entries and respects case, so "A" passes while "a", "AB" and an
// empty text throw.
void requireClassLetter(const QString& classId)
{
    if (!TaxClassStore::classLetters().contains(classId))
        throw core::Error(QStringLiteral("A tax class is one letter, A to Z."));
}

}  // namespace

const QStringList& TaxClassStore::classLetters()
{
    // Built on the first call and kept until the program ends, so the reference returned below
    // stays valid for callers that hold on to it.
    static const QStringList letters = [] {
        QStringList all;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            all << QString(QChar(letter));
        return all;
    }();
    return letters;
}

std::optional<core::Decimal> TaxClassStore::percentage(const QString& text)
{
    // Surrounding blanks are dropped before parsing, so " 17.5 " is read as "17.5".
    return core::Decimal::parse(text.trimmed());
}

std::optional<SalesTaxClass> TaxClassStore::salesTaxClass(const QString& classId) const
{
    db::Query query(connection_, "SELECT classdesc, slregno, TaxPer, AddTaxPer, RefundableAcc, PayableAcc"
                                 " FROM TXSALE WHERE ClassID = ?");
    query.exec({classId});
    if (!query.next())
        return std::nullopt;
    // The values fill the struct by position, so their order must follow its members; swapping the
    // two rates or the two accounts would still compile.
    return SalesTaxClass{query.text("classdesc"), query.text("slregno"),       query.decimal("TaxPer"),
                         query.decimal("AddTaxPer"), query.text("RefundableAcc"), query.text("PayableAcc")};
}

std::optional<IncomeTaxClass> TaxClassStore::incomeTaxClass(const QString& classId) const
{
    db::Query query(connection_, "SELECT ClassName, Rate, PayableAcc FROM TXINC WHERE ClassID = ?");
    query.exec({classId});
    if (!query.next())
        return std::nullopt;
    return IncomeTaxClass{query.text("ClassName"), query.decimal("Rate"), query.text("PayableAcc")};
}

std::optional<QString> TaxClassStore::accountName(const QString& accountId) const
{
    db::Query query(connection_, "SELECT AccountName FROM GLAMF WHERE AccountID = ?");
    query.exec({accountId});
    if (!query.next())
        return std::nullopt;
    return query.text("AccountName");
}

void TaxClassStore::save(const QString& classId, const SalesTaxClass& taxClass)
{
    requireClassLetter(classId);
    // The widths are checked before the transaction opens, so a text that is too long throws
    // without a row being touched.
    core::requireWidth(taxClass.description, 50, QStringLiteral("The description"));
    core::requireWidth(taxClass.registrationNo, 50, QStringLiteral("The registration number"));
    core::requireWidth(taxClass.refundableAccount, 11, QStringLiteral("The refundable account"));
    core::requireWidth(taxClass.payableAccount, 11, QStringLiteral("The payable account"));
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "TXSALE")
        .upsert({{"classdesc", taxClass.description},
                 {"slregno", taxClass.registrationNo},
                 {"TaxPer", taxClass.rate},
                 {"AddTaxPer", taxClass.additionalRate},
                 {"RefundableAcc", taxClass.refundableAccount},
                 {"PayableAcc", taxClass.payableAccount}},
                {{"ClassID", classId}});
    transaction.commit();
}

void TaxClassStore::save(const QString& classId, const IncomeTaxClass& taxClass)
{
    requireClassLetter(classId);
    core::requireWidth(taxClass.name, 50, QStringLiteral("The class description"));
    core::requireWidth(taxClass.payableAccount, 11, QStringLiteral("The payable account"));
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "TXINC")
        .upsert({{"ClassName", taxClass.name}, {"Rate", taxClass.rate}, {"PayableAcc", taxClass.payableAccount}},
                {{"ClassID", classId}});
    transaction.commit();
}

}  // namespace tax
