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
