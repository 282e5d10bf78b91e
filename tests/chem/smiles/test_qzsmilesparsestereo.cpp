// Stereo read from SMILES: tetrahedral values for '@' and '@@' in bond-list order (with the
// explicit hydrogen and ring-closure neighbours), cis/trans values from '/' and '\' marks, marks
// on attachment joins, and spellings of one molecule that must all give the same stereo.
#include <gtest/gtest.h>

#include <algorithm>  // for std::sort
#include <cstdint>    // for uint32_t
#include <map>        // for std::map
#include <string>     // for std::string
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"               // for QZChem::QZStereo
#include "tests/chem/smiles/qzsmilestesting.h"  // for QZSmilesTesting::Parse, ...

namespace qzsmilesparsestereo_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
namespace QZStereo = QZChem::QZStereo;
using QZSmilesTesting::Atoms;
using QZSmilesTesting::Bonds;
using QZSmilesTesting::Neighbours;
using QZSmilesTesting::Parse;

// The first atom of each atomic number, in the order asked for.
std::vector<QZAtomBase*> ByElement(const QZChem::QZMolBase& mol,
                                   const std::vector<uint32_t>& atomicNumbers) {
  std::vector<QZAtomBase*> found;
  const auto atoms = Atoms(mol);
  for (uint32_t z : atomicNumbers) {
    for (QZAtomBase* atom : atoms) {
      if (atom->GetAtomicNum() == z) {
        found.push_back(atom);
        break;
      }
    }
  }
  return found;
}

struct TetrahedralRow {
  const char* smiles;
  uint32_t centre;  // position of the stereocentre in the atom list
  uint32_t value;   // for the neighbours H, F, Cl, Br
};

// '@' is left-handed (3) and '@@' right-handed (2) for the neighbours in written order; the
// hydrogen in brackets comes right after the preceding atom.
TEST(SmilesParseStereo, TetrahedralValues) {
  const std::vector<TetrahedralRow> rows = {
      {"[C@@H](F)(Cl)Br", 0, QZStereo::Right},
      {"[C@H](F)(Cl)Br", 0, QZStereo::Left},
      // F first: the hydrogen moves to the second place, which swaps the value.
      {"F[C@@H](Cl)Br", 1, QZStereo::Left},
      {"F[C@H](Cl)Br", 1, QZStereo::Right},
      {"F[C@TH2H](Cl)Br", 1, QZStereo::Left},
      {"F[C@TH1H](Cl)Br", 1, QZStereo::Right},
      {"Br[C@@H](Cl)F", 1, QZStereo::Right},
      // Ring closures count where their digit stands.
      {"F[C@H]1Cl.Br1", 1, QZStereo::Left},
      {"F[C@@H]1Cl.Br1", 1, QZStereo::Right},
  };
  for (const TetrahedralRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, row.smiles);
    ASSERT_TRUE(result.ok);
    const QZAtomBase* centre = Atoms(mol)[row.centre];
    ASSERT_TRUE(centre->HasStereoSpecified(QZStereo::Tetrahedral));
    const auto refs = ByElement(mol, {1, 9, 17, 35});
    ASSERT_EQ(refs.size(), 4u);
    EXPECT_EQ(centre->GetStereo(refs, QZStereo::Tetrahedral), row.value);
    // Swapping two references reads the other hand.
    EXPECT_EQ(centre->GetStereo({refs[1], refs[0], refs[2], refs[3]}, QZStereo::Tetrahedral),
              row.value == QZStereo::Right ? QZStereo::Left : QZStereo::Right);
  }
}

// Three neighbours are enough; other counts and the other stereo classes leave no value.
TEST(SmilesParseStereo, TetrahedralNeedsThreeOrFourNeighbours) {
  const std::vector<std::pair<const char*, bool>> rows = {
      {"[C@](F)(Cl)Br", true},     {"F[S@@](=O)C", true},         {"F[C@]Cl", false},
      {"[C@H2]", false},           {"C[C@@](F)(Cl)(Br)I", false}, {"F[C@SP1](Cl)(Br)I", false},
      {"F[C@@@](Cl)(Br)I", false}, {"F[C@3](Cl)(Br)I", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    QZGraphMolecule mol;
    ASSERT_TRUE(Parse(mol, row.first).ok);
    bool any = false;
    for (const QZAtomBase* atom : Atoms(mol))
      any = any || atom->HasStereoSpecified(QZStereo::Tetrahedral);
    EXPECT_EQ(any, row.second);
  }
}

struct CisTransRow {
  const char* smiles;
  uint32_t first;   // position of the reference on the first side
  uint32_t second;  // and on the second
  uint32_t value;   // 0: no stereo
};

TEST(SmilesParseStereo, CisTransValues) {
  const std::vector<CisTransRow> rows = {
      {"F/C=C/F", 0, 3, QZStereo::Trans},
      {"F/C=C\\F", 0, 3, QZStereo::Cis},
      {"F\\C=C\\F", 0, 3, QZStereo::Trans},
      {"F\\C=C/F", 0, 3, QZStereo::Cis},
      {"C(/F)=C/F", 1, 3, QZStereo::Cis},
      {"F/C=C(/Cl)F", 0, 3, QZStereo::Trans},
      {"F/C=C(F)/Cl", 0, 4, QZStereo::Trans},
      {"F/C=C(F)/Cl", 0, 3, QZStereo::Cis},
      // A mark on only one side gives no stereo.
      {"F/C=CF", 0, 3, 0},
      {"FC=C/F", 0, 3, 0},
      // Ring-closure marks at the opening and at the closing end.
      {"F/C=C/1.Cl1", 0, 3, QZStereo::Trans},
      {"F/C=C1.Cl/1", 0, 3, QZStereo::Cis},
      // Attachment joins: the mark counts at the end where it was written.
      {"F/C=C&/1.Cl&1", 0, 3, QZStereo::Trans},
      {"F/C=C&\\1.Cl&1", 0, 3, QZStereo::Cis},
      {"F/C=C&1.Cl&/1", 0, 3, 0},
  };
  for (const CisTransRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, row.smiles);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    const auto atoms = Atoms(mol);
    const QZBondBase* doubleBond = mol.GetBond(atoms[row.first == 1 ? 0 : 1], atoms[2]);
    ASSERT_NE(doubleBond, nullptr);
    ASSERT_EQ(doubleBond->GetIntType(), 2u);
    EXPECT_EQ(doubleBond->HasStereoSpecified(QZStereo::CisTrans), row.value != 0);
    if (row.value != 0) {
      EXPECT_EQ(doubleBond->GetStereo({atoms[row.first], atoms[row.second]}, QZStereo::CisTrans),
                row.value);
    }
  }
}

// Both marks of one side pointing the same way contradict each other: a warning, the stereo is
// still set and the parse succeeds.
TEST(SmilesParseStereo, InconsistentSide) {
  QZGraphMolecule mol;
  const auto result = Parse(mol, "F/C(\\Cl)=C/F");
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.warnings, (std::vector<std::string>{
                                 "Problem parsing SMILES:", "Inconsistent cis/trans bond stereo.",
                                 "F/C(\\Cl)=C/F"}));
  const auto atoms = Atoms(mol);
  EXPECT_TRUE(mol.GetBond(atoms[1], atoms[3])->HasStereoSpecified(QZStereo::CisTrans));
}

TEST(SmilesParseStereo, ConjugatedDoubleBonds) {
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, "F/C=C/C=C\\F").ok);
  const auto atoms = Atoms(mol);
  EXPECT_EQ(mol.GetBond(atoms[1], atoms[2])->GetStereo({atoms[0], atoms[3]}, QZStereo::CisTrans),
            QZStereo::Trans);
  EXPECT_EQ(mol.GetBond(atoms[3], atoms[4])->GetStereo({atoms[2], atoms[5]}, QZStereo::CisTrans),
            QZStereo::Cis);
}

// Stereo values keyed by map numbers: an atom's value for its neighbours sorted by map number
// (an explicit hydrogen, without one, first), a bond's value for the lowest-numbered neighbour of
// each end.
struct StereoByMaps {
  std::map<uint32_t, uint32_t> atoms;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> bonds;
  bool operator==(const StereoByMaps& other) const {
    return atoms == other.atoms && bonds == other.bonds;
  }
};

StereoByMaps ReadStereoByMaps(const QZChem::QZMolBase& mol) {
  StereoByMaps stereo;
  const auto byMap = [](const QZAtomBase* a, const QZAtomBase* b) {
    return a->GetMapIdx() < b->GetMapIdx();
  };
  for (const QZAtomBase* atom : Atoms(mol)) {
    if (!atom->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
    auto refs = Neighbours(*atom);
    std::sort(refs.begin(), refs.end(), byMap);
    stereo.atoms[atom->GetMapIdx()] = atom->GetStereo(refs, QZStereo::Tetrahedral);
  }
  for (const QZBondBase* bond : Bonds(mol)) {
    if (!bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    std::vector<QZAtomBase*> refs;
    for (const QZAtomBase* end : {bond->GetBgn(), bond->GetEnd()}) {
      auto neighbours = Neighbours(*end);
      std::sort(neighbours.begin(), neighbours.end(), byMap);
      for (QZAtomBase* neighbour : neighbours) {
        if (neighbour == bond->GetNbr(end)) continue;
        refs.push_back(neighbour);
        break;
      }
    }
    uint32_t low = bond->GetBgn()->GetMapIdx();
    uint32_t high = bond->GetEnd()->GetMapIdx();
    if (refs[0]->GetMapIdx() > refs[1]->GetMapIdx()) std::swap(refs[0], refs[1]);
    if (low > high) std::swap(low, high);
    stereo.bonds[{low, high}] = bond->GetStereo(refs, QZStereo::CisTrans);
  }
  return stereo;
}

struct SpellingGroup {
  std::vector<const char*> spellings;
  size_t centres;
  std::vector<std::pair<std::pair<uint32_t, uint32_t>, uint32_t>> bonds;  // by end maps
};

// Each group lists random spellings of one molecule that RDKit writes with atom maps; they must
// agree atom by atom and bond by bond.
TEST(SmilesParseStereo, SpellingsOfOneMoleculeAgree) {
  const std::vector<SpellingGroup> groups = {
      {{"[CH3:1][C@H:2]([NH2:3])[C:4](=[O:5])[OH:6]",
        "[C@H:2]([NH2:3])([CH3:1])[C:4](=[O:5])[OH:6]",
        "[O:5]=[C:4]([C@@H:2]([NH2:3])[CH3:1])[OH:6]",
        "[C@@H:2]([NH2:3])([C:4](=[O:5])[OH:6])[CH3:1]",
        "[CH3:1][C@@H:2]([C:4](=[O:5])[OH:6])[NH2:3]",
        "[C:4]([OH:6])(=[O:5])[C@H:2]([CH3:1])[NH2:3]",
        "[OH:6][C:4](=[O:5])[C@H:2]([CH3:1])[NH2:3]"},
       1,
       {}},
      {{"[CH3:1][C@@H:2]1[CH2:3][CH2:4][C@H:5]([OH:7])[O:6]1",
        "[CH2:3]1[C@H:2]([O:6][C@H:5]([CH2:4]1)[OH:7])[CH3:1]",
        "[OH:7][C@@H:5]1[O:6][C@@H:2]([CH2:3][CH2:4]1)[CH3:1]",
        "[OH:7][C@H:5]1[CH2:4][CH2:3][C@H:2]([O:6]1)[CH3:1]",
        "[OH:7][C@H:5]1[CH2:4][CH2:3][C@@H:2]([CH3:1])[O:6]1",
        "[C@@H:5]1([OH:7])[O:6][C@H:2]([CH3:1])[CH2:3][CH2:4]1",
        "[O:6]1[C@@H:2]([CH2:3][CH2:4][C@@H:5]1[OH:7])[CH3:1]"},
       2,
       {}},
      {{"[F:1]/[CH:2]=[CH:3]/[C@@H:4]([Cl:5])[Br:6]", "[Br:6][C@@H:4](/[CH:3]=[CH:2]/[F:1])[Cl:5]",
        "[CH:2](\\[F:1])=[CH:3]/[C@@H:4]([Cl:5])[Br:6]",
        "[Br:6][C@H:4]([Cl:5])/[CH:3]=[CH:2]/[F:1]", "[Cl:5][C@@H:4]([Br:6])/[CH:3]=[CH:2]/[F:1]",
        "[Cl:5][C@H:4](/[CH:3]=[CH:2]/[F:1])[Br:6]",
        "[CH:3](\\[C@@H:4]([Cl:5])[Br:6])=[CH:2]/[F:1]"},
       1,
       {{{2, 3}, QZStereo::Trans}}},
      {{"[CH3:1]/[CH:2]=[CH:3]\\[CH2:4][CH:5]1[CH2:6][CH:7]=[CH:8][CH2:9][CH2:10]1",
        "[CH3:1]/[CH:2]=[CH:3]\\[CH2:4][CH:5]1[CH2:10][CH2:9][CH:8]=[CH:7][CH2:6]1",
        "[CH:3](\\[CH2:4][CH:5]1[CH2:6][CH:7]=[CH:8][CH2:9][CH2:10]1)=[CH:2]\\[CH3:1]",
        "[CH:2](\\[CH3:1])=[CH:3]\\[CH2:4][CH:5]1[CH2:6][CH:7]=[CH:8][CH2:9][CH2:10]1",
        "[CH:2](=[CH:3]\\[CH2:4][CH:5]1[CH2:10][CH2:9][CH:8]=[CH:7][CH2:6]1)\\[CH3:1]",
        "[CH2:10]1[CH:5]([CH2:4]/[CH:3]=[CH:2]\\[CH3:1])[CH2:6][CH:7]=[CH:8][CH2:9]1"},
       0,
       {{{2, 3}, QZStereo::Cis}}},
      {{"[Cl:1][C@:2]12[CH2:3][CH2:4][C@@:5]1([Br:6])[CH2:7]2",
        "[Br:6][C@@:5]12[CH2:4][CH2:3][C@@:2]1([CH2:7]2)[Cl:1]",
        "[CH2:4]1[C@@:5]2([Br:6])[CH2:7][C@@:2]2([Cl:1])[CH2:3]1",
        "[C@:2]12([CH2:3][CH2:4][C@@:5]2([Br:6])[CH2:7]1)[Cl:1]",
        "[CH2:7]1[C@:2]2([Cl:1])[C@@:5]1([Br:6])[CH2:4][CH2:3]2",
        "[C@@:2]12([C@:5]([Br:6])([CH2:7]1)[CH2:4][CH2:3]2)[Cl:1]",
        "[CH2:4]1[CH2:3][C@@:2]2([CH2:7][C@:5]12[Br:6])[Cl:1]"},
       2,
       {}},
  };
  for (const SpellingGroup& group : groups) {
    StereoByMaps first;
    for (size_t i = 0; i < group.spellings.size(); ++i) {
      SCOPED_TRACE(group.spellings[i]);
      QZGraphMolecule mol;
      const auto result = Parse(mol, group.spellings[i]);
      ASSERT_TRUE(result.ok);
      EXPECT_TRUE(result.warnings.empty());
      const StereoByMaps stereo = ReadStereoByMaps(mol);
      EXPECT_EQ(stereo.atoms.size(), group.centres);
      EXPECT_EQ(stereo.bonds.size(), group.bonds.size());
      for (const auto& bond : group.bonds) {
        const auto found = stereo.bonds.find(bond.first);
        ASSERT_NE(found, stereo.bonds.end());
        EXPECT_EQ(found->second, bond.second);
      }
      if (i == 0) {
        first = stereo;
      } else {
        EXPECT_TRUE(stereo == first);
      }
    }
  }
}

}  // namespace

}  // namespace qzsmilesparsestereo_test
