-- Assemblies: components issued at cost, produced items received with the
-- components' total, waste received at no value. Numbered per location;
-- DocNo is the second column because the document lookup returns it.

CREATE TABLE ICASMH (
    LocID     INTEGER NOT NULL,
    DocNo     INTEGER NOT NULL,
    DocDate   DATE,
    Narration @TEXT@(100),
    ordno     NUMERIC(19,4),
    BomID     INTEGER,
    bomqty    NUMERIC(19,4),
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP,
    Posted    INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    DbID      INTEGER,
    LinkDetID BIGINT,
    PRIMARY KEY (LocID, DocNo)
);

-- TransType 9 component consumed, 7 produced item, 8 waste or by-product;
-- quantities keep their entered sign, TransType gives the direction.
CREATE TABLE ICASMD (
    DetailID  @IDENTITY@,
    DocNo     INTEGER NOT NULL,
    LocID     INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    Unit      @TEXT@(10),
    Conver    NUMERIC(19,4),
    Qty       NUMERIC(19,4),
    Rate      NUMERIC(19,4),
    Amount    NUMERIC(19,4),
    TransType INTEGER NOT NULL,
    SrNo      @TEXT@(50),
    EngNo     @TEXT@(50),
    DocDate   DATE
);
CREATE INDEX ICASMDDocument ON ICASMD (LocID, DocNo);
-- DocDate copies the header's date at save: the cost engine reads an item's
-- lines in date order from this index.
CREATE INDEX ICASMDItemLoc ON ICASMD (ItemID, LocID, TransType, DocDate);
CREATE INDEX ICASMDSrNo ON ICASMD (SrNo);

-- Bills of materials: the recipe of one finished item, master data that
-- assemblies are filled from. Lines with Qty above 0 are components, below
-- 0 by-products; DetailID keeps the order they were entered in.
CREATE TABLE ICBOMH (
    BomID     INTEGER NOT NULL PRIMARY KEY,
    ItemID    @TEXT@(13),
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP
);

CREATE TABLE ICBOMD (
    DetailID  @IDENTITY@,
    BomID     INTEGER NOT NULL,
    ItemID    @TEXT@(13) NOT NULL,
    Unit      @TEXT@(10),
    Conver    NUMERIC(19,4),
    Qty       NUMERIC(19,4)
);
CREATE INDEX ICBOMDBom ON ICBOMD (BomID);

-- The bills with their finished item's description and stock unit; BomID
-- first, the column the bill lookup returns.
CREATE VIEW ICBOMHV AS
SELECT h.BomID, h.ItemID, i.Descp AS descp, i.StockUnit
FROM ICBOMH h LEFT JOIN ICITEM i ON i.ItemID = h.ItemID;

-- The lines of the bills; StockUnit is the line's own unit, the one its
-- Conver converts from, so an assembly line filled from it keeps unit and
-- conversion together.
CREATE VIEW ICBOMDV AS
SELECT d.BomID, d.Qty, d.ItemID, i.Descp AS descp, d.Unit AS StockUnit, d.Conver, d.DetailID
FROM ICBOMD d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID;
