-- The security store schema of version 1: what every store made before
-- schema versions holds. Frozen for the upgrade tests; never edit.

-- The shared security store Orgs.Dat (a SQLite file in the shared data
-- folder): company profiles and users. Text fields hold the reversible
-- scramble, so values can only be compared after reading them back; the
-- profile's password and connection string are sealed with a key derived
-- from the protected setting SecurityStorePassword. Rows are listed in
-- insertion order (rowid).

-- One row per company profile. DatabaseType: 0 server database
-- (PostgreSQL), 1 file database (SQLite), 2 listed but never saved.
CREATE TABLE Orgs (
    DatabaseID       TEXT NOT NULL,
    DatabaseType     INTEGER NOT NULL DEFAULT 0,
    Description      TEXT,
    ServerName       TEXT,
    UserID           TEXT,
    Password         TEXT,
    Database         TEXT,
    ConnectionString TEXT
);

-- One row per user. Password holds the argon2id hash, or the scrambled
-- password of an entry written before hashing, replaced at its next change.
CREATE TABLE Users (
    UserID   TEXT NOT NULL,
    UserName TEXT,
    Password TEXT,
    IsAdmin  INTEGER NOT NULL DEFAULT 0
);
