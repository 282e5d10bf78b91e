"""Every SMARTS of the type-1 creator's generated table, the bitless lists that no golden name
shows included, as RDKit reads them."""
import pathlib
import re

import screen_oracle

TABLE = (pathlib.Path(__file__).resolve().parents[2] / "chem" / "search" / "screens" / "molecule" /
         "qzmoleculescreentable.cpp")
COUNTED = re.compile(r'AddMultiPattern(?:Bits|s)\(\s*[\w.]+, "([^"]*)"')
LISTED = re.compile(r'(?:AddPatterns\([\w.]+, "[^"]*", |QZScreenAppendCountPatterns\([\w.]+, )'
                    r'\{\n(.*?)\s*\}\);', re.S)
LITERAL = re.compile(r'^\s*"((?:[^"\\]|\\.)*)",$', re.M)


def table_smarts():
    code = TABLE.read_text(encoding="utf-8")
    texts = COUNTED.findall(code)
    for body in LISTED.findall(code):
        texts += LITERAL.findall(body)
    return texts


def test_every_table_smarts_is_read_by_rdkit():
    texts = table_smarts()
    # The golden names cover every pattern with a bit, so the reading found the whole table; the
    # common group (registration indexes 0 to 70) is registered by the creator base.
    named = {row["smarts"] for row in screen_oracle.golden_rows("molecule")
             if row["smarts"] and row["index"] > 70}
    assert named <= set(texts)
    assert [text for text in texts if screen_oracle.pattern(text) is None] == []
    # Ring groups 73, substitution groups 78, ring exo 75, element paths 254, branching 190.
    assert len(texts) == 670
