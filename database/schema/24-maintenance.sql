-- Database maintenance.

-- The newest version of each component (the program, the suite's
-- libraries) that any workstation has listed; the component check raises a
-- row, never lowers it, and marks a workstation with an older copy.
CREATE TABLE AppVer (
    LibName  @TEXT@(100) NOT NULL PRIMARY KEY,
    Major    INTEGER,
    Minor    INTEGER,
    Revision INTEGER
);
