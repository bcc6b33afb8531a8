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
