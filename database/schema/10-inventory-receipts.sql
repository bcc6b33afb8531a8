-- Inventory receipts, returns and openings: receipts and openings share
-- ICRECH/ICRECD (an opening's AccountID is "__-___-____"), returns to
-- vendors are ICRETH/ICRETD. Headers are keyed by location and number;
-- DocNo is the second column because the document lookup returns it.

CREATE TABLE ICRECH (
    LocID     INTEGER NOT NULL,
    DocNo     INTEGER NOT NULL,
    DocDate   DATE,
    AccountID @TEXT@(11),
    SubAccID  INTEGER,
    Narration @TEXT@(100),
    IGPNo     @TEXT@(50),
    BillNo    @TEXT@(50),
    BillDate  DATE,
    TotalQty  NUMERIC(19,4),
    TotalAmt  NUMERIC(19,4),
    InclTax   NUMERIC(19,4),
    BillAmt   NUMERIC(19,4),
    Freight   NUMERIC(19,4),
    whtax     NUMERIC(19,4),
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP,
    PODocNo   INTEGER,
    recDocNo  INTEGER,
    ordno     INTEGER,
    Posted    INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    DbID      INTEGER,
    LinkDetID BIGINT,
    PRIMARY KEY (LocID, DocNo)
);

-- Rate is per stock unit: Amount = Qty x Conver x Rate. DetID is the key
-- the inventory ledger and the cost repair address a line by.
CREATE TABLE ICRECD (
    DetID     @IDENTITY@,
    DocNo     INTEGER NOT NULL,
    LocID     INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    Unit      @TEXT@(10),
    Conver    NUMERIC(19,4),
    Qty       NUMERIC(19,4),
    Rate      NUMERIC(19,4),
    Amount    NUMERIC(19,4),
    taxper    NUMERIC(19,4),
    TaxAmt    NUMERIC(19,4),
    SrNo      @TEXT@(50),
    EngNo     @TEXT@(50),
    taxper1   NUMERIC(19,4),
    taxper2   NUMERIC(19,4),
    taxper3   NUMERIC(19,4),
    taxper4   NUMERIC(19,4),
    TaxPer5   NUMERIC(19,4),
    TaxAmt1   NUMERIC(19,4),
    TaxAmt2   NUMERIC(19,4),
    TaxAmt3   NUMERIC(19,4),
    TaxAmt4   NUMERIC(19,4),
    TaxAmt5   NUMERIC(19,4),
    TaxAcc1   @TEXT@(11),
    TaxAcc2   @TEXT@(11),
    TaxAcc3   @TEXT@(11),
    TaxAcc4   @TEXT@(11),
    TaxAcc5   @TEXT@(11),
    Bags      NUMERIC(19,4),
    DocDate   DATE
);
CREATE INDEX ICRECDDocument ON ICRECD (LocID, DocNo);
-- DocDate copies the header's date at save: the cost engine reads an item's
-- lines in date order from this index.
CREATE INDEX ICRECDItemLoc ON ICRECD (ItemID, LocID, DocDate);
CREATE INDEX ICRECDSrNo ON ICRECD (SrNo);

CREATE TABLE ICRETH (
    LocID     INTEGER NOT NULL,
    DocNo     INTEGER NOT NULL,
    DocDate   DATE,
    AccountID @TEXT@(11),
    SubAccID  INTEGER,
    Narration @TEXT@(100),
    IGPNo     @TEXT@(50),
    BillNo    @TEXT@(50),
    BillDate  DATE,
    TotalQty  NUMERIC(19,4),
    TotalAmt  NUMERIC(19,4),
    InclTax   NUMERIC(19,4),
    BillAmt   NUMERIC(19,4),
    Freight   NUMERIC(19,4),
    whtax     NUMERIC(19,4),
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP,
    PODocNo   INTEGER,
    recDocNo  INTEGER,
    ordno     INTEGER,
    Posted    INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    DbID      INTEGER,
    LinkDetID BIGINT,
    PRIMARY KEY (LocID, DocNo)
);

-- Quantities are stored positive as entered; the ledger gives them their
-- issue sign. Cost is per stock unit at the return's date and CostAmt is
-- Qty x Conver x Cost, unrounded.
CREATE TABLE ICRETD (
    DetID     @IDENTITY@,
    DocNo     INTEGER NOT NULL,
    LocID     INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    Unit      @TEXT@(10),
    Conver    NUMERIC(19,4),
    Qty       NUMERIC(19,4),
    Rate      NUMERIC(19,4),
    Amount    NUMERIC(19,4),
    taxper    NUMERIC(19,4),
    TaxAmt    NUMERIC(19,4),
    SrNo      @TEXT@(50),
    EngNo     @TEXT@(50),
    Cost      NUMERIC(19,4),
    CostAmt   NUMERIC(19,4),
    taxper1   NUMERIC(19,4),
    taxper2   NUMERIC(19,4),
    taxper3   NUMERIC(19,4),
    taxper4   NUMERIC(19,4),
    TaxPer5   NUMERIC(19,4),
    TaxAmt1   NUMERIC(19,4),
    TaxAmt2   NUMERIC(19,4),
    TaxAmt3   NUMERIC(19,4),
    TaxAmt4   NUMERIC(19,4),
    TaxAmt5   NUMERIC(19,4),
    TaxAcc1   @TEXT@(11),
    TaxAcc2   @TEXT@(11),
    TaxAcc3   @TEXT@(11),
    TaxAcc4   @TEXT@(11),
    TaxAcc5   @TEXT@(11),
    Bags      NUMERIC(19,4),
    DocDate   DATE
);
CREATE INDEX ICRETDDocument ON ICRETD (LocID, DocNo);
-- DocDate copies the header's date at save: the cost engine reads an item's
-- lines in date order from this index.
CREATE INDEX ICRETDItemLoc ON ICRETD (ItemID, LocID, DocDate);
CREATE INDEX ICRETDSrNo ON ICRETD (SrNo);

-- A purchase order's deliveries and a receipt's returns are found by these.
CREATE INDEX ICRECHPODocNo ON ICRECH (LocID, PODocNo);
CREATE INDEX ICRETHPODocNo ON ICRETH (LocID, PODocNo);
CREATE INDEX ICRETHRecDocNo ON ICRETH (LocID, recDocNo);
