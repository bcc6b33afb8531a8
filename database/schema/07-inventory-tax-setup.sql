-- Inventory and tax setup.

-- Locations: branches, shops and warehouses.
CREATE TABLE ICLOC (
    LocID    INTEGER NOT NULL PRIMARY KEY,
    LocName  @TEXT@(50),
    SURec    INTEGER,
    LocShort @TEXT@(15),
    Address  @TEXT@(50),
    City     @TEXT@(50),
    Inactive INTEGER,
    SysDate  @TEXT@(8),
    dbid     INTEGER
);

-- Sales-tax classes "A" to "Z"; "A" is the company's standard class.
CREATE TABLE TXSALE (
    ClassID       @TEXT@(1) NOT NULL PRIMARY KEY,
    classdesc     @TEXT@(50),
    slregno       @TEXT@(50),
    TaxPer        NUMERIC(19,4),
    AddTaxPer     NUMERIC(19,4),
    RefundableAcc @TEXT@(11),
    PayableAcc    @TEXT@(11),
    SysDate       @TEXT@(8),
    dbid          INTEGER
);
