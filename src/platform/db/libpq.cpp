/*
 * Loads libpq at run time and fills a table of its functions, through which the header's PQ macros
 * call. connectionOf() supplies the PGconn those calls work on, borrowed from Qt's driver.
 */
#include "platform/db/libpq.h"

#include "core/error.h"
#include "platform/db/connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>

#include <dlfcn.h>

namespace db::libpq {

namespace {

// libpq's soname, the one Qt's driver links.
constexpr const char* kLibrary = "libpq.so.5";

Functions resolved()
{
    // Not closed again, because the pointers in the table lead into the library.
    void* library = dlopen(kLibrary, RTLD_NOW);
    if (!library)
        throw core::Error(QStringLiteral("The PostgreSQL client library cannot be loaded: %1")
                              .arg(QString::fromLocal8Bit(dlerror())));
    const auto find = [library](const char* name) {
        void* function = dlsym(library, name);
        if (!function)
            throw core::Error(QStringLiteral("The PostgreSQL client library %1 has no function %2.")
                                  .arg(QLatin1String(kLibrary), QLatin1String(name)));
        return function;
    };
    Functions table;
#define KESTRIX_LIBPQ_RESOLVE(member, name) \
    table.member = reinterpret_cast<decltype(table.member)>(find(#name));
    KESTRIX_LIBPQ_FUNCTIONS(KESTRIX_LIBPQ_RESOLVE)
#undef KESTRIX_LIBPQ_RESOLVE
    return table;
}

}  // namespace

const Functions& functions()
{
    // When resolved() throws, the static stays unset and the next call tries again.
    static const Functions found = resolved();
    return found;
}

PGconn* connectionOf(Connection& connection)
{
    const QVariant handle = connection.handle().driver()->handle();
    // Qt names the type after libpq's struct.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant stores the pointer, so its data is the address of a PGconn*. The driver goes on
    // owning the connection: callers must not finish it.
    return *static_cast<PGconn* const*>(handle.constData());
}

}  // namespace db::libpq
