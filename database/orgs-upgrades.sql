-- Upgrade steps of the security store (orgs.sql). A step brings a store
-- from the version before it to its own number; the tables, indexes and
-- views that orgs.sql adds need no statements here, only a new step. How to
-- write one: database/README.md.

-- @step 1
-- @schema 87717f4520f60696
-- Stores made before schema versions were recorded.

-- @step 2
-- @schema aa7120a88511017a
-- The table SchemaVersion records the version.
