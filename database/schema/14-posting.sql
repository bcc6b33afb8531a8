-- Posting to accounts: what the posting of payment receipts reads.

-- Payment receipts with the accounts of their customer's collection type
-- (CustLocID, TypeID; NULL accounts when the type is missing). ServiceAmt,
-- the service charges of a hire sale's plan, shows only on the receipt the
-- sale opened (DocNo > 0), the one receipt that credits them. Posting
-- writes LinkDetID and Posted to PSPYRECH itself.
CREATE VIEW PSPYRECHV AS
SELECT r.LocID, r.RecID, r.ComNo, r.DocDate, r.CustLocID, r.TypeID, r.CustID, r.DocNo,
       r.TotalAmt, r.PrAmt, r.RtAmt, r.SurchAmt, r.ServiceChrgs, r.Disc,
       r.AuditUser, r.OpenUser, r.LinkDetID, r.Posted,
       p.ServiceAmt, c.HireSale, c.AccountID AS CashAcc, c.AccountIDR, c.DiscAcc, c.ChAccountID,
       c.SurAccountID, c.UnEarnedAcc, c.RentalAcc, c.CollAccountID
FROM PSPYRECH r
LEFT JOIN PSCOLL c ON c.LocID = r.CustLocID AND c.TypeID = r.TypeID
LEFT JOIN PSINSTLH p ON COALESCE(r.DocNo, 0) > 0 AND p.LocID = r.LocID AND p.DocNo = r.DocNo;

-- The payment lines of receipts with their payment mode (NULL mode columns
-- when the mode is missing); DetID gives the order they were written in.
CREATE VIEW PSPYRECDV AS
SELECT d.DetID, d.LocID, d.RecID, d.PayModeID, d.Descp AS descp, d.PDCDate, d.Amount,
       t.ModeType, t.AccountID, t.SubAccID
FROM PSPYRECD d
LEFT JOIN PSRECTYP t ON t.LocID = d.LocID AND t.PayModeID = d.PayModeID;
