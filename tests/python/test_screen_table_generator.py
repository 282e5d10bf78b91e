"""The screen table generator's own rules: it writes the tables the build compiles from the creator
tables of scripts/screen_tables/ alone and lists every file it writes, lists that several creators
build are stored once, and the permutation tables keep their fixed entries and come out the same on
every run."""
import pathlib
import sys

import pytest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))

import generate_screen_tables as generator  # noqa: E402


class TableOnly:
    """A creator of the given steps only."""

    def __init__(self, name, steps):
        self.creator = name
        self.steps = steps


def listing(member, prefix, smarts):
    return {"patterns": "single", "member": member, "prefix": prefix, "smarts": smarts}


def test_the_build_gets_every_file_it_is_told_of(tmp_path, monkeypatch, capsys):
    files = generator.generated_files([generator.load_creator(name) for name in generator.CREATORS])
    monkeypatch.setattr(sys, "argv", ["generate_screen_tables.py", "--list"])
    generator.main()
    assert capsys.readouterr().out.split() == list(files)
    monkeypatch.setattr(sys, "argv", ["generate_screen_tables.py", str(tmp_path)])
    generator.main()
    written = sorted(str(path.relative_to(tmp_path)) for path in tmp_path.rglob("*") if path.is_file())
    assert written == sorted(files)
    for path, text in files.items():
        assert (tmp_path / path).read_text(encoding="utf-8") == text, path


def test_a_list_two_creators_build_is_stored_once_under_its_first_holder():
    common = ["[#6]~[#8]", "[#6]~[#7]"]
    first = TableOnly("first", [listing("oxygenPatterns_", "O pattern ", common),
                                listing("nitrogenPatterns_", "N pattern ", ["[#7]"])])
    other = TableOnly("other", [listing("otherPatterns_", "O pattern ", common),
                                listing("sulfurPatterns_", "S pattern ", ["[#16]"])])
    shared = generator.shared_lists([first, other])
    assert shared == {tuple(common): "QZScreenOxygenPatternsSmarts"}
    header, source = generator.shared_lists_code(shared)
    assert "const std::vector<std::string>& QZScreenOxygenPatternsSmarts();" in header
    assert '"[#6]~[#8]",' in source
    assert generator.patterns_statement(other.steps[0], shared) == (
        '  AddPatterns(otherPatterns_, "O pattern ", QZScreenOxygenPatternsSmarts());\n')
    assert "QZScreen" not in generator.patterns_statement(first.steps[1], shared)


def test_a_list_one_creator_builds_twice_stays_where_it_is_used():
    twice = TableOnly("only", [listing("oxygenPatterns_", "O pattern ", ["[#8]"]),
                               listing("sulfurPatterns_", "S pattern ", ["[#8]"])])
    assert generator.shared_lists([twice]) == {}


def test_group_members_name_their_shared_lists():
    assert generator.list_function("sixMeta_.common") == "QZScreenSixMetaCommonSmarts"


def test_a_setter_row_becomes_its_statement():
    step = {"setter": "AdjacentElementPairs", "member": "nitrogenOxygenSetters_",
            "arguments": ["QZScreenNOElementSet()", "QZScreenNOElementSet()"],
            "name": "[N,O] ~ [N,O] ", "thresholds": [1, 2]}
    assert generator.setter_statement(step) == (
        "  nitrogenOxygenSetters_.push_back(QZScreenMakeSideSetter(\n"
        '      AddCountBits("[N,O] ~ [N,O] ", {1, 2}), &QZScreenSide::AdjacentElementPairs, '
        "QZScreenNOElementSet(), QZScreenNOElementSet()));\n")
    step = {"setter": "Halides", "member": "halideSetter_", "arguments": [],
            "name": "halide", "thresholds": [1, 2, 3]}
    assert generator.setter_statement(step) == (
        '  halideSetter_ = QZScreenMakeSideSetter(AddCountBits("halide", {1, 2, 3}), '
        "&QZScreenSide::Halides);\n")


# The fixed entries of each permutation table; the last three of type 2 and the last twenty of
# type 3 are never reached by a name.
ANCHORS = {
    "molecule": (768, {0: 300, 1: 233, 2: 118, 3: 245, 764: 716, 765: 720, 766: 726, 767: 727}),
    "mdl": (896, {0: 289, 1: 28, 2: 221, 3: 378, 892: 730, 893: 889, 894: 888, 895: 890}),
    "smarts": (896, {0: 441, 1: 19, 2: 194, 3: 345, 892: 877, 893: 876, 894: 875, 895: 874}),
}


def test_permutation_keeps_the_fixed_entries_and_is_reproducible():
    count, anchors = ANCHORS["molecule"]
    table = generator.permutation(count, anchors, 1)
    assert sorted(table) == list(range(count))
    assert all(table[index] == bit for index, bit in anchors.items())
    assert table == generator.permutation(count, anchors, 1)
    assert table != generator.permutation(count, anchors, 2)


@pytest.mark.parametrize("name", sorted(ANCHORS))
def test_the_written_permutation_is_the_drawn_one(name):
    count, anchors = ANCHORS[name]
    creator = generator.load_creator(name)
    assert creator.anchors == anchors
    table = generator.permutation(count, anchors, creator.seed)
    code = generator.permutation_code(creator, table)
    written = [int(v) for v in code.split("= {", 1)[1].split("};", 1)[0].replace(",", " ").split()]
    assert written == table
    assert sorted(written) == list(range(count))
    assert f"extern const int32_t {creator.permutation_name}[{count}];" in (
        generator.permutation_header_code(creator))


def test_each_creator_registers_no_more_names_than_bits():
    for name in generator.CREATORS:
        creator = generator.load_creator(name)
        assert creator.name_count() <= creator.base["bits"]


def test_feature_rows_become_their_statements():
    path = {"path_row": "QZScreenNitrogenPathTests()", "first_slot": 143,
            "member": "nitrogenPatterns_"}
    assert generator.run_statement("Creator", path) == (
        "  AddPathRow(QZScreenNitrogenPathTests(), 143, nitrogenPatterns_);\n")
    branching = {"branching_row": "QZScreenQuaternaryGenericSmarts",
                 "members": ["quaternaryPatterns_", "quaternaryCommon_", "quaternaryUncommon_"],
                 "slots": [409, 410]}
    statement = generator.run_statement("Creator", branching)
    assert statement.endswith("quaternaryUncommon_,\n      409, 410);\n")
    assert max(len(line) for line in statement.splitlines()) <= 100


@pytest.mark.parametrize("run, statement", [
    ({"member": "SetCommonBits"}, "  AddFeatureRow(&Creator::SetCommonBits);\n"),
    ({"routine": "QZMDLScreenSetRingExoBits"}, "  AddFeatureRow(QZMDLScreenSetRingExoBits);\n"),
    ({"routine": "QZMDLScreenSetRingSubstitutionBits", "list": "ringSubstituentPatterns_"},
     "  AddFeatureRow(QZMDLScreenSetRingSubstitutionBits, ringSubstituentPatterns_);\n"),
    ({"setters": ["bondSetters_", "chargeSetters_"]},
     "  AddSetterRow({&bondSetters_, &chargeSetters_});\n"),
    # Lists that do not fit in 100 columns continue under the first.
    ({"patterns": ["nitrogenSulfurPatterns_", "oxygenSulfurPatterns_",
                   "phosphorusOxygenPatterns_", "nitrogenOxygenSulfurPatterns_"]},
     "  AddPatternRow({&nitrogenSulfurPatterns_, &oxygenSulfurPatterns_, "
     "&phosphorusOxygenPatterns_,\n                 &nitrogenOxygenSulfurPatterns_});\n"),
    ({"gated_setters": [["halideSetter_", "halogenSetters_"], ["sulfurGate_", "sulfurSetters_"]]},
     "  AddGatedSetterRow({{*halideSetter_, halogenSetters_}, "
     "{*sulfurGate_, sulfurSetters_}});\n"),
])
def test_a_run_becomes_its_feature_row(run, statement):
    assert generator.run_statement("Creator", run) == statement


def test_every_creator_runs_the_common_group_first():
    for name in generator.CREATORS:
        assert generator.load_creator(name).runs[0] == {"member": "SetCommonBits"}, name
