#pragma once

#include <QString>

namespace db {

class Connection;

// Who works on the connections the program opens: the suite's login name
// and the workstation's host name. Every connection gets both when it
// opens (a session setting on PostgreSQL, the functions kestrix_login()
// and kestrix_host() on SQLite), so triggers record them; the dialect's
// loginName() and hostName() read them back in SQL.
void setLoginName(const QString& name);
QString loginName();
QString workstationName();

// Hands both to a connection that has just opened.
void handSessionIdentity(Connection& connection);

}  // namespace db
