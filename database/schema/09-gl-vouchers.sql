-- General ledger vouchers: one header row per voucher, one row per line.

-- Posted 0 until voucher posting sets 1; SysDate is the day of the last
-- save as "yyyymmdd"; LocID only for vouchers of the import and copy tools.
CREATE TABLE GLTRH (
    DetID     @IDENTITY@,
    BookID    @TEXT@(2) NOT NULL,
    ConfigID  INTEGER NOT NULL DEFAULT 0,
    DocNo     INTEGER NOT NULL,
    DocMonth  INTEGER NOT NULL,
    DocDate   DATE NOT NULL,
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP,
    Posted    INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    DbID      INTEGER,
    LocID     INTEGER
);
CREATE INDEX GLTRHDocNo ON GLTRH (BookID, ConfigID, DocMonth, DocNo);

-- Amount is debit minus credit; the lines of a voucher add up to 0.
-- DetailID gives the order in which the lines were written.
CREATE TABLE GLTRD (
    DetailID  @IDENTITY@,
    DetID     INTEGER NOT NULL,
    AccountID @TEXT@(11) NOT NULL,
    SubAccID  INTEGER NOT NULL DEFAULT 0,
    Narration @TEXT@(100),
    ChequeNo  @TEXT@(50),
    Amount    NUMERIC(19,4) NOT NULL
);
CREATE INDEX GLTRDDetID ON GLTRD (DetID);
-- Ledgers list an account's lines by date and line: the lines come by
-- account from here, so the database sorts one account at a time (the date
-- is the header's) and the first page does not wait for every line.
CREATE INDEX GLTRDAccountLine ON GLTRD (AccountID, DetID, DetailID);
