// Test helpers for canonical ranking: molecules from SMILES, rebuilt copies with shuffled atom and
// bond order (stereo carried over), and a text form of a molecule written in a given atom order,
// which is equal for two molecules exactly when that order is canonical.
#ifndef QZ_TESTS_CHEM_SMILES_QZSMILESRANKTESTING_H
#define QZ_TESTS_CHEM_SMILES_QZSMILESRANKTESTING_H

#include <gtest/gtest.h>

#include <algorithm>  // for std::shuffle, std::sort
#include <map>        // for std::map
#include <memory>     // for std::unique_ptr
#include <random>     // for std::mt19937
#include <string>     // for std::string, std::to_string
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"               // for QZChem::QZStereo
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilesflavor.h"         // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"          // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmilestraversal.h"      // for QZChem::QZSmilesTraversal
#include "tests/chem/smiles/qzsmilestesting.h"  // for QZSmilesTesting::Atoms, ...

namespace QZSmilesRankTesting {

inline std::unique_ptr<QZChem::QZGraphMolecule> FromSmiles(const std::string& smiles) {
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  EXPECT_TRUE(QZChem::QZParseSmiles(*mol, smiles, QZChem::QZSmilesParseOptions{})) << smiles;
  return mol;
}

// The stereo reference list of an atom: its neighbours in bond-list order.
inline uint32_t TetrahedralOf(const QZChem::QZAtomBase& atom,
                              const std::vector<QZChem::QZAtomBase*>& refs) {
  return atom.GetStereo(refs, QZChem::QZStereo::Tetrahedral);
}

// A copy whose atoms are created in a shuffled order and whose bonds are added in another shuffled
// order, so that indices and bond lists differ; stereo is carried over through the atom map.
inline std::unique_ptr<QZChem::QZGraphMolecule> ShuffledCopy(const QZChem::QZMolBase& mol,
                                                             std::mt19937& random) {
  using namespace QZChem;
  std::vector<QZAtomBase*> atoms = QZSmilesTesting::Atoms(mol);
  std::vector<QZBondBase*> bonds = QZSmilesTesting::Bonds(mol);
  std::shuffle(atoms.begin(), atoms.end(), random);
  std::shuffle(bonds.begin(), bonds.end(), random);
  auto copy = std::make_unique<QZGraphMolecule>();
  copy->SetRxn(mol.IsRxn());
  std::map<const QZAtomBase*, QZAtomBase*> map;
  for (QZAtomBase* atom : atoms) {
    QZAtomBase* made = copy->NewAtom(atom->GetAtomicNum());
    made->SetFormalCharge(atom->GetFormalCharge());
    made->SetIsotope(atom->GetIsotope());
    made->SetImplicitHCount(atom->GetImplicitHCount());
    made->SetAromatic(atom->IsAromatic());
    made->SetMapIdx(atom->GetMapIdx());
    made->SetName(atom->GetName());
    if (atom->GetRxnRole() != 0) made->SetRxnRole(atom->GetRxnRole());
    map[atom] = made;
  }
  for (QZBondBase* bond : bonds) {
    const bool flip = random() % 2 == 1;
    QZAtomBase* bgn = map[flip ? bond->GetEnd() : bond->GetBgn()];
    QZAtomBase* end = map[flip ? bond->GetBgn() : bond->GetEnd()];
    QZBondBase* made = copy->NewBond(bgn, end, bond->GetOrder());
    made->SetAromatic(bond->IsAromatic());
  }
  QZPerceiveRings(*copy);
  for (QZAtomBase* atom : atoms) {
    if (!atom->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
    std::vector<QZAtomBase*> refs = QZSmilesTesting::Neighbours(*atom);
    std::vector<QZAtomBase*> mapped;
    for (QZAtomBase* ref : refs) mapped.push_back(map[ref]);
    map[atom]->SetStereo(mapped, QZStereo::Tetrahedral, TetrahedralOf(*atom, refs));
  }
  for (QZBondBase* bond : bonds) {
    if (!bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    std::vector<QZAtomBase*> refs;
    for (const QZAtomBase* end : {bond->GetBgn(), bond->GetEnd()}) {
      for (QZAtomBase* neighbour : QZSmilesTesting::Neighbours(*end)) {
        if (neighbour != bond->GetNbr(end)) {
          refs.push_back(neighbour);
          break;
        }
      }
    }
    QZBondBase* made = copy->GetBond(map[bond->GetBgn()], map[bond->GetEnd()]);
    made->SetStereo({map[refs[0]], map[refs[1]]}, QZStereo::CisTrans,
                    bond->GetStereo(refs, QZStereo::CisTrans));
  }
  return copy;
}

// The molecule written in the given atom order: per position the atom's properties (the isotope
// only when asked) and, when asked, its tetrahedral value with the neighbours listed by position;
// then the bonds as position pairs with their order and, when asked, the cis/trans value read
// through the lowest-placed neighbour at each end.
inline std::string FormInOrder(const std::vector<QZChem::QZAtomBase*>& order, bool stereo,
                               bool isotopes = true) {
  using namespace QZChem;
  std::map<const QZAtomBase*, size_t> position;
  for (size_t p = 0; p < order.size(); ++p) position[order[p]] = p;
  auto byPosition = [&](QZAtomBase* a, QZAtomBase* b) { return position[a] < position[b]; };
  std::string form;
  std::vector<std::string> bondTexts;
  for (size_t p = 0; p < order.size(); ++p) {
    const QZAtomBase& atom = *order[p];
    form += std::to_string(atom.GetAtomicNum()) + "/" +
            std::to_string(isotopes ? atom.GetIsotope() : 0) + "/" +
            std::to_string(atom.GetFormalCharge()) + "/" + std::to_string(atom.GetImplicitHCount());
    std::vector<QZAtomBase*> neighbours = QZSmilesTesting::Neighbours(atom);
    std::sort(neighbours.begin(), neighbours.end(), byPosition);
    if (stereo) form += "@" + std::to_string(TetrahedralOf(atom, neighbours));
    form += " ";
    for (QZAtomBase* neighbour : neighbours) {
      if (position[neighbour] < p) continue;
      const QZBondBase* bond = atom.GetBond(neighbour);
      // Aromatic bonds keep a Kekule order that depends on the input; ranking sees only "a".
      std::string text = std::to_string(p) + "-" + std::to_string(position[neighbour]) + ":" +
                         (bond->IsAromatic() ? "a" : std::to_string(bond->GetOrder()));
      if (stereo && bond->HasStereoSpecified(QZStereo::CisTrans)) {
        std::vector<QZAtomBase*> refs;
        for (const QZAtomBase* end : {order[p], neighbour}) {
          std::vector<QZAtomBase*> others = QZSmilesTesting::Neighbours(*end);
          others.erase(std::remove(others.begin(), others.end(), bond->GetNbr(end)), others.end());
          std::sort(others.begin(), others.end(), byPosition);
          if (!others.empty()) refs.push_back(others.front());
        }
        text +=
            "/" + std::to_string(refs.size() == 2 ? bond->GetStereo(refs, QZStereo::CisTrans) : 0u);
      }
      bondTexts.push_back(text);
    }
  }
  std::sort(bondTexts.begin(), bondTexts.end());
  for (const std::string& text : bondTexts) form += text + " ";
  return form;
}

// The writer's canonical order of a molecule whose atoms are all written, with the hydrogen
// counts and stereo flags the writer would set.
inline std::vector<QZChem::QZAtomBase*> CanonicalOrder(const QZChem::QZMolBase& mol,
                                                       uint32_t flavor) {
  using namespace QZChem;
  QZSmilesTraversal traversal(mol);
  traversal.InitAtomCounts();
  for (QZAtomBase* atom : QZSmilesTesting::Atoms(mol)) {
    traversal.hasAtomStereo =
        traversal.hasAtomStereo || ((flavor & QZOFlavor::SMILES::WriteAtomStereo) != 0 &&
                                    atom->HasStereoSpecified(QZStereo::Any));
  }
  for (QZBondBase* bond : QZSmilesTesting::Bonds(mol)) {
    traversal.hasBondStereo =
        traversal.hasBondStereo || ((flavor & QZOFlavor::SMILES::WriteBondStereo) != 0 &&
                                    bond->HasStereoSpecified(QZStereo::Any));
  }
  QZSmilesCanonicalOrder(traversal, flavor);
  return traversal.order;
}

}  // namespace QZSmilesRankTesting

#endif
