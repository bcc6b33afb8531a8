-- Views of the inventory reports.

-- The serial numbers met in the stock ledger, each with its item and the
-- item's description: the serial lookup of the item ledger lists them.
CREATE VIEW iclotlist AS
SELECT DISTINCT l.SrNo AS SrNo, l.ItemID AS ItemID, i.Descp AS Descp
FROM ICLEDG l
LEFT JOIN ICITEM i ON i.ItemID = l.ItemID
WHERE l.SrNo IS NOT NULL AND l.SrNo <> '';
