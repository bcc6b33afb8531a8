-- The vouchers whose lines do not add up to 0, posted or not, with the
-- difference their lines leave: the out-of-balance report lists them and
-- the repair makes each net to 0. SQLite sums amounts as floats, so the
-- sum is rounded to the lines' cents before it is tested.
CREATE VIEW OutOfTrial AS
SELECT DetID, ROUND(SUM(Amount), 2) AS Difference
FROM GLTRD
GROUP BY DetID
HAVING ROUND(SUM(Amount), 2) <> 0;
