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
CREATE INDEX PSSALEHOrder ON PSSALEH (LocID, OrdNo);
-- Returns by the sale they return: a plan's charges go back by its first return only.
CREATE INDEX PSSALEHReturn ON PSSALEH (LocID, RetDocNo);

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

-- Sales orders: what a customer orders at a location; no stock moves and
-- nothing is posted. DetID orders the lines of an order as they were typed.
CREATE TABLE PSOrdH (
    LocID       INTEGER NOT NULL,
    DocNo       INTEGER NOT NULL,
    docdate     DATE,
    TypeID      @TEXT@(10),
    CustID      INTEGER,
    PriceList   @TEXT@(10),
    Narration   @TEXT@(100),
    TotalQty    NUMERIC(19,4),
    Amount      NUMERIC(19,4),
    Tax         NUMERIC(19,4),
    AddTax      NUMERIC(19,4),
    Disc        NUMERIC(19,4),
    totamt      NUMERIC(19,4),
    AuditUser   @TEXT@(50),
    AuditTime   TIMESTAMP,
    CommDistrb  NUMERIC(19,4),
    CommMarkt   NUMERIC(19,4),
    CommTrade   NUMERIC(19,4),
    CommSpecial NUMERIC(19,4),
    CommBonus   NUMERIC(19,4),
    FED         NUMERIC(19,4),
    TotPromoAmt NUMERIC(19,4),
    SysDate     @TEXT@(8),
    DbID        INTEGER,
    -- Orders are never posted: saved as posted, with no voucher.
    LinkDetID   BIGINT,
    Posted      INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (LocID, DocNo)
);

CREATE TABLE PSOrdD (
    DetID     @IDENTITY@,
    DocNo     INTEGER NOT NULL,
    LocID     INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    Unit      @TEXT@(10),
    Conver    NUMERIC(19,4),
    Qty       NUMERIC(19,4),
    Rate      NUMERIC(19,4),
    Amount    NUMERIC(19,4),
    Disc      NUMERIC(19,4),
    Tax       NUMERIC(19,4),
    TaxAmt    NUMERIC(19,4),
    TotAmount NUMERIC(19,4),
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
    PromoRate NUMERIC(19,4),
    PromoAmt  NUMERIC(19,4)
);
CREATE INDEX PSOrdDOrder ON PSOrdD (LocID, DocNo, ItemID);
CREATE INDEX PSOrdDItem ON PSOrdD (ItemID);

-- The order lines with something outstanding: the part of the ordered
-- quantity not yet sold, in the line's unit. The sales naming the order
-- (OrdNo, same location) sold Sold of the item in stock units, whatever
-- their unit, returns counting back; it is spent on the order's lines of
-- that item in DetID order (Earlier: what the earlier lines hold, in stock
-- units), each line taking up to its own quantity, converted back to its
-- unit. The divisions multiply by 1.0, as SQLite divides whole numbers to
-- a whole number.
CREATE VIEW ORDSTAT AS
SELECT p.DetID, p.LocID, p.DocNo, p.ItemID, p.Unit, p.Conver, p.Qty, p.Rate, p.Amount, p.Disc, p.Tax,
       p.TaxAmt, p.TotAmount, p.taxper1, p.taxper2, p.taxper3, p.taxper4, p.TaxPer5, p.TaxAmt1, p.TaxAmt2,
       p.TaxAmt3, p.TaxAmt4, p.TaxAmt5, p.TaxAcc1, p.TaxAcc2, p.TaxAcc3, p.TaxAcc4, p.TaxAcc5, p.PromoRate,
       p.PromoAmt, p.QtyOutStand
FROM (SELECT s.*,
             ROUND(s.Qty - COALESCE(CASE WHEN s.Reaching <= 0 THEN 0
                                         WHEN s.Reaching >= s.Qty * s.Conver THEN s.Qty * s.Conver
                                         ELSE s.Reaching END / (NULLIF(s.Conver, 0) * 1.0), 0), 4) AS QtyOutStand
      FROM (SELECT d.*,
                   COALESCE((SELECT SUM(l.Qty * l.Conver) FROM PSSALEH h
                             JOIN PSSALED l ON l.LocID = h.LocID AND l.DocNo = h.DocNo
                             WHERE h.LocID = d.LocID AND h.OrdNo = d.DocNo AND l.ItemID = d.ItemID), 0)
                   - COALESCE((SELECT SUM(e.Qty * e.Conver) FROM PSOrdD e
                               WHERE e.LocID = d.LocID AND e.DocNo = d.DocNo AND e.ItemID = d.ItemID
                                 AND e.DetID < d.DetID), 0) AS Reaching
            FROM PSOrdD d) s) p
WHERE p.QtyOutStand > 0;

-- The orders not yet completed: those with a line in ORDSTAT. DocNo is the
-- second column, which the order lookup returns.
CREATE VIEW PSORDHV AS
SELECT o.LocID, o.DocNo, o.TypeID, o.CustID, o.PriceList, o.Narration, o.docdate, o.totamt
FROM PSOrdH o
WHERE EXISTS (SELECT 1 FROM ORDSTAT s WHERE s.LocID = o.LocID AND s.DocNo = o.DocNo);
