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

CREATE INDEX POHReqNo ON POH (LocID, ReqNo);

-- Every order line with what came in against it: Received from the
-- receipts, Returned from the returns whose header names the order
-- (PODocNo, same location), in the line's unit; NULL when none. Receipts
-- count in stock units whatever their unit; when an order has several lines
-- of one item, they are filled in detailid order, each up to its quantity,
-- the last taking any excess, so nothing counts twice. Earlier is what the
-- item's earlier lines of the order hold, in stock units. Each line's CASE
-- sits inside the aggregate of its sum, so the sum runs once however often
-- the CASE names it (from a derived table, both back ends copied the sum's
-- subquery into every mention), and Earlier and IsLast run only for a line
-- something came in for. The divisions multiply by 1.0, as SQLite divides
-- whole numbers to a whole number; the CROSS JOINs keep SQLite reading a
-- document's headers before its lines.
CREATE VIEW POSTAT AS
SELECT detailid, LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount, taxper, TaxAmt, SrNo, EngNo,
       taxper1, taxper2, taxper3, taxper4, TaxPer5, TaxAmt1, TaxAmt2, TaxAmt3, TaxAmt4, TaxAmt5,
       TaxAcc1, TaxAcc2, TaxAcc3, TaxAcc4, TaxAcc5,
       (SELECT ROUND(CASE WHEN SUM(l.Qty * l.Conver) IS NULL THEN NULL
                          WHEN SUM(l.Qty * l.Conver) <= s.Earlier THEN 0
                          WHEN s.IsLast = 1 OR SUM(l.Qty * l.Conver) - s.Earlier < s.Qty * s.Conver
                          THEN SUM(l.Qty * l.Conver) - s.Earlier
                          ELSE s.Qty * s.Conver END / (NULLIF(s.Conver, 0) * 1.0), 4)
        FROM ICRECH h CROSS JOIN ICRECD l
        WHERE l.LocID = h.LocID AND l.DocNo = h.DocNo AND h.LocID = s.LocID AND h.PODocNo = s.DocNo
          AND l.ItemID = s.ItemID) AS Received,
       (SELECT ROUND(CASE WHEN SUM(l.Qty * l.Conver) IS NULL THEN NULL
                          WHEN SUM(l.Qty * l.Conver) <= s.Earlier THEN 0
                          WHEN s.IsLast = 1 OR SUM(l.Qty * l.Conver) - s.Earlier < s.Qty * s.Conver
                          THEN SUM(l.Qty * l.Conver) - s.Earlier
                          ELSE s.Qty * s.Conver END / (NULLIF(s.Conver, 0) * 1.0), 4)
        FROM ICRETH h CROSS JOIN ICRETD l
        WHERE l.LocID = h.LocID AND l.DocNo = h.DocNo AND h.LocID = s.LocID AND h.PODocNo = s.DocNo
          AND l.ItemID = s.ItemID) AS Returned
FROM (SELECT d.*,
             COALESCE((SELECT SUM(e.Qty * e.Conver) FROM POD e
                       WHERE e.LocID = d.LocID AND e.DocNo = d.DocNo AND e.ItemID = d.ItemID
                         AND e.detailid < d.detailid), 0) AS Earlier,
             CASE WHEN EXISTS (SELECT 1 FROM POD e
                               WHERE e.LocID = d.LocID AND e.DocNo = d.DocNo AND e.ItemID = d.ItemID
                                 AND e.detailid > d.detailid) THEN 0 ELSE 1 END AS IsLast
      FROM POD d) s;

-- The orders with a line still to come (ordered less received plus
-- returned above 0, rounded as the quantities are kept).
CREATE VIEW POVP AS
SELECT o.*
FROM POH o
WHERE EXISTS (SELECT 1 FROM POSTAT s
              WHERE s.LocID = o.LocID AND s.DocNo = o.DocNo
                AND ROUND(s.Qty - COALESCE(s.Received, 0) + COALESCE(s.Returned, 0), 4) > 0);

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
-- lookups return column 1), with POQty the quantity already covered, in the
-- line's unit: the item on the purchase orders of the location and on the
-- transfers to it that name the requisition (ReqNo), counted in stock units
-- and shared among the requisition's lines of the item in DetailID order,
-- each up to its QtyReq, the last taking any excess; 0 when none.
CREATE VIEW REQSTAT AS
SELECT s.LocID, s.DocNo, s.DetailID, s.ItemID, s.Unit, s.Conver, s.Qty, s.SrNo, s.QIH, s.QtyReq,
       ROUND(CASE WHEN s.Covered <= s.Earlier THEN 0
                  WHEN s.IsLast = 1 OR s.Covered - s.Earlier < s.QtyReq * s.Conver THEN s.Covered - s.Earlier
                  ELSE s.QtyReq * s.Conver END / (NULLIF(s.Conver, 0) * 1.0), 4) AS POQty
FROM (SELECT d.*,
             COALESCE((SELECT SUM(l.Qty * l.Conver)
                       FROM POH p CROSS JOIN POD l
                       WHERE l.LocID = p.LocID AND l.DocNo = p.DocNo AND p.LocID = d.LocID AND p.ReqNo = d.DocNo AND l.ItemID = d.ItemID), 0)
             + COALESCE((SELECT SUM(l.Qty * l.Conver)
                         FROM ICTRANH t CROSS JOIN ICTRAND l
                         WHERE l.FromLocID = t.FromLocID AND l.DocNo = t.DocNo AND t.ToLocID = d.LocID AND t.ReqNo = d.DocNo AND l.ItemID = d.ItemID), 0) AS Covered,
             COALESCE((SELECT SUM(e.QtyReq * e.Conver) FROM REQD e
                       WHERE e.LocID = d.LocID AND e.DocNo = d.DocNo AND e.ItemID = d.ItemID
                         AND e.DetailID < d.DetailID), 0) AS Earlier,
             CASE WHEN EXISTS (SELECT 1 FROM REQD e
                               WHERE e.LocID = d.LocID AND e.DocNo = d.DocNo AND e.ItemID = d.ItemID
                                 AND e.DetailID > d.DetailID) THEN 0 ELSE 1 END AS IsLast
      FROM REQD d
      JOIN REQH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo
      WHERE h.Completed = 0) s;
