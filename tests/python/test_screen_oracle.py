"""The golden screen feature lists as RDKit reads them, and the pattern oracle on molecules whose
answers are known by hand."""
import pytest

import screen_oracle


@pytest.mark.parametrize("creator", screen_oracle.CREATORS)
def test_every_golden_smarts_is_read_by_rdkit(creator):
    smarts = screen_oracle.golden_smarts(creator)
    assert smarts, creator
    unread = [text for text in smarts if screen_oracle.pattern(text) is None]
    assert unread == []


def test_golden_rows_keep_names_exactly():
    rows = screen_oracle.golden_rows("molecule")
    # Trailing blanks are part of the names.
    assert rows[71]["name"] == "3-membered ring "
    assert rows[71]["slot"] == 50 and rows[71]["smarts"] is None
    assert rows[1]["bit"] == 233 and rows[4]["bit"] is None
    assert rows[53]["threshold"] == 1 and rows[54]["threshold"] == 2


@pytest.mark.parametrize("smarts, smiles, matches", [
    # A ring matched from each of its atoms and both directions is one unique match.
    ("*1~*~*~*~*~*~1", "C1CCCCC1", 1),
    ("*1~*~*~*~*~*~1", "c1ccc2ccccc2c1", 2),
    ("[#6]~[#6]", "CCC", 2),
    ("*1~*~*~*2~*~1~*~*~*~*~2", "c1ccc2ccccc2c1", 0),
    ("*1~*~*~*~*2~*~1~*~*~*~*~2", "c1ccc2ccccc2c1", 1),
    ("[#7]~[#8]", "CCO", 0),
])
def test_unique_match_counts(smarts, smiles, matches):
    assert screen_oracle.unique_matches(smarts, smiles) == matches
    assert screen_oracle.has_match(smarts, smiles) == (matches > 0)


def test_unreadable_smiles_is_an_error():
    with pytest.raises(ValueError):
        screen_oracle.has_match("C", "C1CC")
