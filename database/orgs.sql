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

-- The schema version the store stands at: one row, the number of the last
-- step of orgs-upgrades.sql it was built or upgraded to (see
-- database/README.md). A store without it was made before versions were
-- recorded and stands at version 1.
CREATE TABLE SchemaVersion (
    Version INTEGER NOT NULL
);
