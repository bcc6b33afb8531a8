-- Views of the item master; they read the sales-tax classes too.

-- One row per item, inactive ones included: the names of its segments and
-- the rate and refundable account of each of its five sales-tax classes
-- (NULL for a class not set).
CREATE VIEW ICITEMV AS
SELECT i.ItemID, i.Descp, i.stockunit AS StockUnit,
       i.seg1id, i.seg2id, i.seg3id,
       s1.Seg1Name AS seg1name, s2.Seg2Name AS seg2name, s3.Seg3Name AS seg3name,
       i.barcode, i.crdate, i.inactive, i.opt4, i.opt5,
       i.Stax, i.Stax1, i.Stax2, i.Stax3, i.Stax4,
       t0.TaxPer AS TaxPer, t1.TaxPer AS taxper1, t2.TaxPer AS taxper2,
       t3.TaxPer AS taxper3, t4.TaxPer AS taxper4,
       t0.RefundableAcc AS refundableacc, t1.RefundableAcc AS refundableacc1,
       t2.RefundableAcc AS refundableacc2, t3.RefundableAcc AS refundableacc3,
       t4.RefundableAcc AS refundableacc4,
       i.audittime
FROM ICITEM i
LEFT JOIN ICSEG1 s1 ON s1.Seg1ID = i.seg1id
LEFT JOIN ICSEG2 s2 ON s2.Seg2ID = i.seg2id
LEFT JOIN ICSEG3 s3 ON s3.Seg3ID = i.seg3id
LEFT JOIN TXSALE t0 ON t0.ClassID = i.Stax
LEFT JOIN TXSALE t1 ON t1.ClassID = i.Stax1
LEFT JOIN TXSALE t2 ON t2.ClassID = i.Stax2
LEFT JOIN TXSALE t3 ON t3.ClassID = i.Stax3
LEFT JOIN TXSALE t4 ON t4.ClassID = i.Stax4;

-- An item by any of its codes: one row per item and code. The row of the
-- item code has it in itemid only, a linked code's row in bitemid, the
-- serial number's row in bcode; MatchKind (1 item code, 2 linked code,
-- 3 serial number) orders the rows a code finds. No item data gives Bags.
-- The first branch takes its empty code columns from a join that never
-- matches, so that they are of the code type and compare as codes do.
CREATE VIEW ICITEMLV AS
SELECT v.ItemID, c.bcode, c.bitemid, c.MatchKind,
       v.Descp, v.StockUnit,
       v.TaxPer AS taxper, v.taxper1, v.taxper2, v.taxper3, v.taxper4,
       v.refundableacc, v.refundableacc1, v.refundableacc2, v.refundableacc3, v.refundableacc4,
       CAST(NULL AS NUMERIC(19,4)) AS Bags
FROM (SELECT i.ItemID, nomatch.barcode AS bcode, nomatch.barcode AS bitemid, 1 AS MatchKind
      FROM ICITEM i LEFT JOIN ICITEM nomatch ON 1 = 0
      UNION ALL
      SELECT ItemID, NULL, item, 2 FROM ICITEML
      UNION ALL
      SELECT ItemID, barcode, NULL, 3 FROM ICITEM WHERE barcode IS NOT NULL AND barcode <> '') c
JOIN ICITEMV v ON v.ItemID = c.ItemID;

-- The prices of every price list with the list's name and the item's
-- description.
CREATE VIEW ICPRICV AS
SELECT p.PriceList, l.PriceListName, p.ItemID, i.Descp,
       p.Price, p.CommDistrb, p.CommMarkt, p.CommTrade, p.FED, p.Disc, p.BaseAmt, p.Promo
FROM ICPRIC p
LEFT JOIN ICPRC l ON l.PriceList = p.PriceList
LEFT JOIN ICITEM i ON i.ItemID = p.ItemID;
