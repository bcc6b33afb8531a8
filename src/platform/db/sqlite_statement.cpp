/*
 * Runs one SQL statement through SQLite's C interface, on the connection Qt's driver opened. The
 * first exec() prepares it; each exec() then resets, binds and takes the first step, so a write is
 * done when exec() returns and a first row waits for next(). state_ tells whether a row is
 * waiting, current or absent, and cells may be read only while one is current. Reaching the end or
 * failing resets the statement, which ends its read but keeps it prepared for the next exec().
 */
#include "platform/db/sqlite_statement.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/sqlite_handle.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

#include <cstring>

namespace db {

SqliteStatement::SqliteStatement(Connection& connection, const QString& sql)
    : Statement(connection), sql_(sql)
{
}

SqliteStatement::~SqliteStatement()
{
    release();
}

// Finalizing a null statement does nothing, so this may run at any stage. With statement_ null the
// next exec() prepares again. database_ is borrowed from Qt's driver and is only forgotten, not
// closed.
void SqliteStatement::release()
{
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    database_ = nullptr;
    state_ = State::Idle;
    recent_.clear();
}

void SqliteStatement::prepare()
{
    // The handle is fetched after the connection is known to be open, and before preparing, since
    // fail() reads the error from database_.
    connection_.ensureOpen();
    database_ = sqliteHandle(connection_);
    // SQLite parses UTF-8: converted once here, the text spares SQLite its
    // own conversion and the count of the rest back into UTF-16.
    const QByteArray utf8 = sql_.toUtf8();
    const char* end = utf8.constData() + utf8.size();
    const char* tail = nullptr;
    // The tail pointer points into utf8, which must therefore live until the rest has been
    // examined.
    if (sqlite3_prepare_v3(database_, utf8.constData(), int(utf8.size()), 0, &statement_, &tail) != SQLITE_OK)
        fail();
    // What follows the first statement may only be blanks and comments;
    // only a rest that is not all blanks is prepared to tell.
    bool single = statement_ != nullptr;
    // A text that is empty or only comments prepares without error but yields no statement, and so
    // is refused too.
    const QString rest = single ? QString::fromUtf8(tail, end - tail) : QString();
    if (single && !rest.trimmed().isEmpty()) {
        sqlite3_stmt* another = nullptr;
        // Comments alone give SQLITE_OK and no statement, so "SELECT 1; -- note" passes. "SELECT
        // 1; SELECT 2" yields a second statement and is refused, as is a rest that does not parse.
        single = sqlite3_prepare_v3(database_, tail, int(end - tail), 0, &another, nullptr)
                     == SQLITE_OK
                 && another == nullptr;
        sqlite3_finalize(another);
    }
    if (!single) {
        release();
        throw core::Error(QStringLiteral("Not one statement: %1").arg(statementStart(sql_)));
    }
    // One slot for each result column, which value() indexes without a check; a statement that
    // returns no rows gets none.
    recent_.assign(sqlite3_column_count(statement_), {});
}

void SqliteStatement::exec(const std::vector<Value>& params)
{
    if (!statement_)
        prepare();
    // SQLite refuses to bind to a statement that is still in the middle of its rows, so a read
    // left open is ended first.
    sqlite3_reset(statement_);
    // The values are copied and the buffers sized before any binding, because SQLite is given
    // pointers into them. Resizing after a bind could move what it points to.
    bound_ = params;
    texts_.resize(params.size());
    utf8_.resize(params.size());
    for (int i = 0; i < int(params.size()); ++i)
        bind(i);
    state_ = step() ? State::RowWaiting : State::Done;
    // sqlite3_changes() keeps the count of the connection's last write, so a SELECT would
    // otherwise report the rows of an earlier statement.
    rowsAffected_ = sqlite3_stmt_readonly(statement_) ? 0 : sqlite3_changes(database_);
}

// SQLITE_STATIC means SQLite keeps the pointer and copies nothing. What is bound must stay
// unchanged until the parameter is bound again, hence the buffers held as members.
void SqliteStatement::bind(int index)
{
    sqlite3_stmt* statement = statement_;
    char* text = texts_[index].data();
    // SQLite numbers its parameters from 1.
    const int column = index + 1;
    struct Binder {
        sqlite3_stmt* statement;
        int column;
        char* text;
        void operator()(std::monostate) const { sqlite3_bind_null(statement, column); }
        void operator()(bool v) const { sqlite3_bind_int64(statement, column, v ? 1 : 0); }
        void operator()(std::int64_t v) const { sqlite3_bind_int64(statement, column, v); }
        QByteArray& utf8;
        void operator()(const QString& v) const
        {
            // The file keeps UTF-8: a text bound as UTF-16 is translated
            // again wherever the statement compares it. Short ASCII texts,
            // as codes are, go through the statement's own buffer.
            const qsizetype size = v.size();
            const char16_t* chars = reinterpret_cast<const char16_t*>(v.constData());
            // The copy stops at the first character outside ASCII: "AB12" is bound as 4 bytes from
            // the buffer, while "Zoë" goes through toUtf8(). What was already copied is then
            // simply not used.
            bool ascii = size <= kTextCapacity;
            for (qsizetype i = 0; ascii && i < size; ++i) {
                ascii = chars[i] < 0x80;
                text[i] = char(chars[i]);
            }
            if (ascii) {
                sqlite3_bind_text(statement, column, text, int(size), SQLITE_STATIC);
                return;
            }
            utf8 = v.toUtf8();
            sqlite3_bind_text(statement, column, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        }
        void operator()(core::Decimal v) const
        {
            sqlite3_bind_text(statement, column, text, writeDecimal(v, text), SQLITE_STATIC);
        }
        void operator()(const QDate& v) const
        {
            // An invalid date has no text form and is stored as NULL.
            if (!v.isValid())
                sqlite3_bind_null(statement, column);
            else
                sqlite3_bind_text(statement, column, text, writeDate(v, text), SQLITE_STATIC);
        }
        void operator()(const QDateTime& v) const
        {
            if (!v.isValid())
                sqlite3_bind_null(statement, column);
            else
                sqlite3_bind_text(statement, column, text, writeDateTime(v, text), SQLITE_STATIC);
        }
        void operator()(const QByteArray& v) const
        {
            // Points into the copy held by bound_, not into the caller's value.
            sqlite3_bind_blob(statement, column, v.constData(), int(v.size()), SQLITE_STATIC);
        }
    };
    // The type held by the value picks the overload, so a new type in Value needs one here as
    // well.
    std::visit(Binder{statement, column, text, utf8_[index]}, bound_[index].data());
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        fail();
    // Ends the statement's read of the database at once.
    sqlite3_reset(statement_);
    return false;
}

// With two rows, the first call hands over the row exec() already fetched, the second steps to the
// next, and the third steps to the end and returns false.
bool SqliteStatement::next()
{
    switch (state_) {
    case State::RowWaiting:
        state_ = State::OnRow;
        return true;
    case State::OnRow:
        // Set before stepping, so that neither the end nor an exception leaves the statement
        // claiming a current row.
        state_ = State::Done;
        if (!step())
            return false;
        state_ = State::OnRow;
        return true;
    case State::Idle:
    case State::Done:
        break;
    }
    return false;
}

std::vector<QString> SqliteStatement::columnNames() const
{
    std::vector<QString> names;
    if (!statement_)
        return names;
    const int count = sqlite3_column_count(statement_);
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.push_back(QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_name16(statement_, i))));
    return names;
}

int SqliteStatement::columnCount() const
{
    return statement_ ? sqlite3_column_count(statement_) : 0;
}

bool SqliteStatement::holdsNumbers(int index) const
{
    // The declared type comes from the table's column; an expression such as a sum has none and
    // counts as not a number. "DECIMAL(18,4)" is recognised by DEC, "BIGINT" by INT.
    const char* declared = statement_ ? sqlite3_column_decltype(statement_, index) : nullptr;
    if (!declared)
        return false;
    const QByteArray type = QByteArray(declared).toUpper();
    for (const char* kind : {"INT", "NUM", "DEC", "REAL", "FLOA", "DOUB"})
        if (type.contains(kind))
            return true;
    return false;
}

QVariant SqliteStatement::value(int index) const
{
    switch (sqlite3_column_type(statement_, index)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement_, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, index);
    case SQLITE_TEXT: {
        // The file keeps UTF-8: Qt's decoder is cheaper than SQLite's
        // translation into a second buffer of its own.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        // Asked after sqlite3_column_text(), so that it is the length of the UTF-8 form.
        const int size = sqlite3_column_bytes(statement_, index);
        constexpr int kRecentTextCapacity = 256;
        if (size == 0 || size > kRecentTextCapacity)
            return QString::fromUtf8(text, size);
        // The column's last text is kept with its bytes. When the next row holds the same bytes,
        // the same QString is shared again without decoding, so a code repeated over 1000 rows in
        // a run is decoded once.
        RecentText& recent = recent_[index];
        if (recent.utf8.size() != size || std::memcmp(recent.utf8.constData(), text, size) != 0) {
            recent.utf8.resize(size);
            std::memcpy(recent.utf8.data(), text, size);
            // An ASCII text goes into the kept text's own buffer when no
            // value handed over still holds it.
            bool ascii = true;
            for (int i = 0; ascii && i < size; ++i)
                ascii = static_cast<unsigned char>(text[i]) < 0x80;
            if (ascii)
                recent.text = QLatin1String(text, size);
            else
                recent.text = QString::fromUtf8(text, size);
        }
        return recent.text;
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, index));
        // Copied, because SQLite's buffer lasts only until the next step or reset.
        return QByteArray(data, sqlite3_column_bytes(statement_, index));
    }
    default:
        return {};
    }
}

// The cell's value is taken once and read by the sqlite3_value calls,
// which skip the connection's mutex that every sqlite3_column call takes:
// a statement is used by one thread at a time.
void SqliteStatement::read(int index, CellReader& reader) const
{
    sqlite3_value* cell = sqlite3_column_value(statement_, index);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        reader.integer(sqlite3_value_int64(cell));
        return;
    case SQLITE_FLOAT:
        reader.real(sqlite3_value_double(cell));
        return;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        // The pointer belongs to SQLite and ends with the row, so the reader must copy or convert
        // during the call.
        reader.text(text, sqlite3_value_bytes(cell));
        return;
    }
    case SQLITE_NULL:
        reader.variant(QVariant());
        return;
    default:
        reader.variant(value(index));
        return;
    }
}

void SqliteStatement::readRow(int count, CellReader& reader) const
{
    // The qualified name calls this class's read() directly, without virtual dispatch for each
    // cell.
    readCells(count, reader, [&](int index) { SqliteStatement::read(index, reader); });
}

std::int64_t SqliteStatement::lastInsertId() const
{
    // The id belongs to the connection, not to this statement: read it before another insert runs
    // there. It is 0 before the first exec().
    return database_ ? sqlite3_last_insert_rowid(database_) : 0;
}

void SqliteStatement::fail()
{
    // Code and message are taken before the reset, since later calls on the connection can replace
    // them. The extended code tells causes apart: a unique violation is 2067, that is 8 * 256 +
    // 19, where 19 is the plain constraint error.
    const int code = sqlite3_extended_errcode(database_);
    const QString message = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_errmsg16(database_)));
    if (statement_)
        sqlite3_reset(statement_);
    state_ = State::Done;
    throw DatabaseError::fromStatement(Backend::SQLite, QString::number(code), message, sql_);
}

}  // namespace db
