-- Views of the inventory reports.

-- The serial numbers met in the stock ledger, each with its item and the
-- item's description: the serial lookup of the item ledger lists them.
CREATE VIEW iclotlist AS
SELECT DISTINCT l.SrNo AS SrNo, l.ItemID AS ItemID, i.Descp AS Descp
FROM ICLEDG l
LEFT JOIN ICITEM i ON i.ItemID = l.ItemID
WHERE l.SrNo IS NOT NULL AND l.SrNo <> '';

-- The stock ledger's lines as the item ledger report reads them, Units in
-- stock units (see itemMovesView in src/database/inventory_ledger.cpp).
CREATE VIEW ICLEDGQ AS @ITEMMOVES@;

-- The sub cost centres: a cost centre's sub-ledger entry (SubAccID) first,
-- which the consumptions report's lookup returns, then its name and the
-- cost centre.
CREATE VIEW icsubcc AS
SELECT c.SubAccID AS SubAccID, s.SubAccName AS SubAccName, c.CCID AS CCID
FROM ICCCNT c
LEFT JOIN GLAMFSL s ON s.AccountID = c.AccountID AND s.SubAccID = c.SubAccID;

-- The lines of the daily activity report: titles, and under each the
-- general ledger accounts it covers (Detail 1: show the account's ledger).
-- A title's LineID is never reused.
CREATE TABLE TMPH (
    LineID @IDENTITY@,
    Title  @TEXT@(100)
);

CREATE TABLE TMPD (
    LineID    INTEGER NOT NULL,
    AccountID @TEXT@(11) NOT NULL,
    Detail    INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (LineID, AccountID)
);

-- A title's accounts with their names; read only, writes go to TMPD.
CREATE VIEW TMPDV AS
SELECT d.LineID AS LineID, d.AccountID AS AccountID, d.Detail AS Detail, a.AccountName AS AccountName
FROM TMPD d
LEFT JOIN GLAMF a ON a.AccountID = d.AccountID;
