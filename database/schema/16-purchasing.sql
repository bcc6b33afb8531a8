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

-- Requisitions: what a location asks to be procured. Numbered per location;
-- Completed 1 once purchasing has closed it.
CREATE TABLE REQH (
    LocID       INTEGER NOT NULL,
    DocNo       INTEGER NOT NULL,
    DocDate     DATE NOT NULL,
    arrivalDate DATE,
    Narration   @TEXT@(100),
    TotalQty    NUMERIC(19,4) NOT NULL DEFAULT 0,
    ReqNo       NUMERIC(19,4) NOT NULL DEFAULT 0,
    Completed   INTEGER NOT NULL DEFAULT 0,
    AuditUser   @TEXT@(50),
    AuditTime   TIMESTAMP,
    SysDate     @TEXT@(8),
    DbID        INTEGER
);
CREATE UNIQUE INDEX REQHDocNo ON REQH (LocID, DocNo);

-- QIH is the stock in hand when the item was entered; QtyReq what is still
-- asked for, in the line's unit.
CREATE TABLE REQD (
    DetailID INTEGER NOT NULL,
    DocNo    INTEGER NOT NULL,
    LocID    INTEGER NOT NULL,
    ItemID   @TEXT@(13) NOT NULL,
    Unit     @TEXT@(7),
    Conver   NUMERIC(19,4) NOT NULL DEFAULT 1,
    Qty      NUMERIC(19,4) NOT NULL DEFAULT 0,
    SrNo     @TEXT@(50),
    QIH      NUMERIC(19,4) NOT NULL DEFAULT 0,
    QtyReq   NUMERIC(19,4) NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX REQDDetailID ON REQD (DetailID);
CREATE INDEX REQDDocNo ON REQD (LocID, DocNo);

-- The lines of the requisitions not completed, LocID and DocNo first (the
-- lookups return column 1), with POQty the quantity already covered: the
-- lines of purchase orders of the location and of transfers to it that name
-- the requisition (ReqNo), matched by item, unit and conversion; 0 when none.
CREATE VIEW REQSTAT AS
SELECT d.LocID, d.DocNo, d.DetailID, d.ItemID, d.Unit, d.Conver, d.Qty, d.SrNo, d.QIH, d.QtyReq,
       ROUND(COALESCE(o.Ordered, 0) + COALESCE(t.Moved, 0), 4) AS POQty
FROM REQD d
JOIN REQH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo
LEFT JOIN (SELECT p.LocID, p.ReqNo, l.ItemID, l.Unit, l.Conver, SUM(l.Qty) AS Ordered
           FROM POH p JOIN POD l ON l.LocID = p.LocID AND l.DocNo = p.DocNo
           WHERE p.ReqNo <> 0
           GROUP BY p.LocID, p.ReqNo, l.ItemID, l.Unit, l.Conver) o
       ON o.LocID = d.LocID AND o.ReqNo = d.DocNo AND o.ItemID = d.ItemID AND o.Unit = d.Unit
      AND o.Conver = d.Conver
LEFT JOIN (SELECT h2.ToLocID, h2.ReqNo, l.ItemID, l.Unit, l.Conver, SUM(l.Qty) AS Moved
           FROM ICTRANH h2 JOIN ICTRAND l ON l.FromLocID = h2.FromLocID AND l.DocNo = h2.DocNo
           WHERE h2.ReqNo <> 0
           GROUP BY h2.ToLocID, h2.ReqNo, l.ItemID, l.Unit, l.Conver) t
       ON t.ToLocID = d.LocID AND t.ReqNo = d.DocNo AND t.ItemID = d.ItemID AND t.Unit = d.Unit
      AND t.Conver = d.Conver
WHERE h.Completed = 0;
