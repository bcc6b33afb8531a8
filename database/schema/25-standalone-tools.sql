-- The standalone tools.

-- Post-dated cheques of customers, one row per cheque, written only by the
-- cheque register, in series. The cheque number comes first (the register's
-- lookup returns the first column); ChequeKey is the row's own key, which
-- the register neither fills nor reads. One number may occur more than once.
CREATE TABLE Remitta (
    ChequeNo     INTEGER NOT NULL,
    ChequeKey    @IDENTITY@,
    DocDate      DATE NOT NULL,
    ChequeAmount NUMERIC(19,4) NOT NULL,
    Bank         @TEXT@(50) NOT NULL,
    LocID        INTEGER NOT NULL,
    TypeID       @TEXT@(4) NOT NULL,
    CustID       INTEGER NOT NULL,
    UserID       @TEXT@(20),
    ChequeDate   DATE NOT NULL,
    Status       INTEGER NOT NULL DEFAULT 0,
    Remarks      @TEXT@(100),
    depositdate  DATE
);

CREATE INDEX RemittaNumber ON Remitta (ChequeNo);
CREATE INDEX RemittaPending ON Remitta (Status, ChequeDate);
