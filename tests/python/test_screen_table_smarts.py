"""Every SMARTS of the screen creators' tables, the bitless lists that no golden name shows
included, as RDKit reads them."""
import json
import pathlib

import pytest
import screen_oracle

TABLE_FOLDER = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "screen_tables"

# creator: the last registration index of the common group (registered by the base), and the
# number of SMARTS its table builds.
TABLES = {
    # Ring groups 73, substitution groups 78, ring exo 75, element paths 254, branching 190.
    "molecule": (70, 670),
    # Common-ring lists 20, ring substituents 27, element paths 361, branching 124.
    "mdl": (67, 532),
    # Common-ring lists 20, substitution groups 78, ring exo 68, element pairs 241, 'propane' 62,
    # 'butane' 46.
    "smarts": (67, 515),
}


def table_smarts(creator):
    steps = json.loads((TABLE_FOLDER / f"{creator}.json").read_text(encoding="utf-8"))["steps"]
    return [text for step in steps if "patterns" in step for text in step["smarts"]]


@pytest.mark.parametrize("creator", sorted(TABLES))
def test_every_table_smarts_is_read_by_rdkit(creator):
    last_common, count = TABLES[creator]
    texts = table_smarts(creator)
    # The golden names cover every pattern with a bit, so the reading found the whole table.
    named = {row["smarts"] for row in screen_oracle.golden_rows(creator)
             if row["smarts"] and row["index"] > last_common}
    assert named <= set(texts)
    assert [text for text in texts if screen_oracle.pattern(text) is None] == []
    assert len(texts) == count
