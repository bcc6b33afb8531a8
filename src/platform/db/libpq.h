#pragma once

// libpq as Qt's PostgreSQL driver loads it. The libraries do not link
// libpq, so a start that opens no server loads neither it nor the twenty
// libraries it needs (TLS, Kerberos, LDAP); code that calls into it holds a
// connection of that driver, which has loaded it. Sources include this
// header in place of <libpq-fe.h> and call the functions by their names;
// each function they call is listed here once.
#include <libpq-fe.h>

#define KESTRIX_LIBPQ_FUNCTIONS(X)              \
    X(cancel, PQcancel)                         \
    X(clear, PQclear)                           \
    X(cmdTuples, PQcmdTuples)                   \
    X(errorMessage, PQerrorMessage)             \
    X(exec, PQexec)                             \
    X(execParams, PQexecParams)                 \
    X(execPrepared, PQexecPrepared)             \
    X(fname, PQfname)                           \
    X(freeCancel, PQfreeCancel)                 \
    X(freemem, PQfreemem)                       \
    X(ftype, PQftype)                           \
    X(getCancel, PQgetCancel)                   \
    X(getResult, PQgetResult)                   \
    X(getisnull, PQgetisnull)                   \
    X(getlength, PQgetlength)                   \
    X(getvalue, PQgetvalue)                     \
    X(nfields, PQnfields)                       \
    X(ntuples, PQntuples)                       \
    X(prepare, PQprepare)                       \
    X(resultErrorField, PQresultErrorField)     \
    X(resultErrorMessage, PQresultErrorMessage) \
    X(resultStatus, PQresultStatus)             \
    X(sendQueryParams, PQsendQueryParams)       \
    X(setSingleRowMode, PQsetSingleRowMode)     \
    X(status, PQstatus)                         \
    X(transactionStatus, PQtransactionStatus)   \
    X(unescapeBytea, PQunescapeBytea)

namespace db {
class Connection;
}

namespace db::libpq {

struct Functions {
#define KESTRIX_LIBPQ_MEMBER(member, name) decltype(&::name) member;
    KESTRIX_LIBPQ_FUNCTIONS(KESTRIX_LIBPQ_MEMBER)
#undef KESTRIX_LIBPQ_MEMBER
};

// Found in the loaded library at the first call; core::Error when libpq
// cannot be loaded or lacks one of them.
const Functions& functions();

// The libpq connection under a connection of Qt's PostgreSQL driver; null
// for any other.
PGconn* connectionOf(Connection& connection);

}  // namespace db::libpq

#define PQcancel ::db::libpq::functions().cancel
#define PQclear ::db::libpq::functions().clear
#define PQcmdTuples ::db::libpq::functions().cmdTuples
#define PQerrorMessage ::db::libpq::functions().errorMessage
#define PQexec ::db::libpq::functions().exec
#define PQexecParams ::db::libpq::functions().execParams
#define PQexecPrepared ::db::libpq::functions().execPrepared
#define PQfname ::db::libpq::functions().fname
#define PQfreeCancel ::db::libpq::functions().freeCancel
#define PQfreemem ::db::libpq::functions().freemem
#define PQftype ::db::libpq::functions().ftype
#define PQgetCancel ::db::libpq::functions().getCancel
#define PQgetResult ::db::libpq::functions().getResult
#define PQgetisnull ::db::libpq::functions().getisnull
#define PQgetlength ::db::libpq::functions().getlength
#define PQgetvalue ::db::libpq::functions().getvalue
#define PQnfields ::db::libpq::functions().nfields
#define PQntuples ::db::libpq::functions().ntuples
#define PQprepare ::db::libpq::functions().prepare
#define PQresultErrorField ::db::libpq::functions().resultErrorField
#define PQresultErrorMessage ::db::libpq::functions().resultErrorMessage
#define PQresultStatus ::db::libpq::functions().resultStatus
#define PQsendQueryParams ::db::libpq::functions().sendQueryParams
#define PQsetSingleRowMode ::db::libpq::functions().setSingleRowMode
#define PQstatus ::db::libpq::functions().status
#define PQtransactionStatus ::db::libpq::functions().transactionStatus
#define PQunescapeBytea ::db::libpq::functions().unescapeBytea
