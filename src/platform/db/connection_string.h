#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace db {

// The suite's "Key=Value;" connection strings. Keys compare without regard
// to case; a value holding ';', '=', a quote or outer blanks is written in
// double quotes (inner quotes doubled), so typed text cannot add keywords.
//   Provider=SQLite;Data Source=<file>
//   Provider=PostgreSQL;Data Source=<host>;Port=<n>;Initial Catalog=<db>;User ID=<u>;Password=<p>
class ConnectionString {
public:
    ConnectionString() = default;
    // Throws core::Error on an unterminated quote or a part without '='.
    static ConnectionString parse(const QString& text);

    static QString sqlite(const QString& file);
    static QString postgres(const QString& host, int port, const QString& database,
                            const QString& user, const QString& password);

    // Empty text when the key is absent.
    QString value(const QString& key) const;
    bool contains(const QString& key) const;
    void set(const QString& key, const QString& value);
    void remove(const QString& key);

    QString toString() const;

private:
    std::vector<std::pair<QString, QString>> parts_;
};

}  // namespace db
