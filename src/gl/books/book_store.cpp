/*
 * Keeps the voucher books, with one transaction for each save or removal. save applies the id
 * rules before it opens its transaction, and remove looks for uses of the book in other tables
 * before deleting it. idMessage is static, so the screen can apply the JV rule as soon as an id is
 * typed.
 */
#include "gl/books/book_store.h"

#include "core/error.h"
#include "database/row_stamps.h"
#include "database/usage_check.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace gl {

namespace {

// Lists the places that may name a book. The inventory options can name one in nine different
// columns, so a match in any of them counts as a use.
std::vector<database::Reference> bookReferences(const QString& id)
{
    static const QStringList optionBooks{"PrBookID", "RtBookID", "CnsBookID", "TrBookID", "SlBookID",
                                         "PrdBookID", "PyRecBookID", "AdjBookID", "AsmBookID"};
    QStringList conditions;
    std::vector<db::Value> values;
    // Each condition adds one placeholder and one value, which keeps their numbers equal when a
    // column is added to the list.
    for (const QString& column : optionBooks) {
        conditions << column + " = ?";
        values.emplace_back(id);
    }
    return {
        {"GLTRH", "BookID = ?", {id}, "vouchers"},
        {"GLCONFIG", "BookID = ?", {id}, "book configurations"},
        {"ICSETUP", conditions.join(" OR "), values, "the inventory options"},
    };
}

}  // namespace

// The index of a name is the stored NormalEntry value, so the order must stay as it is.
const QStringList& BookStore::normalEntryNames()
{
    static const QStringList names{"Debit", "Credit", "Both"};
    return names;
}

QString BookStore::idMessage(const QString& id)
{
    // The comparison ignores case, so "jv" and "Jv" are refused as well.
    if (id.compare("JV", Qt::CaseInsensitive) == 0)
        return QStringLiteral("JV is reserved for Journal Voucher.");
    return {};
}

std::optional<Book> BookStore::load(const QString& id) const
{
    db::Query query(connection_, "SELECT BookID, BookName, NormalEntry FROM GLBOOKS WHERE BookID = ?");
    query.exec({id});
    if (!query.next())
        return std::nullopt;
    return Book{query.text("BookID"), query.text("BookName"), int(query.integer("NormalEntry"))};
}

void BookStore::save(const Book& book)
{
    if (const QString message = idMessage(book.id); !message.isEmpty())
        throw core::Error(message);
    if (book.id.size() < 2)
        throw core::Error("A book id has two characters.");
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "GLBOOKS")
        .upsert(database::stamped(connection_, {{"BookName", book.name}, {"NormalEntry", book.normalEntry}},
                                  {.dbId = "dbid"}),
                {{"BookID", book.id}});
    transaction.commit();
}

void BookStore::remove(const QString& id)
{
    db::Transaction transaction(connection_);
    // Runs before the delete so that a refusal leaves the row in place.
    database::refuseWhenInUse(connection_, QString("The book %1").arg(id), bookReferences(id));
    db::execute(connection_, "DELETE FROM GLBOOKS WHERE BookID = ?", {id});
    transaction.commit();
}

}  // namespace gl
