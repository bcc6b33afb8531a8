-- Purchase orders: one header row per order, one row per line.

-- Numbered per location; TotalQty, TotalAmt and InclTax are the lines'
-- sums at the last save, at 2 decimals. InclTax 0: no tax calculated.
CREATE TABLE POH (
    LocID       INTEGER NOT NULL,
    DocNo       INTEGER NOT NULL,
    DocDate     DATE NOT NULL,
    arrivalDate DATE,
    AccountID   @TEXT@(11),
    SubAccID    INTEGER NOT NULL DEFAULT 0,
    Narration   @TEXT@(255),
    TotalQty    NUMERIC(19,4) NOT NULL DEFAULT 0,
    TotalAmt    NUMERIC(19,4) NOT NULL DEFAULT 0,
    InclTax     NUMERIC(19,4) NOT NULL DEFAULT 0,
    OrdNo       INTEGER NOT NULL DEFAULT 0,
    ReqNo       INTEGER NOT NULL DEFAULT 0,
    AuditUser   @TEXT@(50),
    AuditTime   TIMESTAMP,
    SysDate     @TEXT@(8),
    DbID        INTEGER
);
CREATE UNIQUE INDEX POHDocNo ON POH (LocID, DocNo);

-- detailid gives the line order.
CREATE TABLE POD (
    detailid @IDENTITY@,
    LocID    INTEGER NOT NULL,
    DocNo    INTEGER NOT NULL,
    ItemID   @TEXT@(13) NOT NULL,
    Unit     @TEXT@(7),
    Conver   NUMERIC(19,4) NOT NULL DEFAULT 1,
    Qty      NUMERIC(19,4) NOT NULL DEFAULT 0,
    Rate     NUMERIC(19,4) NOT NULL DEFAULT 0,
    Amount   NUMERIC(19,4) NOT NULL DEFAULT 0,
    taxper   NUMERIC(19,4) NOT NULL DEFAULT 0,
    TaxAmt   NUMERIC(19,4) NOT NULL DEFAULT 0,
    SrNo     @TEXT@(50),
    EngNo    @TEXT@(50),
    taxper1  NUMERIC(19,4) NOT NULL DEFAULT 0,
    taxper2  NUMERIC(19,4) NOT NULL DEFAULT 0,
    taxper3  NUMERIC(19,4) NOT NULL DEFAULT 0,
    taxper4  NUMERIC(19,4) NOT NULL DEFAULT 0,
    TaxPer5  NUMERIC(19,4) NOT NULL DEFAULT 0,
    TaxAmt1  NUMERIC(19,4) NOT NULL DEFAULT 0,
    TaxAmt2  NUMERIC(19,4) NOT NULL DEFAULT 0,
    TaxAmt3  NUMERIC(19,4) NOT NULL DEFAULT 0,
    TaxAmt4  NUMERIC(19,4) NOT NULL DEFAULT 0,
    TaxAmt5  NUMERIC(19,4) NOT NULL DEFAULT 0,
    TaxAcc1  @TEXT@(11),
    TaxAcc2  @TEXT@(11),
    TaxAcc3  @TEXT@(11),
    TaxAcc4  @TEXT@(11),
    TaxAcc5  @TEXT@(11)
);
CREATE INDEX PODDocNo ON POD (LocID, DocNo);

-- Every order line with what came in against it: Received from the
-- receipts, Returned from the returns to vendors whose header names the
-- order (PODocNo, same location), matched by item, unit and conversion as
-- an order take carries them; NULL when none.
CREATE VIEW POSTAT AS
SELECT d.*, r.Received, t.Returned
FROM POD d
LEFT JOIN (SELECT h.LocID, h.PODocNo, l.ItemID, l.Unit, l.Conver, SUM(l.Qty) AS Received
           FROM ICRECH h JOIN ICRECD l ON l.LocID = h.LocID AND l.DocNo = h.DocNo
           WHERE h.PODocNo <> 0
           GROUP BY h.LocID, h.PODocNo, l.ItemID, l.Unit, l.Conver) r
       ON r.LocID = d.LocID AND r.PODocNo = d.DocNo AND r.ItemID = d.ItemID AND r.Unit = d.Unit
      AND r.Conver = d.Conver
LEFT JOIN (SELECT h.LocID, h.PODocNo, l.ItemID, l.Unit, l.Conver, SUM(l.Qty) AS Returned
           FROM ICRETH h JOIN ICRETD l ON l.LocID = h.LocID AND l.DocNo = h.DocNo
           WHERE h.PODocNo <> 0
           GROUP BY h.LocID, h.PODocNo, l.ItemID, l.Unit, l.Conver) t
       ON t.LocID = d.LocID AND t.PODocNo = d.DocNo AND t.ItemID = d.ItemID AND t.Unit = d.Unit
      AND t.Conver = d.Conver;

-- The orders with a line still to come (ordered less received plus
-- returned above 0); DocNo is the second column, which the lookup returns.
CREATE VIEW POVP AS
SELECT o.*
FROM POH o
WHERE EXISTS (SELECT 1 FROM POSTAT s
              WHERE s.LocID = o.LocID AND s.DocNo = o.DocNo
                AND s.Qty - COALESCE(s.Received, 0) + COALESCE(s.Returned, 0) > 0);
