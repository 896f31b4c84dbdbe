"""The generators of mergefort's generated data: the balance tables, the board's and the battle's
templates and the cannons' shop icons. Run them all with scripts/gen-data."""
