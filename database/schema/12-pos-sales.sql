-- Point-of-sale sales: the sale header and lines, and the instalment plan
-- of a hire sale with one row per instalment.

-- TotalQty is negative for a sale return; RetDocNo names the returned hire
-- sale of the same location.
CREATE TABLE PSSALEH (
    LocID       INTEGER NOT NULL,
    DocNo       INTEGER NOT NULL,
    DocDate     DATE,
    TypeID      @TEXT@(10),
    CustID      INTEGER,
    PriceList   @TEXT@(10),
    Narration   @TEXT@(100),
    OGP         @TEXT@(50),
    TotalQty    NUMERIC(19,4),
    Amount      NUMERIC(19,4),
    tax         NUMERIC(19,4),
    AddTax      NUMERIC(19,4),
    Disc        NUMERIC(19,4),
    totamt      NUMERIC(19,4),
    OrdNo       INTEGER,
    AuditUser   @TEXT@(50),
    AuditTime   TIMESTAMP,
    Paid        INTEGER,
    PartialPaid INTEGER,
    Narr1       @TEXT@(100),
    CommDistrb  NUMERIC(19,4),
    CommMarkt   NUMERIC(19,4),
    CommTrade   NUMERIC(19,4),
    CommSpecial NUMERIC(19,4),
    CommBonus   NUMERIC(19,4),
    fed         NUMERIC(19,4),
    TotPromoAmt NUMERIC(19,4),
    RetDocNo    INTEGER,
    LinkDetID   BIGINT,
    Posted      INTEGER NOT NULL DEFAULT 0,
    SysDate     @TEXT@(8),
    DbID        INTEGER,
    InvNo       @TEXT@(50),
    InvDate     DATE,
    PRIMARY KEY (LocID, DocNo)
);

-- Rate is per sale unit; Qty and CostAmt are negative for a returned item.
-- Cost is per stock unit when the sale was saved.
CREATE TABLE PSSALED (
    DetID     @IDENTITY@,
    DocNo     INTEGER NOT NULL,
    LocID     INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    Unit      @TEXT@(10),
    conver    NUMERIC(19,4),
    Qty       NUMERIC(19,4),
    Rate      NUMERIC(19,4),
    Amount    NUMERIC(19,4),
    Disc      NUMERIC(19,4),
    tax       NUMERIC(19,4),
    TaxAmt    NUMERIC(19,4),
    TotAmount NUMERIC(19,4),
    SrNo      @TEXT@(50),
    EngNo     @TEXT@(50),
    HireAmt   NUMERIC(19,4),
    Cost      NUMERIC(19,4),
    CostAmt   NUMERIC(19,4),
    taxper1   NUMERIC(19,4),
    taxper2   NUMERIC(19,4),
    taxper3   NUMERIC(19,4),
    taxper4   NUMERIC(19,4),
    taxper5   NUMERIC(19,4),
    taxamt1   NUMERIC(19,4),
    taxamt2   NUMERIC(19,4),
    taxamt3   NUMERIC(19,4),
    taxamt4   NUMERIC(19,4),
    taxamt5   NUMERIC(19,4),
    taxacc1   @TEXT@(11),
    taxacc2   @TEXT@(11),
    taxacc3   @TEXT@(11),
    taxacc4   @TEXT@(11),
    taxacc5   @TEXT@(11),
    PromoRate NUMERIC(19,4),
    PromoAmt  NUMERIC(19,4),
    DocDate   DATE
);
CREATE INDEX PSSALEDDocument ON PSSALED (LocID, DocNo);
-- DocDate copies the header's date at save: the cost engine reads an item's
-- lines in date order from this index.
CREATE INDEX PSSALEDItemLoc ON PSSALED (ItemID, LocID, DocDate);
CREATE INDEX PSSALEDSrNo ON PSSALED (SrNo);

-- One plan per hire sale (DocNo is the sale's). InsType is the frequency
-- 0 daily ... 6 yearly; Inactive is 1 once a hire-sale return names it.
CREATE TABLE PSINSTLH (
    LocID      INTEGER NOT NULL,
    DocNo      INTEGER NOT NULL,
    BillAmt    NUMERIC(19,4),
    HireAmt    NUMERIC(19,4),
    Advance    NUMERIC(19,4),
    ServiceAmt NUMERIC(19,4),
    InstNos    INTEGER,
    InsType    INTEGER,
    NearRound  NUMERIC(19,4),
    CustID     INTEGER,
    TypeID     @TEXT@(10),
    Inactive   INTEGER,
    SysDate    @TEXT@(8),
    DbID       INTEGER,
    PRIMARY KEY (LocID, DocNo)
);

-- DocID is the plan's DocNo; RecAmt, and RedDate and RecID of the receipt
-- whose money reached the instalment, are kept by ClearInstallments.
CREATE TABLE PSINSTLD (
    LocID   INTEGER NOT NULL,
    DocID   INTEGER NOT NULL,
    InsNo   INTEGER NOT NULL,
    dueDate DATE,
    prAmt   NUMERIC(19,4),
    hcAmt   NUMERIC(19,4),
    InsAmt  NUMERIC(19,4),
    RecAmt  NUMERIC(19,4),
    RedDate DATE,
    RecID   INTEGER,
    PRIMARY KEY (LocID, DocID, InsNo)
);
