-- Payment receipts: money a customer pays at a location's cash desk, with
-- its payment lines; the sale adjustments that move his balance otherwise;
-- the view of his active instalments.

-- A receipt is (LocID, RecID); CustLocID, TypeID and CustID name the
-- customer. DocNo is the sale whose receipt it is, 0 or NULL for others.
-- Status 0 open, 1 completed; ComNo is given once, at completion.
CREATE TABLE PSPYRECH (
    RecID        INTEGER NOT NULL,
    LocID        INTEGER NOT NULL,
    DocDate      DATE,
    CustLocID    INTEGER,
    TypeID       @TEXT@(10),
    CustID       INTEGER,
    DocNo        INTEGER,
    DueAmt       NUMERIC(19,4),
    PrAmt        NUMERIC(19,4),
    RtAmt        NUMERIC(19,4),
    SurchAmt     NUMERIC(19,4),
    ServiceChrgs NUMERIC(19,4),
    Disc         NUMERIC(19,4),
    DeffAmt      NUMERIC(19,4),
    DeffDate     DATE,
    TotalAmt     NUMERIC(19,4),
    Narr         @TEXT@(100),
    PDC          INTEGER NOT NULL DEFAULT 0,
    Status       INTEGER NOT NULL DEFAULT 0,
    ComNo        INTEGER,
    CmpUser      @TEXT@(50),
    CmpDate      TIMESTAMP,
    OpenUser     @TEXT@(50),
    OpenDate     TIMESTAMP,
    AuditUser    @TEXT@(50),
    Location     INTEGER,
    LinkDetID    BIGINT,
    Posted       INTEGER NOT NULL DEFAULT 0,
    SysDate      @TEXT@(8),
    DbID         INTEGER,
    PRIMARY KEY (LocID, RecID)
);
-- Completion numbers count per location; 0 and NULL mean not yet given.
CREATE UNIQUE INDEX PSPYRECHComNo ON PSPYRECH (LocID, ComNo) WHERE ComNo > 0;
CREATE INDEX PSPYRECHSale ON PSPYRECH (LocID, DocNo);
CREATE INDEX PSPYRECHCustomer ON PSPYRECH (CustLocID, TypeID, CustID);

-- Payment lines of a receipt, written as a whole in the order typed.
CREATE TABLE PSPYRECD (
    DetID     @IDENTITY@,
    LocID     INTEGER NOT NULL,
    RecID     INTEGER NOT NULL,
    PayModeID INTEGER,
    Descp     @TEXT@(50),
    PDCDate   DATE,
    Amount    NUMERIC(19,4)
);
CREATE INDEX PSPYRECDReceipt ON PSPYRECD (LocID, RecID);
CREATE INDEX PSPYRECDPayMode ON PSPYRECD (LocID, PayModeID);

-- Sale adjustments: TransType 0 write-off, 1 discount (side 1 owes less),
-- 2 transfer (side 1 takes over Amount1 of side 2's debt). The side 2
-- columns are NULL except on transfers.
CREATE TABLE PSADJ (
    LocID     INTEGER NOT NULL,
    DocNo     INTEGER NOT NULL,
    DocDate   DATE,
    TransType SMALLINT,
    TrTypeID1 @TEXT@(10),
    CustID1   INTEGER,
    Amount1   NUMERIC(19,4),
    PrAmt1    NUMERIC(19,4),
    RtAmt1    NUMERIC(19,4),
    LocID2    INTEGER,
    TrTypeID2 @TEXT@(10),
    CustID2   INTEGER,
    PrAmt2    NUMERIC(19,4),
    RtAmt2    NUMERIC(19,4),
    LinkDetID BIGINT,
    Posted    INTEGER NOT NULL DEFAULT 0,
    AuditUser @TEXT@(50),
    AuditDate TIMESTAMP,
    SysDate   @TEXT@(8),
    DbID      INTEGER,
    PRIMARY KEY (LocID, DocNo)
);
CREATE INDEX PSADJSide1 ON PSADJ (LocID, TrTypeID1, CustID1);
CREATE INDEX PSADJSide2 ON PSADJ (LocID2, TrTypeID2, CustID2);

-- A customer's balance and instalments are read by location, type and
-- customer from the sales and plans too.
CREATE INDEX PSSALEHCustomer ON PSSALEH (LocID, TypeID, CustID);
CREATE INDEX PSINSTLHCustomer ON PSINSTLH (LocID, CustID, TypeID);

-- The instalments of plans still running: a returned sale's plan is
-- Inactive and draws no due amount or surcharge. RecAmt, RedDate and RecID
-- are kept by ClearInstallments.
CREATE VIEW PSINSTLHV AS
SELECT h.LocID, h.TypeID, h.CustID, h.DocNo, d.InsNo, d.dueDate AS DueDate, h.InsType,
       h.BillAmt, h.Advance, h.HireAmt, d.prAmt AS PrAmt, d.hcAmt AS HCAmt, d.InsAmt, d.RecAmt,
       d.RedDate, d.RecID
FROM PSINSTLH h
JOIN PSINSTLD d ON d.LocID = h.LocID AND d.DocID = h.DocNo
WHERE COALESCE(h.Inactive, 0) = 0;

-- A customer's balance leaves out the vouchers that documents link to.
CREATE INDEX PSPYRECHVoucher ON PSPYRECH (LinkDetID);
CREATE INDEX PSADJVoucher ON PSADJ (LinkDetID);
CREATE INDEX PSSALEHVoucher ON PSSALEH (LinkDetID);
