-- The inventory ledger: one row per stock line of every document at each
-- location whose stock it moves. It stands after the last document table
-- it reads.
--
-- Qty is signed (into LocID positive, out negative) in the line's unit,
-- Conver turns it into stock units, Rate is the cost of one line unit and
-- Amount the line's value at cost, signed like Qty. pkid is the line's key
-- in its own table (DetID; DetailID of assembly lines). The kinds and what
-- each column is on them are written once, in src/database/inventory_ledger.cpp,
-- where the cost engine reads them too.
CREATE VIEW ICLEDG AS @LEDGER@;

-- The stock of every item at every location it has moved at, in stock
-- units, ItemID first (the item lookup returns column 0). Summed before the
-- join with the items, in a form that reads only the location asked for.
CREATE VIEW CurrentStock AS
SELECT s.ItemID, i.Descp, i.StockUnit, s.LocID, s.Stock
FROM (@STOCKBYLOCATION@) s
JOIN ICITEM i ON i.ItemID = s.ItemID;
