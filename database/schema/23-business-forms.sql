-- Payment promises, their status and customer claims of the main
-- program's business windows.

-- A promise of an instalment customer to pay by PromDate; DocID counts per
-- LocID and must stay the second column (the promise lookup returns it).
CREATE TABLE PSCUSP (
    LocID     INTEGER NOT NULL,
    DocID     INTEGER NOT NULL,
    docdate   DATE,
    CustLocID INTEGER,
    TypeID    @TEXT@(10),
    CustID    INTEGER,
    DueBal    NUMERIC(19,4),
    PromDate  DATE,
    Descp     @TEXT@(255),
    SysDate   @TEXT@(8),
    DbID      INTEGER,
    PRIMARY KEY (LocID, DocID)
);

-- What sp_PromiseStatus finds of each promise: PaidAmt received from the
-- customer between docdate and PromDate; Status 1 kept, 2 broken, 0 pending.
CREATE TABLE PSCUSPS (
    LocID   INTEGER NOT NULL,
    DocID   INTEGER NOT NULL,
    PaidAmt NUMERIC(19,4) NOT NULL DEFAULT 0,
    Status  INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (LocID, DocID)
);

-- Claims, repairs and alterations the branches file (written outside the
-- suite); head office answers them.
CREATE TABLE Complaints (
    DocID       INTEGER NOT NULL PRIMARY KEY,
    docdate     DATE,
    Title       INTEGER,
    Customer    @TEXT@(100),
    contact     @TEXT@(15),
    BillNo      @TEXT@(15),
    BranchID    INTEGER,
    Type        INTEGER,
    CustRemarks @TEXT@(255),
    MgrRemarks  @TEXT@(255),
    HoStatus    INTEGER,
    hoRemarks   @TEXT@(255),
    AproxDate   DATE,
    DocStatus   INTEGER,
    Complete    INTEGER NOT NULL DEFAULT 0,
    AudtDate    TIMESTAMP
);
