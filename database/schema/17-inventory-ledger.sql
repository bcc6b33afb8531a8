-- The inventory ledger: one row per stock line of every document at each
-- location whose stock it moves. It stands after the last document table
-- it reads.
--
-- Qty is signed (into LocID positive, out negative) in the line's unit,
-- Conver turns it into stock units, Rate is the cost of one line unit and
-- Amount the line's value at cost, signed like Qty. Lines that keep a
-- cost per stock unit (receipts too) give it times Conver. pkid is the line's
-- key in its own table (DetID; DetailID of assembly lines). A transfer line
-- gives an issue at the sending location (5) and a receipt at the receiving
-- one (3). The cost repair picks rows by the DocDesc texts of kinds 5, 6
-- and 9, letter for letter. Each branch filters the line table on its own
-- columns where it can, so item, location and date reach its indexes.
CREATE VIEW ICLEDG AS
SELECT d.DetID AS pkid, d.LocID AS LocID, d.ItemID AS ItemID, 1 AS DocType, 'Receipt' AS DocDesc,
       h.DocNo AS DocNo, h.DocDate AS DocDate, @YMDDATE@(h.SysDate) AS SysDate, h.AuditUser AS AuditUser,
       d.Qty AS Qty, d.Conver AS Conver, d.Rate * d.Conver AS Rate, d.Amount AS Amount, d.SrNo AS SrNo
FROM ICRECD d JOIN ICRECH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo
UNION ALL
SELECT d.DetID, d.LocID, d.ItemID, 2, 'Purchase Return',
       h.DocNo, h.DocDate, @YMDDATE@(h.SysDate), h.AuditUser,
       -d.Qty, d.Conver, d.Cost * d.Conver, -d.CostAmt, d.SrNo
FROM ICRETD d JOIN ICRETH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo
UNION ALL
SELECT d.DetID, h.ToLocID, d.ItemID, 3, 'Transfer In',
       h.DocNo, h.DocDate, @YMDDATE@(h.SysDate), h.AuditUser,
       d.Qty, d.Conver, d.Cost * d.Conver, d.Amount, d.SrNo
FROM ICTRAND d JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo
UNION ALL
SELECT d.DetID, h.LocID, d.ItemID, 4, 'Consumption',
       h.DocNo, h.DocDate, @YMDDATE@(h.SysDate), h.AuditUser,
       -d.Qty, d.Conver, d.Cost * d.Conver, -d.Amount, d.SrNo
FROM ICCNSD d JOIN ICCNSH h ON h.DocNo = d.DocNo
UNION ALL
SELECT d.DetID, d.FromLocID, d.ItemID, 5, 'Transfer Out',
       h.DocNo, h.DocDate, @YMDDATE@(h.SysDate), h.AuditUser,
       -d.Qty, d.Conver, d.Cost * d.Conver, -d.Amount, d.SrNo
FROM ICTRAND d JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo
UNION ALL
SELECT d.DetID, d.LocID, d.ItemID, 6, 'Sale',
       h.DocNo, h.DocDate, @YMDDATE@(h.SysDate), h.AuditUser,
       -d.Qty, d.conver, d.Cost * d.conver, -d.CostAmt, d.SrNo
FROM PSSALED d JOIN PSSALEH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo
UNION ALL
SELECT d.DetailID, d.LocID, d.ItemID, 7, 'Production',
       h.DocNo, h.DocDate, @YMDDATE@(h.SysDate), h.AuditUser,
       d.Qty, d.Conver, d.Rate, d.Amount, d.SrNo
FROM ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo
WHERE d.TransType = 7
UNION ALL
SELECT d.DetailID, d.LocID, d.ItemID, 8, 'Waste',
       h.DocNo, h.DocDate, @YMDDATE@(h.SysDate), h.AuditUser,
       d.Qty, d.Conver, d.Rate * 0, d.Amount * 0, d.SrNo
FROM ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo
WHERE d.TransType = 8
UNION ALL
SELECT d.DetailID, d.LocID, d.ItemID, 9, 'Assembly',
       h.DocNo, h.DocDate, @YMDDATE@(h.SysDate), h.AuditUser,
       -d.Qty, d.Conver, d.Rate * d.Conver, -d.Amount, d.SrNo
FROM ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo
WHERE d.TransType = 9;
