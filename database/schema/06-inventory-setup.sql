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

-- Item-code segments: level 1 codes, level 2 codes under a level 1 code
-- ("01-02"), level 3 codes under a level 2 code ("01-02-03").
CREATE TABLE ICSEG1 (
    Seg1ID   @TEXT@(2) NOT NULL PRIMARY KEY,
    Seg1Name @TEXT@(30),
    SysDate  @TEXT@(8),
    DbID     INTEGER
);

CREATE TABLE ICSEG2 (
    Seg2ID   @TEXT@(5) NOT NULL PRIMARY KEY,
    Seg2Name @TEXT@(30),
    Seg1ID   @TEXT@(2),
    SysDate  @TEXT@(8),
    DbID     INTEGER
);

CREATE TABLE ICSEG3 (
    Seg3ID   @TEXT@(8) NOT NULL PRIMARY KEY,
    Seg3Name @TEXT@(30),
    Seg1ID   @TEXT@(2),
    Seg2ID   @TEXT@(5),
    SysDate  @TEXT@(8),
    DbID     INTEGER
);

-- Items: "01-02-03-0001", three segment codes and a serial. barcode is the
-- item's serial number; opt4/opt5 name rows of ICOPT4/ICOPT5 (0: none);
-- Stax..Stax4 are TXSALE classes or NULL; EItemID names the item's empty
-- container item; pickingseq travels to the branch tills.
CREATE TABLE ICITEM (
    ItemID     @TEXT@(13) NOT NULL PRIMARY KEY,
    Descp      @TEXT@(70),
    seg1id     @TEXT@(2),
    seg2id     @TEXT@(5),
    seg3id     @TEXT@(8),
    crdate     DATE,
    barcode    @TEXT@(50),
    Comm1      @TEXT@(100),
    Comm2      @TEXT@(100),
    Comm3      @TEXT@(100),
    opt4       INTEGER,
    opt5       INTEGER,
    Stax       @TEXT@(1),
    Stax1      @TEXT@(1),
    Stax2      @TEXT@(1),
    Stax3      @TEXT@(1),
    Stax4      @TEXT@(1),
    stockunit  @TEXT@(15),
    Picture    @TEXT@(255),
    inactive   INTEGER,
    EItemID    @TEXT@(13),
    audituser  @TEXT@(50),
    audittime  TIMESTAMP,
    SysDate    @TEXT@(8),
    dbid       INTEGER,
    pickingseq INTEGER
);
CREATE INDEX ICITEMBarcode ON ICITEM (barcode);
CREATE INDEX ICITEMSeg3 ON ICITEM (seg3id);
-- Codes folded to lower case, as finding an item by any code compares
-- them: a probe then compares plain text, not case-insensitive text.
CREATE INDEX ICITEMLowerID ON ICITEM (lower(ItemID));
CREATE INDEX ICITEMLowerBarcode ON ICITEM (lower(barcode));

-- Units of an item: Conver stock units make one of the unit; the unit of
-- factor 1 is ICITEM.stockunit. SysDate lets the branch transfer pick
-- the units of items saved since a day.
CREATE TABLE ICUNIT (
    ItemID  @TEXT@(13) NOT NULL,
    Unit    @TEXT@(15) NOT NULL,
    Conver  NUMERIC(19,4),
    SysDate @TEXT@(8),
    PRIMARY KEY (ItemID, Unit)
);

-- Barcodes and other codes an item is also found by, its own code without
-- dashes among them; a code belongs to one item at most.
CREATE TABLE ICITEML (
    ItemID    @TEXT@(13) NOT NULL,
    item      @TEXT@(50) NOT NULL,
    audituser @TEXT@(50),
    audittime TIMESTAMP,
    SysDate   @TEXT@(8),
    dbid      INTEGER,
    PRIMARY KEY (ItemID, item)
);
CREATE UNIQUE INDEX ICITEMLCode ON ICITEML (item);
CREATE INDEX ICITEMLLowerCode ON ICITEML (lower(item));

-- The bytes of an item's picture file, as the user picked it.
CREATE TABLE ICITEMP (
    ItemID      @TEXT@(13) NOT NULL PRIMARY KEY,
    ItemPicture @BYTES@
);

-- The codes of the item's optional fields 4 and 5.
CREATE TABLE ICOPT4 (
    OptID   INTEGER NOT NULL PRIMARY KEY,
    OptDesc @TEXT@(50)
);

CREATE TABLE ICOPT5 (
    OptID   INTEGER NOT NULL PRIMARY KEY,
    OptDesc @TEXT@(50)
);

-- Price lists.
CREATE TABLE ICPRC (
    PriceList     @TEXT@(10) NOT NULL PRIMARY KEY,
    PriceListName @TEXT@(50),
    SysDate       @TEXT@(8),
    dbid          INTEGER
);

-- The price of an item in a price list. BaseAmt is the price less the
-- three commissions, less the discount on that; Promo is kept by the
-- point-of-sale price form.
CREATE TABLE ICPRIC (
    PriceList  @TEXT@(10) NOT NULL,
    ItemID     @TEXT@(13) NOT NULL,
    Price      NUMERIC(19,4),
    CommDistrb NUMERIC(19,4),
    CommMarkt  NUMERIC(19,4),
    CommTrade  NUMERIC(19,4),
    FED        NUMERIC(19,4),
    Disc       NUMERIC(19,4),
    BaseAmt    NUMERIC(19,4),
    Promo      NUMERIC(19,4) DEFAULT 0,
    SysDate    @TEXT@(8),
    dbid       INTEGER,
    PRIMARY KEY (PriceList, ItemID)
);
CREATE INDEX ICPRICItem ON ICPRIC (ItemID);
