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

-- Areas by which customers are grouped.
CREATE TABLE ICAREAS (
    AreaID   INTEGER NOT NULL PRIMARY KEY,
    AreaName @TEXT@(50),
    SysDate  @TEXT@(8),
    dbid     INTEGER
);

-- Reorder levels of an item at a location; no stamps.
CREATE TABLE icreord (
    LocID     INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    MinLevel  NUMERIC(19,4),
    MaxLevel  NUMERIC(19,4),
    OrdLevel  NUMERIC(19,4),
    ProjSales NUMERIC(19,4),
    PRIMARY KEY (LocID, ItemID)
);

-- The accounts of a location and an item segment at the inventory
-- options' segment link (SegID "01", "01-02" or "01-02-03").
CREATE TABLE ICACCS (
    LocID       INTEGER NOT NULL,
    SegID       @TEXT@(8) NOT NULL,
    AccRec      @TEXT@(64),
    AccRet      @TEXT@(64),
    AccCost     @TEXT@(64),
    SalesAcc    @TEXT@(64),
    SalesRetAcc @TEXT@(64),
    COGSACC     @TEXT@(64),
    LedType     INTEGER,
    AccUnRlzPr  @TEXT@(64),
    PriceList   @TEXT@(64),
    SysDate     @TEXT@(8),
    dbid        INTEGER,
    PRIMARY KEY (LocID, SegID)
);

-- Sales transaction types; Nature 0 retail, 1 wholesale, 2 sales commission.
CREATE TABLE ICTRTYP (
    TypeID  @TEXT@(4) NOT NULL PRIMARY KEY,
    Descp   @TEXT@(50),
    Nature  INTEGER,
    SysDate @TEXT@(8),
    dbid    INTEGER
);

-- Cost centres and the account (and sub-ledger account, 0 for none) they charge.
CREATE TABLE ICCCNT (
    CCID      @TEXT@(10) NOT NULL PRIMARY KEY,
    CCName    @TEXT@(50),
    AccountID @TEXT@(64),
    SubAccID  INTEGER,
    SysDate   @TEXT@(8),
    DbID      INTEGER
);

-- Income-tax (withholding) classes "A" to "Z"; no stamps.
CREATE TABLE TXINC (
    ClassID    @TEXT@(1) NOT NULL PRIMARY KEY,
    ClassName  @TEXT@(50),
    Rate       NUMERIC(19,4),
    PayableAcc @TEXT@(11)
);

-- Purchase incentive schemes: TQty stock units of the target item sold
-- earn SQty units of the source item; no stamps.
CREATE TABLE ICINCNTQ (
    IncentiveID INTEGER NOT NULL PRIMARY KEY,
    Descp       @TEXT@(50),
    FromDate    DATE,
    ToDate      DATE,
    TItemid     @TEXT@(13),
    TQty        NUMERIC(19,4),
    SItemID     @TEXT@(13),
    SQty        NUMERIC(19,4)
);

-- The sales a scheme's calculation counted.
CREATE TABLE ICINCNTQE (
    IncentiveID INTEGER NOT NULL,
    LocID       INTEGER NOT NULL,
    DocNo       INTEGER NOT NULL,
    PRIMARY KEY (IncentiveID, LocID, DocNo)
);

-- The sales a scheme's calculation created (PSSALEH by LocID and DocNo).
CREATE TABLE ICINCNTQI (
    IncentiveID INTEGER NOT NULL,
    LocID       INTEGER NOT NULL,
    DocNo       INTEGER NOT NULL,
    PRIMARY KEY (IncentiveID, LocID, DocNo)
);
