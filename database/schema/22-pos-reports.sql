-- Views of the point-of-sale reports.

-- Every sale header under its own column names, with its type's description
-- and the customers' control account of its location and type. Both are
-- left-joined, so a sale whose type or account rows are missing is still
-- listed (with nulls there).
CREATE VIEW PSSALEHV AS
SELECT h.*, t.Descp AS TypeDesc, c.AccountID AS AccountID
FROM PSSALEH h
LEFT JOIN ICTRTYP t ON t.TypeID = h.TypeID
LEFT JOIN PSCOLL c ON c.LocID = h.LocID AND c.TypeID = h.TypeID;

-- One row per payment line of the completed receipts (Status 1): the
-- receipt's date, location, number and completing user, the payment mode's
-- description as Descp and the line's own text (a cheque number) as
-- ChequeNo. The mode is left-joined, so no money received is left out;
-- PayModeID names a mode that has no row at the receipt's location.
CREATE VIEW PYREC AS
SELECT h.DocDate, h.LocID, h.RecID, h.CmpUser, m.Descp AS Descp, d.Descp AS ChequeNo, d.Amount, d.PayModeID
FROM PSPYRECH h
JOIN PSPYRECD d ON d.LocID = h.LocID AND d.RecID = h.RecID
LEFT JOIN PSRECTYP m ON m.LocID = d.LocID AND m.PayModeID = d.PayModeID
WHERE h.Status = 1;

-- The instalments of running plans with something still to pay (DueAmt).
CREATE VIEW PSINSTLDUEV AS
SELECT v.LocID, v.TypeID, v.CustID, v.DocNo, v.InsNo, v.DueDate, v.InsAmt, COALESCE(v.RecAmt, 0) AS RecAmt,
       v.InsAmt - COALESCE(v.RecAmt, 0) AS DueAmt
FROM PSINSTLHV v
WHERE COALESCE(v.RecAmt, 0) < v.InsAmt;
