-- The branch till exchange.

-- Discounts the branch tills give: per item, at one location (0 at all),
-- in per cent. Filled outside the suite; the branch file set sends it whole.
CREATE TABLE discounts (
    ItemID @TEXT@(13) NOT NULL,
    LocID  INTEGER NOT NULL DEFAULT 0,
    Disc   NUMERIC(19,4),
    PRIMARY KEY (ItemID, LocID)
);

-- A branch till's sales as its file fbMSale.txt carries them, one row per
-- bill line (src/shell/transfer/README.md gives the file's form).
CREATE TABLE MSale (
    billno   @TEXT@(20),
    branchid INTEGER NOT NULL,
    docdate  DATE NOT NULL,
    itemid   @TEXT@(13) NOT NULL,
    unit     @TEXT@(10),
    qty      NUMERIC(19,4),
    amount   NUMERIC(19,4),
    disc     NUMERIC(19,4),
    taxper   NUMERIC(19,4)
);
CREATE INDEX MSaleDay ON MSale (branchid, docdate);

-- The staged sales of a branch and day as item lines: quantities, amounts
-- and discounts summed per item, unit and tax rate.
CREATE VIEW pos_sales AS
SELECT branchid, docdate, itemid, unit AS stockunit, SUM(qty) AS totalqty, SUM(amount) AS totalamount,
       SUM(disc) AS totaldisc, taxper
FROM MSale
GROUP BY branchid, docdate, itemid, unit, taxper;
