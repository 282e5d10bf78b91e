// The molecule JSON reader: versions and types, the clamps of atom and bond values, refused bonds,
// defaults, stereo names, perceived flags, SD data, residues, groups and conformers.
#include <gtest/gtest.h>

#include "chem/formats/dispatch/qzreadmolecule.h"
#include "chem/formats/json/qzmoljson.h"
#include "chem/io/qzmolstream.h"
#include "chem/formats/json/qzmoljsonkeys.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzgrouplist.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzmoltags.h"
#include "chem/model/qzsddata.h"
#include "chem/perception/residue/qzresidue.h"
#include "tests/chem/formats/json/qzmoljsontesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmoljsonread_test {

using QZChem::QZGraphMolecule;
using QZMolJSONTesting::Doc;
using QZMolJSONTesting::ReadDocument;

namespace {

// Feeds JSON texts to the molecule reader and checks the result flag, the warnings and the
// molecule that comes out. Most tests wrap their members in Doc, which supplies a valid type and
// version, and read them through ReadDocument, which captures the messages; the cases about type
// and version spell out the whole document. The stream test goes through a molecule stream
// instead, to show where one document ends and the next begins. Before all that, SortedKeys checks
// that the reserved key lists are in strictly ascending order.
template <size_t N>
bool SortedKeys(const char* const (&keys)[N]) {
  for (size_t i = 1; i < N; ++i) {
    // The left side is made a std::string so that the characters are compared and not the
    // pointers. Using >= also rejects a key listed twice.
    if (std::string(keys[i - 1]) >= keys[i]) return false;
  }
  return true;
}

TEST(MolJSONRead, ReservedKeyListsAreSorted) {
  EXPECT_TRUE(SortedKeys(QZChem::kQZJSONMolKeyList));
  EXPECT_TRUE(SortedKeys(QZChem::kQZJSONAtomKeyList));
  EXPECT_TRUE(SortedKeys(QZChem::kQZJSONBondKeyList));
  EXPECT_TRUE(SortedKeys(QZChem::kQZJSONConfKeyList));
}

// The result and the message are independent: a document can be accepted and still have to give a
// warning, as the repeated bond does.
struct DocumentCase {
  const char* name;
  std::string text;
  bool ok;
  const char* message;  // a fragment of a warning that must be given, or ""
};

class MolJSONDocuments : public testing::TestWithParam<DocumentCase> {};

TEST_P(MolJSONDocuments, ReadOrRefuseWithTheirMessage) {
  const DocumentCase& row = GetParam();
  QZGraphMolecule mol;
  const auto read = ReadDocument(mol, row.text);
  EXPECT_EQ(read.ok, row.ok);
  // An empty fragment means that messages are not checked, not that there must be none.
  if (*row.message) {
    EXPECT_TRUE(read.Said(row.message)) << testing::PrintToString(read.messages);
  }
}

// Has to stay above the cases below: both are initialized at run time in the order they stand in,
// and the cases build their texts from this string.
const std::string kTwoAtoms = R"("atoms":[{},{"atno":8}])";

// Versions 0 and 0.5 are read, while 1.0 and .91 without its leading zero are refused. Positions
// count from 0, so with seven atoms the index 7 is just past the end. The repeated-bond message
// counts from 1: the pair [1,0] is reported as atoms 2 and 1. Faults differ in weight: a bad index
// in a bond refuses the document, whereas one in a group gives a warning and the read succeeds.
// Bond defaults are checked even without bonds, but atom defaults of the wrong type pass when
// there are no atoms.
INSTANTIATE_TEST_SUITE_P(
    Cases, MolJSONDocuments,
    testing::Values(
        DocumentCase{"Version0", R"({"type":"mol","version":"0"})", true, ""},
        DocumentCase{"Version05", R"({"type":"mol","version":"0.5"})", true, ""},
        DocumentCase{"Version1", R"({"type":"mol","version":"1.0"})", false, "not compatible"},
        DocumentCase{"VersionDot", R"({"type":"mol","version":".91"})", false, "not compatible"},
        DocumentCase{"NoVersion", R"({"type":"mol"})", false, "missing required attribute"},
        DocumentCase{"UpperType", R"({"type":"MOL","version":"0.91"})", false,
                     "Top level document must be \"type\":\"mol\""},
        DocumentCase{"NoType", R"({"version":"0.91"})", false, "missing required attribute, key: type"},
        DocumentCase{"NotJSON", "{", false, "parse error"},
        DocumentCase{"AtomNotObject", Doc(R"("atoms":[{},3])"), false, "atoms[1] must be an object"},
        DocumentCase{"BondNotObject", Doc(kTwoAtoms + R"(,"bonds":[[0,1]])"), false,
                     "bonds[0] must be an object"},
        DocumentCase{"BondToPosition7Of7", Doc(R"("atoms":[{},{},{},{},{},{},{}],"bonds":[{"atoms":[0,7]}])"),
                     false, "array contains an invalid index to atoms"},
        DocumentCase{"BondOneEnd", Doc(kTwoAtoms + R"(,"bonds":[{"atoms":[0]}])"), false,
                     "must have an array length of 2"},
        DocumentCase{"BondNegativeEnd", Doc(kTwoAtoms + R"(,"bonds":[{"atoms":[0,-1]}])"), false,
                     "must be an array of unsigned ints"},
        DocumentCase{"BondWithoutAtoms", Doc(kTwoAtoms + R"(,"bonds":[{}])"), false,
                     "missing required attribute, key: atoms"},
        DocumentCase{"SelfBond", Doc(kTwoAtoms + R"(,"bonds":[{"atoms":[1,1]}])"), false,
                     "joins an atom to itself"},
        DocumentCase{"DuplicateBond", Doc(kTwoAtoms + R"(,"bonds":[{"atoms":[0,1]},{"atoms":[1,0]}])"),
                     true, "Repeated bond between atoms 2 and 1"},
        DocumentCase{"LowerCaseStereo", Doc(kTwoAtoms + R"(,"bonds":[{"atoms":[0,1],"stereo":"wedge"}])"),
                     false, "is not a valid stereo name"},
        DocumentCase{"BadBondDefaultsWithoutBonds", Doc(R"("bonddefaults":{"order":"1"})"), false,
                     "expects type of: unsigned"},
        DocumentCase{"BadAtomDefaultsWithoutAtoms", Doc(R"("atomdefaults":3)"), true, ""},
        DocumentCase{"UnknownPerception", Doc(R"("perceived":{"flags":["rings"]})"), false,
                     "unrecognized perception: 'rings'"},
        DocumentCase{"ResidueIndexPastTable",
                     Doc(R"("residues":[{"resnumber":1},{"resnumber":2}],"atoms":[{"resindex":2}])"),
                     false, "invalid residue index"},
        DocumentCase{"ResidueNotObject", Doc(R"("residues":[1],"atoms":[{}])"), false,
                     "residues[0] must be an object"},
        DocumentCase{"ConformerNotObject", Doc(R"("atoms":[{}],"conformers":[[]])"), false,
                     "conformers[0] must be an object"},
        DocumentCase{"DimensionAbove3",
                     Doc(R"("atoms":[{}],"conformers":[{"dimension":4,"coords":[[0,0,0,0]]}])"),
                     false, "dimension must not be above 3"},
        DocumentCase{"CoordsTooFew", Doc(R"("atoms":[{},{}],"conformers":[{"dimension":3,"coords":[[0,0,0]]}])"),
                     false, "does not match the number of atoms"},
        DocumentCase{"CoordNotNumber", Doc(R"("atoms":[{}],"conformers":[{"dimension":2,"coords":[[0,"x"]]}])"),
                     false, "coords[0][1] must be a number"},
        DocumentCase{"GroupNotObject", Doc(R"("atoms":[{}],"conformers":[{"groups":[7]}])"), false,
                     "groups[0] must be an object"},
        DocumentCase{"GroupPastAtoms",
                     Doc(R"("atoms":[{}],"conformers":[{"groups":[{"gtype":"abs","atoms":[1]}]}])"),
                     true, "groups[0].atoms must be an array of unsigned ints"},
        DocumentCase{"GroupTypeUnknown",
                     Doc(R"("atoms":[{}],"conformers":[{"groups":[{"gtype":"ring","atoms":[0]}]}])"),
                     true, "Invalid group type: ring"},
        DocumentCase{"SmilesDoesNotParse", Doc(R"("smiles":"C1CC")"), true, "Failed to parse smiles"}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

TEST(MolJSONRead, AtomValuesOutsideTheirRangesAreClamped) {
  QZGraphMolecule mol;
  const auto read = ReadDocument(
      mol, Doc(R"("atoms":[{"atno":150,"formalcharge":-40,"imphcount":12,"isotope":600}])"));
  ASSERT_TRUE(read.ok);
  const QZChem::QZAtomBase* atom = QZMolTesting::Atoms(mol)[0];
  EXPECT_EQ(atom->GetAtomicNum(), 119u);
  EXPECT_EQ(atom->GetFormalCharge(), -32);
  EXPECT_EQ(atom->GetImplicitHCount(), 9u);
  EXPECT_EQ(atom->GetIsotope(), 512u);
  EXPECT_TRUE(read.Said("atoms[0].atno has an invalid value, using 119 instead"));
  EXPECT_TRUE(read.Said("atoms[0].formalcharge has an invalid value, using -32 instead"));
}

TEST(MolJSONRead, TwoObjectsInAStreamAreTwoMolecules) {
  const std::string one = Doc(R"("atoms":[{}])");
  // The same two documents are given once back to back with no separator and once as the elements
  // of an array. Both must read as two molecules.
  for (const std::string& text : {one + one, "[" + one + ",\n" + one + "]"}) {
    SCOPED_TRACE(text);
    QZChem::qzmolistream ims;
    ims.SetFormat(QZChem::QZFormat::JSON);
    ASSERT_TRUE(ims.openstring(text));
    for (int i = 0; i < 2; ++i) {
      QZGraphMolecule mol;
      ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
      EXPECT_EQ(QZMolTesting::AtomicNumbers(mol), std::vector<uint32_t>{6});
    }
    QZGraphMolecule none;
    // After the second molecule the stream has to report its end; the closing bracket of the array
    // must not count as a further document.
    EXPECT_FALSE(QZChem::QZReadMoleculeLoop(ims, none));
  }
}

TEST(MolJSONRead, AromaticityModelIsReadOnlyWithTheAromaticityFlag) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDocument(mol, Doc(R"("perceived":{"flags":["aromaticity"],"aromodel":"Tripos"})")).ok);
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  // The name Tripos is stored as the number 3.
  EXPECT_EQ(mol.GetUIntData(QZChem::QZFixedTag::AromaticModel), 3u);
  QZGraphMolecule without;
  ASSERT_TRUE(ReadDocument(without, Doc(R"("perceived":{"flags":["chiral"],"aromodel":"Tripos"})")).ok);
  // The model name is the same, but the flags lack aromaticity, so the name is ignored and no
  // model is stored. The read succeeds all the same.
  EXPECT_FALSE(without.HasData(QZChem::QZFixedTag::AromaticModel));
}

TEST(MolJSONRead, RGroupsAndMapIndices) {
  QZGraphMolecule mol;
  const auto read = ReadDocument(
      mol, Doc(R"("atoms":[{"atno":0,"rgroup":[3,4]},{"rgroup":[5],"mapidx":2},{"rgroup":[-1]}])"));
  ASSERT_TRUE(read.ok);
  const auto atoms = QZMolTesting::Atoms(mol);
  // The first entry of an rgroup list becomes the map index, so [3,4] gives 3. On the second atom
  // rgroup 5 takes precedence over mapidx 2, and the -1 of the third is not used, which leaves 0.
  // None of this refuses the document, but it gives three messages in all.
  EXPECT_EQ(atoms[0]->GetMapIdx(), 3u);
  EXPECT_EQ(atoms[1]->GetMapIdx(), 5u);
  EXPECT_EQ(atoms[2]->GetMapIdx(), 0u);
  EXPECT_EQ(read.messages.size(), 3u);
}

TEST(MolJSONRead, BondDefaultsApplyToEveryBondAndMarkTheirAtoms) {
  QZGraphMolecule mol;
  // The first bond takes aromatic from the defaults; the second overrides it with its own false.
  ASSERT_TRUE(ReadDocument(mol, Doc(R"("atoms":[{},{},{}],"bonddefaults":{"aromatic":true},)"
                                    R"("bonds":[{"atoms":[0,1]},{"atoms":[1,2],"aromatic":false}])")).ok);
  const auto bonds = QZMolTesting::Bonds(mol);
  EXPECT_TRUE(bonds[0]->IsAromatic());
  EXPECT_FALSE(bonds[1]->IsAromatic());
  const auto atoms = QZMolTesting::Atoms(mol);
  // Atoms get the mark from their bonds: atoms 0 and 1 are the ends of the aromatic bond. Atom 2
  // is joined by the bond that opted out and stays unmarked, although no atom states a value of
  // its own.
  EXPECT_TRUE(atoms[0]->IsAromatic());
  EXPECT_TRUE(atoms[1]->IsAromatic());
  EXPECT_FALSE(atoms[2]->IsAromatic());
}

TEST(MolJSONRead, WedgeMarksAreBondDataAndImpossibleCisGivesItsMessage) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDocument(mol, Doc(R"("atoms":[{},{}],"bonds":[{"atoms":[0,1],"stereo":"Wedge"}])")).ok);
  // The wedge is read back from the data of the bond, where its value is 2.
  EXPECT_EQ(QZMolTesting::Bonds(mol)[0]->GetUIntData(55), 2u);
  QZGraphMolecule lonely;
  // Atom 0 has no neighbour besides the other end of the double bond, so nothing on that side can
  // be cis to atom 2. The document is accepted, with two messages, and the bond is left without
  // specified stereo.
  const auto read = ReadDocument(
      lonely, Doc(R"("atoms":[{},{},{}],"bonds":[{"atoms":[0,1],"order":2,"stereo":"Cis"},)"
                  R"({"atoms":[1,2]}])"));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.messages.size(), 2u);
  EXPECT_FALSE(QZMolTesting::Bonds(lonely)[0]->HasStereoSpecified(QZChem::QZStereo::CisTrans));
}

TEST(MolJSONRead, RepeatedSDDataNamesKeepEveryItem) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDocument(mol, Doc(R"("sddata":[["a","1"],["a","2"]])")).ok);
  std::vector<std::string> values;
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(mol)); pair;
       ++pair) {
    values.push_back(pair->key + "=" + pair->value);
  }
  // Both items survive in document order; the second value for the name neither replaces the first
  // nor is merged with it.
  EXPECT_EQ(values, (std::vector<std::string>{"a=1", "a=2"}));
}

TEST(MolJSONRead, SmilesIsTheFallbackForADocumentWithoutAtoms) {
  QZGraphMolecule fromSmiles;
  // An empty atoms array counts as no atoms, so the SMILES is used and gives carbon and oxygen.
  ASSERT_TRUE(ReadDocument(fromSmiles, Doc(R"("smiles":"CO","atoms":[])")).ok);
  EXPECT_EQ(QZMolTesting::AtomicNumbers(fromSmiles), (std::vector<uint32_t>{6, 8}));
  QZGraphMolecule fromAtoms;
  // Once the array holds an atom the SMILES is ignored: the result is the one nitrogen, not CO.
  ASSERT_TRUE(ReadDocument(fromAtoms, Doc(R"("smiles":"CO","atoms":[{"atno":7}])")).ok);
  EXPECT_EQ(QZMolTesting::AtomicNumbers(fromAtoms), std::vector<uint32_t>{7});
}

TEST(MolJSONRead, ResiduesComeFromTheTableAndTheAtom) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDocument(mol, Doc(R"("residues":[{"resnumber":7,"resname":"GLY","chain":"BX"}],)"
                                    R"("atoms":[{"resindex":0,"occupancy":0.5},{"anisou":[1,2,3,4,5]}])")).ok);
  const auto atoms = QZMolTesting::Atoms(mol);
  // The residue combines two sources: number, name and chain come from entry 0 of the table,
  // chosen by resindex, and the occupancy comes from the atom itself. The chain BX is cut to its
  // first character.
  const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(*atoms[0]);
  EXPECT_EQ(residue.ResidueNumber, 7);
  EXPECT_EQ(residue.Name, "GLY");
  EXPECT_EQ(residue.ChainId, "B");
  EXPECT_FLOAT_EQ(residue.Occupancy, 0.5f);
  // The second atom has no resindex, and its anisou list of five numbers does not give it residue
  // data either.
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*atoms[1]));
}

TEST(MolJSONRead, ConformersOfAMultiConformerMoleculeAndTheActiveOne) {
  // Three conformers, the second marked active. The third has a plain number for coords and
  // dimension 1, yet the document is accepted and the conformer is counted below.
  const std::string text = Doc(
      R"("atoms":[{}],"conformers":[{"dimension":3,"coords":[[1,2,3]]},)"
      R"({"active":true,"dimension":3,"coords":[[4,5,6]],"title":"second"},{"dimension":1,"coords":7}])");
  QZChem::QZFloatMCMol mc;
  ASSERT_TRUE(ReadDocument(mc, text).ok);
  EXPECT_EQ(mc.NumConfs(), 3u);
  EXPECT_STREQ(mc.GetActive()->GetTitle(), "second");
  QZGraphMolecule single;
  const auto read = ReadDocument(single, text);
  ASSERT_TRUE(read.ok);
  float coords[3];
  single.GetCoords(QZMolTesting::Atoms(single)[0], coords);
  // A molecule with a single conformer takes the active one, not the first: x is 4 and not 1. The
  // others are dropped with a warning while the read still succeeds.
  EXPECT_EQ(coords[0], 4.0f);
  EXPECT_TRUE(read.Said("multiple conformers are ignored"));
}

}  // namespace

}  // namespace qzmoljsonread_test
