-- Stock movement documents: transfers between locations and consumptions
-- against cost centres.

-- Numbered per from-location; the key is the first two columns because the
-- data transfer import takes a header's key from them.
CREATE TABLE ICTRANH (
    FromLocID INTEGER NOT NULL,
    DocNo     INTEGER NOT NULL,
    DocDate   DATE,
    ToLocID   INTEGER,
    Narration @TEXT@(100),
    TotalQty  NUMERIC(19,4),
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP,
    OrdNo     NUMERIC(19,4),
    Posted    INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    DbID      INTEGER,
    ShowPrice INTEGER,
    ReqNo     INTEGER,
    LinkDetID BIGINT,
    PRIMARY KEY (FromLocID, DocNo)
);

-- Cost is per stock unit at the from-location; Amount = Qty x Conver x Cost.
-- DetID comes first: the data transfer import skips it.
CREATE TABLE ICTRAND (
    DetID     @IDENTITY@,
    DocNo     INTEGER NOT NULL,
    FromLocID INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    Unit      @TEXT@(10),
    Conver    NUMERIC(19,4),
    Qty       NUMERIC(19,4),
    Cost      NUMERIC(19,4),
    Amount    NUMERIC(19,4),
    SrNo      @TEXT@(50),
    EngNo     @TEXT@(50),
    Price     NUMERIC(19,4),
    DocDate   DATE
);
CREATE INDEX ICTRANDDocument ON ICTRAND (FromLocID, DocNo);
-- DocDate copies the header's date at save: the cost engine reads an item's
-- lines in date order from this index.
CREATE INDEX ICTRANDItemLoc ON ICTRAND (ItemID, FromLocID, DocDate);
CREATE INDEX ICTRANDSrNo ON ICTRAND (SrNo);
CREATE INDEX ICTRANHToLoc ON ICTRANH (ToLocID, DocNo);
CREATE INDEX ICTRANHReqNo ON ICTRANH (ToLocID, ReqNo);

-- One number series across all locations. ConsType 1 marks an adjustment
-- whose line costs were entered by hand (the cost repair keeps them).
CREATE TABLE ICCNSH (
    DocNo     INTEGER NOT NULL PRIMARY KEY,
    DocDate   DATE,
    CCID      @TEXT@(10),
    LocID     INTEGER,
    Narration @TEXT@(100),
    TotalQty  NUMERIC(19,4),
    OrdNo     NUMERIC(19,4),
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP,
    Posted    INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    DbID      INTEGER,
    LinkDetID BIGINT,
    ConsType  INTEGER
);
CREATE INDEX ICCNSHLocation ON ICCNSH (LocID, DocNo);

-- A negative Qty adds to stock. A consumption's Cost is the engine's cost
-- per stock unit and Amount = Qty x Conver x Cost; an adjustment's Amount
-- is entered by hand and Cost is Amount / Qty.
CREATE TABLE ICCNSD (
    DetID     @IDENTITY@,
    DocNo     INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    Unit      @TEXT@(10),
    Conver    NUMERIC(19,4),
    Qty       NUMERIC(19,4),
    Cost      NUMERIC(19,4),
    Amount    NUMERIC(19,4),
    SrNo      @TEXT@(50),
    EngNo     @TEXT@(50),
    Bags      NUMERIC(19,4),
    DocDate   DATE
);
CREATE INDEX ICCNSDDocument ON ICCNSD (DocNo);
-- DocDate copies the header's date at save: the cost engine reads an item's
-- lines in date order from this index.
CREATE INDEX ICCNSDItem ON ICCNSD (ItemID, DocDate);
CREATE INDEX ICCNSDSrNo ON ICCNSD (SrNo);

-- Non-stock gate passes: inward (TypeID 0) and outward (1), numbered per
-- type. DocNo is the second column: the pass lookups list the table as it
-- stands and return the column at position 1. Sign2 1 marks an approved
-- pass, which is no longer saved or deleted.
CREATE TABLE ICNSGPH (
    TypeID     INTEGER NOT NULL,
    DocNo      INTEGER NOT NULL,
    docdate    DATE,
    partyid    INTEGER,
    gptype     INTEGER,
    Narration  @TEXT@(100),
    gpdocno    INTEGER,
    DriverName @TEXT@(50),
    VehicleNo  @TEXT@(50),
    Sign2      INTEGER,
    audituser  @TEXT@(50),
    AuditTime  TIMESTAMP,
    PRIMARY KEY (TypeID, DocNo)
);

-- Lines in the order they stood on the screen (ascending detailid).
CREATE TABLE ICNSGPD (
    detailid @IDENTITY@,
    DocNo    INTEGER NOT NULL,
    TypeID   INTEGER NOT NULL,
    ItemID   @TEXT@(13) NOT NULL,
    Unit     @TEXT@(10),
    Conver   NUMERIC(19,4),
    Qty      NUMERIC(19,4),
    SrNo     @TEXT@(50),
    EngNo    @TEXT@(50),
    Thans    NUMERIC(19,4)
);
CREATE INDEX ICNSGPDDocument ON ICNSGPD (TypeID, DocNo);

-- The parties goods come from or go to; PartyID is the first column, which
-- the party lookup returns.
CREATE TABLE ICNSGPP (
    PartyID   @IDENTITY@,
    PartyName @TEXT@(100)
);
