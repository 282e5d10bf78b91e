"""The screen table generator's own rules: lists that several creators build are stored once, and
the permutation tables keep their fixed entries and come out the same on every run."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))

import generate_screen_tables as generator  # noqa: E402
from screen_design import Patterns  # noqa: E402


class OtherEmitter:
    creator = "other"

    def member(self, step):
        return "otherPatterns_"


def listing(group, smarts, kind="single"):
    return ("patterns", Patterns(kind, group, "list", group, smarts))


def test_a_list_two_creators_build_is_stored_once_under_its_first_holder():
    molecule = generator.MoleculeEmitter()
    common = ["[#6]~[#8]", "[#6]~[#7]"]
    emitted = [(molecule, [listing("O pattern ", common), listing("N pattern ", ["[#7]"])]),
               (OtherEmitter(), [listing("O pattern ", common), listing("S pattern ", ["[#16]"])])]
    shared = generator.shared_lists(emitted)
    assert shared == {tuple(common): "QZScreenOxygenPatternsSmarts"}
    header, source = generator.shared_lists_code(shared)
    assert "const std::vector<std::string>& QZScreenOxygenPatternsSmarts();" in header
    assert '"[#6]~[#8]",' in source
    step = emitted[1][1][0][1]
    assert generator.patterns_statement(step, "otherPatterns_", shared) == (
        '  AddPatterns(otherPatterns_, "O pattern ", QZScreenOxygenPatternsSmarts());\n')
    alone = emitted[0][1][1][1]
    assert "QZScreen" not in generator.patterns_statement(alone, "nitrogenPatterns_", shared)


def test_a_list_one_creator_builds_twice_stays_where_it_is_used():
    molecule = generator.MoleculeEmitter()
    twice = [listing("O pattern ", ["[#8]"]), listing("S pattern ", ["[#8]"])]
    assert generator.shared_lists([(molecule, twice)]) == {}


def test_group_members_name_their_shared_lists():
    assert generator.list_function("sixMeta_.common") == "QZScreenSixMetaCommonSmarts"


# The entries of the type-1 permutation table that the design fixes.
MOLECULE_ANCHORS = {0: 300, 1: 233, 2: 118, 3: 245, 764: 716, 765: 720, 766: 726, 767: 727}


def test_permutation_keeps_the_fixed_entries_and_is_reproducible():
    anchors = MOLECULE_ANCHORS
    table = generator.permutation(768, anchors, 1)
    assert sorted(table) == list(range(768))
    assert all(table[index] == bit for index, bit in anchors.items())
    assert table == generator.permutation(768, anchors, 1)
    assert table != generator.permutation(768, anchors, 2)


def test_the_committed_molecule_permutation_is_the_generated_one():
    emitter = generator.MoleculeEmitter()
    code = (generator.REPO / emitter.folder / emitter.permutation_file).read_text(encoding="utf-8")
    committed = [int(v) for v in code.split("= {", 1)[1].split("};", 1)[0].replace(",", " ").split()]
    assert committed == generator.permutation(768, MOLECULE_ANCHORS, emitter.seed)


# The entries of the type-2 permutation table that the design fixes; the last three are never
# reached by a name.
MDL_ANCHORS = {0: 289, 1: 28, 2: 221, 3: 378, 892: 730, 893: 889, 894: 888, 895: 890}


def test_the_committed_mdl_permutation_is_the_generated_one():
    emitter = generator.MDLEmitter()
    code = (generator.REPO / emitter.folder / emitter.permutation_file).read_text(encoding="utf-8")
    committed = [int(v) for v in code.split("= {", 1)[1].split("};", 1)[0].replace(",", " ").split()]
    assert committed == generator.permutation(896, MDL_ANCHORS, emitter.seed)
    assert sorted(committed) == list(range(896))


def test_element_sets_of_setter_rows_are_made_by_their_builders():
    builders = {"[N,O] ": "QZScreenNOElementSet"}
    cells = {"Class": "`QZScreenAdjacentElementSetter`", "Constructor arguments": "{N, O}, {N, O}"}
    assert generator.setter_statement(cells, "[N,O] ~ [N,O] ", [1, 2], "nitrogenOxygenSetters_",
                                      builders) == (
        "  nitrogenOxygenSetters_.push_back(\n"
        "      std::make_unique<QZScreenAdjacentElementSetter>(\n"
        '      QZScreenNOElementSet(), QZScreenNOElementSet(), AddCountBits("[N,O] ~ [N,O] ", '
        "{1, 2})));\n")
    cells = {"Class": "`QZScreenBondOrderElementSetSetter`",
             "Constructor arguments": "{N, O}, bond order 2, bond count 1"}
    assert "QZScreenNOElementSet(), 2, 1, AddCountBits" in generator.setter_statement(
        cells, "[N,O] double", [1, 2], "nitrogenOxygenSetters_", builders)


# The entries of the type-3 permutation table that the design fixes; the last twenty are never
# reached by a name.
SMARTS_ANCHORS = {0: 441, 1: 19, 2: 194, 3: 345, 892: 877, 893: 876, 894: 875, 895: 874}


def test_the_committed_smarts_permutation_is_the_generated_one():
    emitter = generator.SMARTSEmitter()
    code = (generator.REPO / emitter.folder / emitter.permutation_file).read_text(encoding="utf-8")
    committed = [int(v) for v in code.split("= {", 1)[1].split("};", 1)[0].replace(",", " ").split()]
    assert committed == generator.permutation(896, SMARTS_ANCHORS, emitter.seed)
    assert sorted(committed) == list(range(896))


def test_element_sets_written_by_atomic_number_reach_their_builders():
    arguments = "element set {7, 8, 16}, 2"
    converted = generator.re.sub(r"element set \{([\d, ]+)\}", generator.symbols_of, arguments)
    assert converted == "{N, O, S}, 2"
    cells = {"Class": "`QZScreenMinHvyValenceElementSetSetter`", "Constructor arguments": converted}
    assert "QZScreenNOSElementSet(), 2, AddCountBits" in generator.setter_statement(
        cells, "[N,O,S] min val 2", [1, 2], "nitrogenOxygenSulfurSetters_",
        {"[N,O,S] ": "QZScreenNOSElementSet"})
    # A set the setter takes from its name stays as the row writes it.
    named = "element set {11, 12, 26, 30}"
    assert generator.re.sub(r"element set \{([\d, ]+)\}", generator.symbols_of, named) == named
