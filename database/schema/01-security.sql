-- Security: the rights catalogue and the rights granted per user. The
-- users themselves live in the shared security store (database/orgs.sql).

-- Every rights key (menu key or permission) with its caption and place in
-- the navigation. Rows are added as administrators open screens; the unique
-- index keeps two workstations registering one key at once to one row.
CREATE TABLE Objects (
    ObjID      @IDENTITY@,
    ObjSName   @TEXT@(50) NOT NULL,
    ObjName    @TEXT@(100),
    ModuleName @TEXT@(50),
    SubMenu    @TEXT@(50)
);
CREATE UNIQUE INDEX ObjectsObjSName ON Objects (ObjSName);

-- Object rights: Rights 1 granted, 0 not granted; a missing row refuses.
CREATE TABLE UserAuth (
    UserID @TEXT@(12) NOT NULL,
    ObjID  INTEGER NOT NULL REFERENCES Objects (ObjID) ON DELETE CASCADE,
    Rights INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (UserID, ObjID)
);

-- Location rights: a row grants. LocType 0 use in documents, 1 transfer
-- from, 2 transfer to.
CREATE TABLE UserLocs (
    UserID  @TEXT@(12) NOT NULL,
    LocID   INTEGER NOT NULL,
    LocType SMALLINT NOT NULL,
    PRIMARY KEY (UserID, LocID, LocType)
);

-- One row per user and rights key.
CREATE VIEW qUAuth AS
SELECT a.UserID, o.ObjID, o.ObjSName, o.ModuleName, o.SubMenu, a.Rights
FROM UserAuth a
JOIN Objects o ON o.ObjID = a.ObjID;

-- Per user and module: cRights counts the granted rights.
CREATE VIEW qUAuthM AS
SELECT a.UserID, o.ModuleName,
       SUM(CASE WHEN a.Rights <> 0 THEN 1 ELSE 0 END) AS cRights
FROM UserAuth a
JOIN Objects o ON o.ObjID = a.ObjID
GROUP BY a.UserID, o.ModuleName;

-- Per user, module and sub-menu: cRights counts the granted rights.
CREATE VIEW qUAuthM1 AS
SELECT a.UserID, o.ModuleName, o.SubMenu,
       SUM(CASE WHEN a.Rights <> 0 THEN 1 ELSE 0 END) AS cRights
FROM UserAuth a
JOIN Objects o ON o.ObjID = a.ObjID
GROUP BY a.UserID, o.ModuleName, o.SubMenu;
