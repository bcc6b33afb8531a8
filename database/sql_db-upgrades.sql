-- Upgrade steps of the company database. A step brings a database from the
-- version before it to its own number; the tables, indexes and views that
-- the schema (database/schema) adds need no statements here, only a new
-- step. How to write one: database/README.md.

-- @step 1
-- @schema 124aa1cf8ca50b50
-- Databases made before schema versions were recorded.

-- @step 2
-- @schema 252a3ebad156d9f7
-- The table SchemaVersion records the version.

-- @step 3
-- @schema ea561d9964b7a75f
-- The index GLTRDAccountLine keeps the ledger in account order.

-- @step 4
-- @schema 2a95ec6063715232
-- The document tables of receipts, returns, sales, instalment plans,
-- transfers, consumptions and assemblies; the inventory ledger ICLEDG.

-- @step 5
-- @schema 0d76644f11fb295c
-- The item master: segments, items with their units, linked codes and
-- pictures, optional codes, price lists and prices, and the item views.

-- @step 6
-- @schema 41382d9ab06fb4ac
-- Purchase orders (POH, POD) with their delivery views POSTAT and POVP;
-- receipts and returns found by their order and returns by their receipt.
