-- The branch till exchange.

-- Discounts the branch tills give: per item, at one location (0 at all),
-- in per cent. Filled outside the suite; the branch file set sends it whole.
CREATE TABLE discounts (
    ItemID @TEXT@(13) NOT NULL,
    LocID  INTEGER NOT NULL DEFAULT 0,
    Disc   NUMERIC(19,4),
    PRIMARY KEY (ItemID, LocID)
);
