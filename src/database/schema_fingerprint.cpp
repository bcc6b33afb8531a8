/*
 * Hashes the SQL of the statements in order with SHA-256.
 */
#include "database/schema_fingerprint.h"

#include <QCryptographicHash>

namespace database {

QString schemaFingerprint(const std::vector<SchemaStatement>& statements)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const SchemaStatement& statement : statements) {
        hash.addData(statement.sql.toUtf8());
        // Marks where a statement ends; otherwise "AB", "C" and "A", "BC" would hash alike.
        hash.addData(QByteArrayView("\0", 1));
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

}  // namespace database
