-- Main shell: the users' favourites and the custom shortcuts of the item list.

-- One row per favourite of a user; sortid orders a user's list, the next
-- favourite taking the highest plus one.
CREATE TABLE favourites (
    FavID    @IDENTITY@,
    userid   @TEXT@(12) NOT NULL,
    objKey   @TEXT@(50) NOT NULL,
    objText  @TEXT@(160),
    objImage @TEXT@(20),
    sortid   INTEGER NOT NULL
);
CREATE UNIQUE INDEX favouritesUserSort ON favourites (userid, sortid);

-- Custom shortcuts: a key of the item list that opens a control by its
-- ProgID in a window of the given caption; AllowEdit "T" or "F".
CREATE TABLE insight (
    IconKey     @TEXT@(50) NOT NULL PRIMARY KEY,
    IconText    @TEXT@(50),
    IconImage   @TEXT@(20),
    ControlName @TEXT@(50),
    ControlText @TEXT@(50),
    AllowEdit   @TEXT@(1)
);
