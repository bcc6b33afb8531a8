-- Point-of-sale setup.

-- Point-of-sale options: one row per company database. Holidays holds the
-- weekday digits 1 (Sunday) to 7 (Saturday) of the weekly holidays.
CREATE TABLE PSOPT (
    CompanyID  @TEXT@(10) NOT NULL PRIMARY KEY,
    Holidays   @TEXT@(7),
    STaxIncl   INTEGER,
    InvCopies  INTEGER,
    PaymCopies INTEGER,
    dbid       INTEGER,
    SysDate    DATE
);

-- Collection types: the accounts one transaction type of one location posts
-- to. AccountID is the customer control account, AccountIDR the hire debtor
-- account of hire-sale types; an account that is not set is empty text.
CREATE TABLE PSCOLL (
    LocID         INTEGER NOT NULL,
    TypeID        @TEXT@(4) NOT NULL,
    SalesACC      @TEXT@(64),
    SalesRetACC   @TEXT@(64),
    COGSACC       @TEXT@(64),
    AccountID     @TEXT@(64),
    AccountIDR    @TEXT@(64),
    RentalAcc     @TEXT@(64),
    HireSale      INTEGER NOT NULL DEFAULT 0 CHECK (HireSale IN (0, 1)),
    SurAccountID  @TEXT@(64),
    SurAmt        NUMERIC(19,4),
    SurPer        NUMERIC(19,4),
    GraceDays     INTEGER,
    CollAccountID @TEXT@(64),
    ChAccountID   @TEXT@(64),
    UnEarnedAcc   @TEXT@(64),
    DiscAcc       @TEXT@(64),
    WriteOffAcc   @TEXT@(64),
    CommDistr     @TEXT@(64),
    CommMarket    @TEXT@(64),
    commTrade     @TEXT@(64),
    commSpecial   @TEXT@(64),
    commBonus     @TEXT@(64),
    fed           @TEXT@(64),
    PromoAcc      @TEXT@(64),
    SysDate       @TEXT@(8),
    DbID          INTEGER,
    PRIMARY KEY (LocID, TypeID)
);

-- Personal records of hire-sale customers: the buyer and two guarantors.
-- CustID is the customer's SubAccID under the collection type's accounts.
CREATE TABLE PSCUS (
    LocID        INTEGER NOT NULL,
    TypeID       @TEXT@(4) NOT NULL,
    CustID       INTEGER NOT NULL,
    FName        @TEXT@(50),
    ResAddress   @TEXT@(100),
    PerAddress   @TEXT@(100),
    OffAddress   @TEXT@(100),
    Phone        @TEXT@(50),
    NIC          @TEXT@(50),
    Occupation   @TEXT@(50),
    Designation  @TEXT@(50),
    MonInc       NUMERIC(19,4),
    Name1        @TEXT@(50),
    FName1       @TEXT@(50),
    ResAddress1  @TEXT@(100),
    PerAddress1  @TEXT@(100),
    OffAddress1  @TEXT@(100),
    Phone1       @TEXT@(50),
    NIC1         @TEXT@(50),
    Occupation1  @TEXT@(50),
    Designation1 @TEXT@(50),
    MonInc1      NUMERIC(19,4),
    Name2        @TEXT@(50),
    FName2       @TEXT@(50),
    ResAddress2  @TEXT@(100),
    PerAddress2  @TEXT@(100),
    OffAddress2  @TEXT@(100),
    Phone2       @TEXT@(50),
    NIC2         @TEXT@(50),
    Occupation2  @TEXT@(50),
    Designation2 @TEXT@(50),
    MonInc2      NUMERIC(19,4),
    AreaID       INTEGER,
    SysDate      @TEXT@(8),
    DbID         INTEGER,
    PRIMARY KEY (LocID, TypeID, CustID)
);

-- Payment modes of each location. ModeType 0 cash, 1 credit card, 2 cheque;
-- SubAccID 0 when the account has no sub ledger.
CREATE TABLE PSRECTYP (
    LocID     INTEGER NOT NULL,
    PayModeID INTEGER NOT NULL,
    Descp     @TEXT@(30),
    AccountID @TEXT@(64),
    SubAccID  INTEGER NOT NULL DEFAULT 0,
    ModeType  INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    dbID      INTEGER,
    PRIMARY KEY (LocID, PayModeID)
);

-- The hire customers, one row per personal record, with the name and old
-- number of the customer's account under the type's control account (empty
-- when that row is missing). Lookups position on and return CustID.
CREATE VIEW PSCUSV AS
SELECT p.LocID, p.TypeID, p.CustID, s.SubAccName, s.OldSL, p.AreaID, p.ResAddress, p.FName, p.NIC, p.Phone
FROM PSCUS p
LEFT JOIN PSCOLL c ON c.LocID = p.LocID AND c.TypeID = p.TypeID
LEFT JOIN GLAMFSL s ON s.AccountID = c.AccountID AND s.SubAccID = p.CustID;

-- The customers of every location and transaction type, hire or not: each
-- sub-ledger row under the customer control account of each collection type.
CREATE VIEW DEBTORS AS
SELECT c.LocID, c.TypeID, s.SubAccID, s.SubAccName, s.OldSL
FROM PSCOLL c
JOIN GLAMFSL s ON s.AccountID = c.AccountID;
