"""Every SMARTS of the screen creators' generated tables, the bitless lists that no golden name
shows included, as RDKit reads them. Lists that several creators hold are read from the file that
stores them once."""
import pathlib
import re

import pytest
import screen_oracle

SCREENS = pathlib.Path(__file__).resolve().parents[2] / "chem" / "search" / "screencreators"
SHARED = SCREENS / "qzscreentablelists.cpp"
COUNTED = re.compile(r'AddMultiPattern(?:Bits|s)\(\s*[\w.]+, "([^"]*)"')
LISTED = re.compile(r'(?:AddPatterns\([\w.]+, "[^"]*", |QZScreenAppendCountPatterns\([\w.]+, )'
                    r'(?:\{\n(.*?)\s*\}|(\w+)\(\))\);', re.S)
SHARED_LIST = re.compile(r'& (\w+)\(\) \{\n  static const std::vector<std::string> texts = '
                         r'\{\n(.*?)\s*\};', re.S)
LITERAL = re.compile(r'^\s*"((?:[^"\\]|\\.)*)",$', re.M)

# creator: its table, the last registration index of the common group (registered by the base),
# and the number of SMARTS its table builds.
TABLES = {
    # Ring groups 73, substitution groups 78, ring exo 75, element paths 254, branching 190.
    "molecule": ("molecule/qzmoleculescreentable.cpp", 70, 670),
    # Common-ring lists 20, ring substituents 27, element paths 361, branching 124.
    "mdl": ("mdl/qzmdlscreentable.cpp", 67, 532),
    # Common-ring lists 20, substitution groups 78, ring exo 68, element pairs 241, 'propane' 62,
    # 'butane' 46.
    "smarts": ("smarts/qzsmartsscreentable.cpp", 67, 515),
}


def table_smarts(table):
    shared = {name: LITERAL.findall(body)
              for name, body in SHARED_LIST.findall(SHARED.read_text(encoding="utf-8"))}
    code = (SCREENS / table).read_text(encoding="utf-8")
    texts = COUNTED.findall(code)
    for body, function in LISTED.findall(code):
        texts += shared[function] if function else LITERAL.findall(body)
    return texts


@pytest.mark.parametrize("creator", sorted(TABLES))
def test_every_table_smarts_is_read_by_rdkit(creator):
    table, last_common, count = TABLES[creator]
    texts = table_smarts(table)
    # The golden names cover every pattern with a bit, so the reading found the whole table.
    named = {row["smarts"] for row in screen_oracle.golden_rows(creator)
             if row["smarts"] and row["index"] > last_common}
    assert named <= set(texts)
    assert [text for text in texts if screen_oracle.pattern(text) is None] == []
    assert len(texts) == count
