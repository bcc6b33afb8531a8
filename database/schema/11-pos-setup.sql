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
