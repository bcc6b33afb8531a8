-- Company database schema; later subsystems add their files in building order.
--
-- Every file is portable SQL that SQLite and PostgreSQL both accept:
-- NUMERIC(19,4) amounts, INTEGER flags 0/1, DATE, TIMESTAMP. The schema
-- runner replaces these tokens per back end:
--   @IDENTITY@   type and constraint of an auto-numbered integer primary key
--                ("ObjID @IDENTITY@,")
--   @TEXT@       text that compares without regard to case
--                (TEXT COLLATE NOCASE on SQLite, CITEXT on PostgreSQL)
--   @TEXT@(n)    the same; n records the original column width, which the
--                screens hold to: no back end enforces it
--   @BYTES@      raw bytes (BLOB on SQLite, BYTEA on PostgreSQL)
--   @NOW@        the server's current local date and time, as a DEFAULT
--   @TODAY@      the server's current date, as a DEFAULT
--   @YEAR@(col)  the year of a date column as a whole number (index key)
--   @YMDDATE@(c) the date that the "yyyymmdd" text of column c names; NULL
--                for an empty text or one that names no day
--   @LEDGER@     the body of the inventory ledger view ICLEDG, written from
--                the kinds of stock line the cost engine reads too
--   @STOCKBYLOCATION@ ItemID, LocID and Stock of ICLEDG per item and location,
--                in the form each back end narrows to one location fastest
-- Tokens inside quotes and comments are left alone.
--
-- Statements end with ';' outside quotes and comments (-- and /* */). A
-- statement that holds ';' itself, such as a trigger's BEGIN ... END body,
-- is written between a line "-- @block" and a line "-- @end": all between
-- them runs as one statement.
--
-- A comment line holding only a file name ("-- 10-gl.sql") marks where a
-- joined file begins: do not write one in a schema file.

-- The schema version the database stands at: one row, the number of the
-- last step of sql_db-upgrades.sql it was built or upgraded to (see
-- database/README.md). A database without it was made before versions
-- were recorded and stands at version 1.
CREATE TABLE SchemaVersion (
    Version INTEGER NOT NULL
);
