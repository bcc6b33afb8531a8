-- The company schema of version 1: what every company database made before
-- schema versions holds. Frozen for the upgrade tests; never edit.

-- 00-foundation.sql
-- Company database schema; later subsystems add their files in building order.
--
-- Every file is portable SQL that SQLite and PostgreSQL both accept:
-- NUMERIC(19,4) amounts, INTEGER flags 0/1, DATE, TIMESTAMP. The schema
-- runner replaces these tokens per back end:
--   @IDENTITY@   type and constraint of an auto-numbered integer primary key
--                ("ObjID @IDENTITY@,")
--   @TEXT@       text that compares without regard to case
--                (TEXT COLLATE NOCASE on SQLite, CITEXT on PostgreSQL)
--   @TEXT@(n)    the same; n records the original column width, which the
--                screens hold to: no back end enforces it
--   @NOW@        the server's current local date and time, as a DEFAULT
--   @TODAY@      the server's current date, as a DEFAULT
-- Tokens inside quotes and comments are left alone.
--
-- Statements end with ';' outside quotes and comments (-- and /* */). A
-- statement that holds ';' itself, such as a trigger's BEGIN ... END body,
-- is written between a line "-- @block" and a line "-- @end": all between
-- them runs as one statement.
--
-- A comment line holding only a file name ("-- 10-gl.sql") marks where a
-- joined file begins: do not write one in a schema file.

-- 01-security.sql
-- Security: the rights catalogue and the rights granted per user. The
-- users themselves live in the shared security store (database/orgs.sql).

-- Every rights key (menu key or permission) with its caption and place in
-- the navigation. Rows are added as administrators open screens; the unique
-- index keeps two workstations registering one key at once to one row.
CREATE TABLE Objects (
    ObjID      @IDENTITY@,
    ObjSName   @TEXT@(50) NOT NULL,
    ObjName    @TEXT@(100),
    ModuleName @TEXT@(50),
    SubMenu    @TEXT@(50)
);
CREATE UNIQUE INDEX ObjectsObjSName ON Objects (ObjSName);

-- Object rights: Rights 1 granted, 0 not granted; a missing row refuses.
CREATE TABLE UserAuth (
    UserID @TEXT@(12) NOT NULL,
    ObjID  INTEGER NOT NULL REFERENCES Objects (ObjID) ON DELETE CASCADE,
    Rights INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (UserID, ObjID)
);

-- Location rights: a row grants. LocType 0 use in documents, 1 transfer
-- from, 2 transfer to.
CREATE TABLE UserLocs (
    UserID  @TEXT@(12) NOT NULL,
    LocID   INTEGER NOT NULL,
    LocType SMALLINT NOT NULL,
    PRIMARY KEY (UserID, LocID, LocType)
);

-- One row per user and rights key.
CREATE VIEW qUAuth AS
SELECT a.UserID, o.ObjID, o.ObjSName, o.ModuleName, o.SubMenu, a.Rights
FROM UserAuth a
JOIN Objects o ON o.ObjID = a.ObjID;

-- Per user and module: cRights counts the granted rights.
CREATE VIEW qUAuthM AS
SELECT a.UserID, o.ModuleName,
       SUM(CASE WHEN a.Rights <> 0 THEN 1 ELSE 0 END) AS cRights
FROM UserAuth a
JOIN Objects o ON o.ObjID = a.ObjID
GROUP BY a.UserID, o.ModuleName;

-- Per user, module and sub-menu: cRights counts the granted rights.
CREATE VIEW qUAuthM1 AS
SELECT a.UserID, o.ModuleName, o.SubMenu,
       SUM(CASE WHEN a.Rights <> 0 THEN 1 ELSE 0 END) AS cRights
FROM UserAuth a
JOIN Objects o ON o.ObjID = a.ObjID
GROUP BY a.UserID, o.ModuleName, o.SubMenu;

-- 04-shell.sql
-- Main shell: the users' favourites and the custom shortcuts of the item list.

-- One row per favourite of a user; sortid orders a user's list, the next
-- favourite taking the highest plus one.
CREATE TABLE favourites (
    FavID    @IDENTITY@,
    userid   @TEXT@(12) NOT NULL,
    objKey   @TEXT@(50) NOT NULL,
    objText  @TEXT@(160),
    objImage @TEXT@(20),
    sortid   INTEGER NOT NULL
);
CREATE UNIQUE INDEX favouritesUserSort ON favourites (userid, sortid);

-- Custom shortcuts: a key of the item list that opens a control by its
-- ProgID in a window of the given caption; AllowEdit "T" or "F".
CREATE TABLE insight (
    IconKey     @TEXT@(50) NOT NULL PRIMARY KEY,
    IconText    @TEXT@(50),
    IconImage   @TEXT@(20),
    ControlName @TEXT@(50),
    ControlText @TEXT@(50),
    AllowEdit   @TEXT@(1)
);

-- 05-gl-setup.sql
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

-- 06-inventory-setup.sql
-- Inventory setup and item master.

-- Inventory options: one row per company database.
CREATE TABLE ICSETUP (
    CompanyID     @TEXT@(10) NOT NULL PRIMARY KEY,
    Segment1      @TEXT@(15),
    Segment2      @TEXT@(15),
    Segment3      @TEXT@(15),
    opt4          @TEXT@(15),
    opt5          @TEXT@(15),
    CostingMethod INTEGER,
    AccLinkOn     INTEGER,
    PrBookID      @TEXT@(2),
    RtBookID      @TEXT@(2),
    CnsBookID     @TEXT@(2),
    TrBookID      @TEXT@(2),
    SlBookID      @TEXT@(2),
    PrdBookID     @TEXT@(2),
    PyRecBookID   @TEXT@(2),
    AdjBookID     @TEXT@(2),
    AsmBookID     @TEXT@(2),
    CurrentLocID  INTEGER,
    AllowLocID    INTEGER,
    CDateOnly     INTEGER,
    AllowNegative INTEGER,
    ErrSrNo       INTEGER,
    NoPost        INTEGER,
    SalesLinkOn   INTEGER,
    WHTaxAcc      @TEXT@(15),
    WhTaxPer      NUMERIC(19,4),
    SysDate       @TEXT@(8),
    dbid          INTEGER
);

-- 07-inventory-tax-setup.sql
-- Inventory and tax setup.

-- Locations: branches, shops and warehouses.
CREATE TABLE ICLOC (
    LocID    INTEGER NOT NULL PRIMARY KEY,
    LocName  @TEXT@(50),
    SURec    INTEGER,
    LocShort @TEXT@(15),
    Address  @TEXT@(50),
    City     @TEXT@(50),
    Inactive INTEGER,
    SysDate  @TEXT@(8),
    dbid     INTEGER
);

-- Sales-tax classes "A" to "Z"; "A" is the company's standard class.
CREATE TABLE TXSALE (
    ClassID       @TEXT@(1) NOT NULL PRIMARY KEY,
    classdesc     @TEXT@(50),
    slregno       @TEXT@(50),
    TaxPer        NUMERIC(19,4),
    AddTaxPer     NUMERIC(19,4),
    RefundableAcc @TEXT@(11),
    PayableAcc    @TEXT@(11),
    SysDate       @TEXT@(8),
    dbid          INTEGER
);

-- 09-gl-vouchers.sql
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

-- 11-pos-setup.sql
-- Point-of-sale setup.

-- Point-of-sale options: one row per company database. Holidays holds the
-- weekday digits 1 (Sunday) to 7 (Saturday) of the weekly holidays.
CREATE TABLE PSOPT (
    CompanyID  @TEXT@(10) NOT NULL PRIMARY KEY,
    Holidays   @TEXT@(7),
    STaxIncl   INTEGER,
    InvCopies  INTEGER,
    PaymCopies INTEGER,
    dbid       INTEGER,
    SysDate    DATE
);
