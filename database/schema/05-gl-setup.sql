-- General ledger setup.

-- The company record: one row per company database.
CREATE TABLE GLSetup (
    CompanyID       @TEXT@(10) NOT NULL PRIMARY KEY,
    CompanyName     @TEXT@(100),
    Address1        @TEXT@(50),
    Address2        @TEXT@(50),
    Phone           @TEXT@(50),
    Fax             @TEXT@(50),
    Email           @TEXT@(50),
    Sign1           @TEXT@(20),
    Sign2           @TEXT@(20),
    Sign3           @TEXT@(20),
    Sign4           @TEXT@(20),
    Sign5           @TEXT@(20),
    Sign6           @TEXT@(20),
    ClosingAcc      @TEXT@(11),
    FiscalStartDate DATE,
    FiscalEndDate   DATE,
    Seg1Name        @TEXT@(15),
    Seg2Name        @TEXT@(15),
    SaveOnCommit    INTEGER,
    DbID            INTEGER
);
