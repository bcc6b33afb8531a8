-- General ledger setup.

-- The company record: one row per company database.
CREATE TABLE GLSetup (
    CompanyID       @TEXT@(10) NOT NULL PRIMARY KEY,
    CompanyName     @TEXT@(100),
    Address1        @TEXT@(50),
    Address2        @TEXT@(50),
    Phone           @TEXT@(50),
    Fax             @TEXT@(50),
    Email           @TEXT@(50),
    Sign1           @TEXT@(20),
    Sign2           @TEXT@(20),
    Sign3           @TEXT@(20),
    Sign4           @TEXT@(20),
    Sign5           @TEXT@(20),
    Sign6           @TEXT@(20),
    ClosingAcc      @TEXT@(11),
    FiscalStartDate DATE,
    FiscalEndDate   DATE,
    Seg1Name        @TEXT@(15),
    Seg2Name        @TEXT@(15),
    SaveOnCommit    INTEGER,
    DbID            INTEGER
);

-- Segment 1 of the account code; Family 0 asset, 1 liability, 2 expense,
-- 3 revenue. SysDate ("yyyymmdd") and DbID name the last save.
CREATE TABLE GLSEG1 (
    Seg1ID      @TEXT@(2) NOT NULL PRIMARY KEY,
    SegmentName @TEXT@(50),
    Family      INTEGER NOT NULL DEFAULT 0,
    SysDate     @TEXT@(8),
    DbID        INTEGER
);

-- Segment 2 under a segment 1: Seg2ID is the segment-1 code, "-" and the
-- segment-2 code ("01-001").
CREATE TABLE GLSEG2 (
    Seg2ID      @TEXT@(6) NOT NULL PRIMARY KEY,
    SegmentName @TEXT@(50),
    SysDate     @TEXT@(8),
    DbID        INTEGER
);

-- Optional analysis codes of the accounts (GLAMF.OptFld).
CREATE TABLE GLOPT (
    OptID   INTEGER NOT NULL PRIMARY KEY,
    OptName @TEXT@(100),
    SysDate @TEXT@(8),
    DbID    INTEGER
);

-- The chart of accounts. AccountID "##-###-####" and AccountName come
-- first: lookups return columns by position. Segment2 holds the whole
-- segment-2 key ("01-001"). SLType 0 none, 1 vendors, 2 customers, 3 both.
CREATE TABLE GLAMF (
    AccountID    @TEXT@(11) NOT NULL PRIMARY KEY,
    AccountName  @TEXT@(80),
    Segment1     @TEXT@(2),
    Segment2     @TEXT@(6),
    CreationDate DATE,
    SubLedger    INTEGER NOT NULL DEFAULT 0,
    LocOnly      INTEGER NOT NULL DEFAULT 0,
    LocID        INTEGER NOT NULL DEFAULT 0,
    OptFld       INTEGER NOT NULL DEFAULT 0,
    Inactive     INTEGER NOT NULL DEFAULT 0,
    SLType       INTEGER NOT NULL DEFAULT 0,
    AuditUser    @TEXT@(50),
    AuditTime    TIMESTAMP,
    SysDate      @TEXT@(8),
    DbID         INTEGER
);
CREATE INDEX GLAMFSegment2 ON GLAMF (Segment2);

-- Parties under a control account; SubAccID is numbered per AccountID
-- (highest plus one). The customer master writes some columns only, so
-- all but the key may be null. LedgerType 0 both, 1 receivables,
-- 2 payables; HLV the SubAccID of the higher-level party, as typed.
CREATE TABLE GLAMFSL (
    AccountID  @TEXT@(11) NOT NULL,
    SubAccID   INTEGER NOT NULL,
    SubAccName @TEXT@(100),
    Address1   @TEXT@(50),
    Address2   @TEXT@(50),
    City       @TEXT@(50),
    Phone      @TEXT@(50),
    Contact    @TEXT@(50),
    RegNo      @TEXT@(50),
    ClassID    @TEXT@(1),
    OldSL      @TEXT@(15),
    Credit     NUMERIC(19,4) DEFAULT 0,
    NTN        @TEXT@(50),
    NIC        @TEXT@(50),
    LedgerType INTEGER,
    HLV        @TEXT@(20),
    SysDate    @TEXT@(8),
    DbID       INTEGER,
    PRIMARY KEY (AccountID, SubAccID)
);

-- Voucher books ("JV" is the journal and never a row here). NormalEntry
-- 0 debit, 1 credit, 2 both; Integrated 1 for the books the inventory
-- options name for inventory and sales documents.
CREATE TABLE GLBOOKS (
    BookID      @TEXT@(2) NOT NULL PRIMARY KEY,
    BookName    @TEXT@(50),
    NormalEntry INTEGER NOT NULL DEFAULT 2,
    Restricted  INTEGER,
    Integrated  INTEGER NOT NULL DEFAULT 0,
    SysDate     @TEXT@(8),
    dbid        INTEGER
);

-- Book configurations: the fixed account of a defined book's vouchers.
-- ConfigID is the third column (lookups read it by position). dbid is the
-- database id of the last save; LastUsed is voucher entry's marker of the
-- configuration used last in the book (1 on that one, 0 on the others).
-- PostingOn 0 whole document, 1 specific detail.
CREATE TABLE GLCONFIG (
    BookID    @TEXT@(2) NOT NULL,
    LastUsed  INTEGER NOT NULL DEFAULT 0,
    ConfigID  INTEGER NOT NULL,
    AccountID @TEXT@(11) NOT NULL,
    SubAccID  INTEGER NOT NULL DEFAULT 0,
    PostingOn INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    dbid      INTEGER,
    PRIMARY KEY (BookID, ConfigID)
);
CREATE INDEX GLCONFIGAccount ON GLCONFIG (AccountID, SubAccID);

-- Configurations with the names of their account and party; ConfigID
-- first, as the configuration lookups return the first column. SubAccName
-- is null when the configuration names no party row.
CREATE VIEW GLCNFGV AS
SELECT c.ConfigID, c.BookID, c.AccountID, a.AccountName, c.SubAccID, s.SubAccName, c.PostingOn
FROM GLCONFIG c
LEFT JOIN GLAMF a ON a.AccountID = c.AccountID
LEFT JOIN GLAMFSL s ON s.AccountID = c.AccountID AND s.SubAccID = c.SubAccID;
