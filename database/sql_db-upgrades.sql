-- Upgrade steps of the company database. A step brings a database from the
-- version before it to its own number; the tables, indexes and views that
-- the schema (database/schema) adds need no statements here, only a new
-- step. How to write one: database/README.md.

-- @step 1
-- @schema 124aa1cf8ca50b50
-- Databases made before schema versions were recorded.

-- @step 2
-- @schema 252a3ebad156d9f7
-- The table SchemaVersion records the version.

-- @step 3
-- @schema ea561d9964b7a75f
-- The index GLTRDAccountLine keeps the ledger in account order.

-- @step 4
-- @table GLTRH
-- @schema c010d0008969e8aa
-- Voucher ids are 64-bit, taken in the band of the database that made the
-- voucher (GLVoucherIds), no longer by the table; amounts keep 2 decimals;
-- numbers are unique per book, configuration, month, year and database.
CREATE TABLE GLTRHRebuilt (
    DetID     BIGINT NOT NULL,
    BookID    @TEXT@(2) NOT NULL,
    ConfigID  INTEGER NOT NULL DEFAULT 0,
    DocNo     INTEGER NOT NULL,
    DocMonth  INTEGER NOT NULL,
    DocDate   DATE NOT NULL,
    AuditUser @TEXT@(50),
    AuditTime TIMESTAMP,
    Posted    INTEGER NOT NULL DEFAULT 0,
    SysDate   @TEXT@(8),
    DbID      INTEGER NOT NULL DEFAULT 0,
    LocID     INTEGER
);
INSERT INTO GLTRHRebuilt (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, AuditTime, Posted,
                          SysDate, DbID, LocID)
SELECT DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, AuditTime, Posted, SysDate,
       COALESCE(DbID, 0), LocID
FROM GLTRH;
DROP TABLE GLTRH;
ALTER TABLE GLTRHRebuilt RENAME TO GLTRH;
CREATE TABLE GLTRDRebuilt (
    DetailID  BIGINT NOT NULL,
    DetID     BIGINT NOT NULL,
    AccountID @TEXT@(11) NOT NULL,
    SubAccID  INTEGER NOT NULL DEFAULT 0,
    Narration @TEXT@(100),
    ChequeNo  @TEXT@(50),
    Amount    NUMERIC(19,2) NOT NULL
);
INSERT INTO GLTRDRebuilt (DetailID, DetID, AccountID, SubAccID, Narration, ChequeNo, Amount)
SELECT DetailID, DetID, AccountID, SubAccID, Narration, ChequeNo, ROUND(Amount, 2)
FROM GLTRD;
DROP TABLE GLTRD;
ALTER TABLE GLTRDRebuilt RENAME TO GLTRD;

-- @step 5
-- @schema 0e4375e0d33a088d
-- The document tables of receipts, returns, sales, instalment plans,
-- transfers, consumptions and assemblies; the inventory ledger ICLEDG.

-- @step 6
-- @schema 746c0a8c2d8b3e6f
-- Point-of-sale setup: collection types, customers' personal records and
-- payment modes, with the views of customers PSCUSV and DEBTORS.

-- @step 7
-- @schema 0d76644f11fb295c
-- The item master: segments, items with their units, linked codes and
-- pictures, optional codes, price lists and prices, and the item views.

-- @step 8
-- @schema 70e1c19f13910dec
-- Areas, reorder levels, inventory accounts, transaction types, cost centres,
-- income-tax classes and purchase incentive schemes.

-- @step 9
-- @schema 4b8909389c44a382
-- Purchase orders (POH, POD) with their delivery views POSTAT and POVP;
-- receipts and returns found by their order and returns by their receipt.

-- @step 10
-- @table PSINSTLD
-- @schema 44b17b2ba9f85e1a
-- Payment receipts PSPYRECH, PSPYRECD, sale adjustments PSADJ, the view of
-- active instalments PSINSTLHV; instalments record the receipt that paid them.
ALTER TABLE PSINSTLD ADD COLUMN RedDate DATE;
ALTER TABLE PSINSTLD ADD COLUMN RecID INTEGER;

-- @step 11
-- @schema 8d3eb0b3ad8f818a
-- The voucher view gives SysDate as a date; voucher headers indexed by date.

-- @step 12
-- @schema 454e95d51ad55e3b
-- The inventory ledger view ICLEDG written from the kinds of stock line
-- that the cost engine reads too.

-- @step 13
-- @schema be4885f7fabf429e
-- The views that posting reads payment receipts through: PSPYRECHV with
-- the customer's accounts, PSPYRECDV with the payment modes.

-- @step 14
-- @schema 61f4f5fd17309a1d
-- Sales orders PSOrdH, PSOrdD with their views ORDSTAT and PSORDHV; sales
-- found by their order.

-- @step 15
-- @schema 247ed84dfdbdde2c
-- The view OutOfTrial of vouchers whose lines do not add up to 0.

-- @step 16
-- @table ICRECD
-- @schema f3a075a708f7dba7
-- Stock lines carry their document's date, and their item indexes end with
-- it, so the cost engine reads an item's lines in date order.
ALTER TABLE ICRECD ADD COLUMN DocDate DATE;
ALTER TABLE ICRETD ADD COLUMN DocDate DATE;
ALTER TABLE ICTRAND ADD COLUMN DocDate DATE;
ALTER TABLE ICCNSD ADD COLUMN DocDate DATE;
ALTER TABLE PSSALED ADD COLUMN DocDate DATE;
ALTER TABLE ICASMD ADD COLUMN DocDate DATE;
UPDATE ICRECD SET DocDate = (SELECT h.DocDate FROM ICRECH h WHERE h.LocID = ICRECD.LocID AND h.DocNo = ICRECD.DocNo);
UPDATE ICRETD SET DocDate = (SELECT h.DocDate FROM ICRETH h WHERE h.LocID = ICRETD.LocID AND h.DocNo = ICRETD.DocNo);
UPDATE ICTRAND SET DocDate = (SELECT h.DocDate FROM ICTRANH h
                              WHERE h.FromLocID = ICTRAND.FromLocID AND h.DocNo = ICTRAND.DocNo);
UPDATE ICCNSD SET DocDate = (SELECT h.DocDate FROM ICCNSH h WHERE h.DocNo = ICCNSD.DocNo);
UPDATE PSSALED SET DocDate = (SELECT h.DocDate FROM PSSALEH h WHERE h.LocID = PSSALED.LocID AND h.DocNo = PSSALED.DocNo);
UPDATE ICASMD SET DocDate = (SELECT h.DocDate FROM ICASMH h WHERE h.LocID = ICASMD.LocID AND h.DocNo = ICASMD.DocNo);
DROP INDEX ICRECDItemLoc;
DROP INDEX ICRETDItemLoc;
DROP INDEX ICTRANDItemLoc;
DROP INDEX ICCNSDItem;
DROP INDEX PSSALEDItemLoc;
DROP INDEX ICASMDItemLoc;

-- @step 17
-- @schema fed8afa12e4b9720
-- Indexes of item codes folded to lower case, for finding an item by any code.

-- @step 18
-- @schema 3b3d353cb07adf37
-- The gate pass tables ICNSGPH, ICNSGPD and ICNSGPP.

-- @step 19
-- @schema a210b3e80095040b
-- The table AppVer of the newest component versions listed.

-- @step 20
-- @schema 5800056bca72deab
-- The view of the serial numbers in the stock ledger, for the item ledger's lookup.

-- @step 21
-- @schema e8723db9c5286ba8
-- Requisitions (REQH, REQD) and their open lines with what orders and
-- transfers cover (REQSTAT); the stock of every item at every location
-- (CurrentStock).

-- @step 22
-- @schema 816d760dd399acdc
-- The sale header view PSSALEHV of the point-of-sale reports.

-- @step 23
-- @schema 04c6c6538d572a09
-- POSTAT counts receipts and returns in stock units and fills an order's
-- lines of one item in turn; REQSTAT shares what orders and transfers cover
-- the same way; orders and transfers found by their requisition.

-- @step 24
-- @schema 6dea1f1110d47cd2
-- CurrentStock in the form each back end narrows to one location fastest.

-- @step 25
-- @schema cc107bde233908ea
-- The lines of the daily activity report (TMPH, TMPD, the view TMPDV) and
-- the sub cost centres of the consumptions report (icsubcc).

-- @step 26
-- @schema 30338ded55a05625
-- Bills of materials (ICBOMH, ICBOMD) and their views ICBOMHV and ICBOMDV
-- that assemblies are filled through.

-- @step 27
-- @table PSOrdH
-- @schema 4ca3dadf37815875
-- Sales orders carry the document stamps LinkDetID and Posted.
ALTER TABLE PSOrdH ADD COLUMN LinkDetID BIGINT;
ALTER TABLE PSOrdH ADD COLUMN Posted INTEGER NOT NULL DEFAULT 1;

-- @step 28
-- @schema 83682afc3d4b7878
-- Payment promises (PSCUSP) with their status (PSCUSPS), and customer
-- claims (Complaints).

-- @step 29
-- @schema cd4adf7516c3a735
-- The branch till exchange: the table discounts that the branch file set
-- sends, the staging table MSale of a branch's sales and its view pos_sales.

-- @step 30
-- @schema 59a8b5e44396d615
-- The views of the payment receipt reports (PYREC) and of the instalments
-- overdue or coming due (PSINSTLDUEV).

-- @step 31
-- @schema 53cfef0f3b928fae
-- The cheque register's table Remitta.

-- @step 32
-- @schema c292e40bc606a7a3
-- The view of the instalments still to pay (PSINSTLDUEV) lists them alone;
-- the overdue reports count them per customer as of their day.

-- @step 33
-- @schema d999f4d543872a9b
-- Sales returns found by the sale they return (PSSALEHReturn).

-- @step 34
-- @schema f966d493aef4305d
-- POSTAT takes each line's receipt and return sums once.

-- @step 35
-- @schema dc063e7d96d0c55e
-- The saving day of the ledger and voucher views (SysDate) reads a stamp
-- in fewer function calls on SQLite; the same dates.

-- @step 36
-- @schema 77ac7ee07c48c7c7
-- The item ledger report reads the stock ledger's lines through ICLEDGQ,
-- the ledger with only the columns the report prints.

-- @step 37
-- @schema f18347cc3a66e374
-- ORDSTAT counts the sold quantities in stock units, whatever their unit,
-- and gives what is outstanding in the order line's unit.

-- @step 38
-- @schema de8fbbe848e05b75
-- PYREC gives each payment line's mode number, for the modes that have no
-- row at the receipt's location.

-- @step 39
-- @table PSPYRECD
-- @schema de8fbbe848e05b75
-- A payment line without a cheque or approval number holds none, not an
-- empty text, as the receipts and sales now store it.
UPDATE PSPYRECD SET Descp = NULL WHERE TRIM(Descp) = '';
