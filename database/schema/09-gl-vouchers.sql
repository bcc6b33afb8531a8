-- General ledger vouchers: one header row per voucher, one row per line.

-- DetID is taken by database::takeVoucherIds in the band of the database
-- that made the voucher, and keeps it in every database the voucher
-- travels to. Posted 0 until voucher posting sets 1; SysDate is the day of
-- the last save as "yyyymmdd"; LocID only for vouchers of the import and
-- copy tools.
CREATE TABLE GLTRH (
    DetID     BIGINT NOT NULL,
    BookID    @TEXT@(2) NOT NULL,
    ConfigID  INTEGER NOT NULL DEFAULT 0,
    DocNo     INTEGER NOT NULL,
    DocMonth  INTEGER NOT NULL,
    DocDate   DATE NOT NULL,
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP,
    Posted    INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    DbID      INTEGER NOT NULL DEFAULT 0,
    LocID     INTEGER
);
CREATE UNIQUE INDEX GLTRHDetID ON GLTRH (DetID);
-- The daily transactions and the ledgers take their date range from here.
CREATE INDEX GLTRHDocDate ON GLTRH (DocDate);
-- Numbers count per book, configuration, month and year; a voucher
-- transferred from another database keeps its origin's number.
CREATE UNIQUE INDEX GLTRHNumber ON GLTRH (BookID, ConfigID, DocMonth, @YEAR@(DocDate), DocNo, DbID);

-- Amount is debit minus credit; the lines of a voucher add up to 0.
-- DetailID, taken like DetID, gives the order in which the lines were written.
CREATE TABLE GLTRD (
    DetailID  BIGINT NOT NULL,
    DetID     BIGINT NOT NULL,
    AccountID @TEXT@(11) NOT NULL,
    SubAccID  INTEGER NOT NULL DEFAULT 0,
    Narration @TEXT@(100),
    ChequeNo  @TEXT@(50),
    Amount    NUMERIC(19,2) NOT NULL
);
CREATE UNIQUE INDEX GLTRDDetailID ON GLTRD (DetailID);
CREATE INDEX GLTRDDetID ON GLTRD (DetID);
-- Ledgers list an account's lines by date and line: the lines come by
-- account from here, so the database sorts one account at a time (the date
-- is the header's) and the first page does not wait for every line.
CREATE INDEX GLTRDAccountLine ON GLTRD (AccountID, DetID, DetailID);
-- Every line typed shows its account's balance: a sum read from the index.
CREATE INDEX GLTRDBalance ON GLTRD (AccountID, SubAccID, Amount);

-- The voucher lookup lists number, date and user first, and filters on
-- the period that finds a voucher.
CREATE VIEW GLVCHLIST AS
SELECT DocNo, DocDate, AuditUser, BookID, ConfigID, DocMonth, @YEAR@(DocDate) AS DocYear
FROM GLTRH;

-- The last voucher id taken, per id (DetID, DetailID) and database id.
-- Never lowered, so an id is never given twice, even after a delete.
CREATE TABLE GLVoucherIds (
    IdName @TEXT@(10) NOT NULL,
    DbID   INTEGER NOT NULL,
    LastID BIGINT NOT NULL,
    PRIMARY KEY (IdName, DbID)
);

-- Voucher lines with their header, book and names: one row per line. The
-- account transfer writes AccountID and SubAccID through it (on GLTRD),
-- the ledgers select on DocDate, SysDate, BookID, Posted and AuditUser,
-- the customer ledger on SubAccName. Debit and Credit split Amount; SysDate
-- is the header's "yyyymmdd" stamp as a date.
CREATE VIEW GLTRV AS
SELECT d.DetailID, h.DetID, h.BookID, h.ConfigID, h.DocNo, h.DocMonth, h.DocDate, @YMDDATE@(h.SysDate) AS SysDate,
       h.Posted, h.AuditUser, h.AuditTime, h.DbID, b.BookName,
       d.AccountID, d.SubAccID, a.AccountName, s.SubAccName, d.Narration, d.ChequeNo, d.Amount,
       CASE WHEN d.Amount > 0 THEN d.Amount ELSE 0 END AS Debit,
       CASE WHEN d.Amount < 0 THEN -d.Amount ELSE 0 END AS Credit
FROM GLTRD d
JOIN GLTRH h ON h.DetID = d.DetID
LEFT JOIN GLBOOKS b ON b.BookID = h.BookID
LEFT JOIN GLAMF a ON a.AccountID = d.AccountID
LEFT JOIN GLAMFSL s ON s.AccountID = d.AccountID AND s.SubAccID = d.SubAccID;
