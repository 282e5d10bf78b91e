// Test helpers for residue perception and access: peptides from the amino-acid build templates,
// deoxy- and ribonucleotide chains, explicit hydrogens, and molecules stripped of names and
// residue data so that perception starts from the bond graph alone.
#ifndef QZ_TESTS_CHEM_PERCEPTION_RESIDUE_QZRESIDUETESTING_H
#define QZ_TESTS_CHEM_PERCEPTION_RESIDUE_QZRESIDUETESTING_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZResidue, QZClearResidues
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZBuildResidueFromTemplate
#include "tests/chem/model/qzmoltesting.h"            // for QZMolTesting::Atoms

namespace QZResidueTesting {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;

// Template indices (residue index - 1) of the amino acids the tests use.
constexpr uint32_t Ala = 0;
constexpr uint32_t Gly = 7;
constexpr uint32_t Ser = 15;
constexpr uint32_t Pro = 14;

// The template atoms of each residue in creation order (N, CA, C, O, side chain, then OXT).
using Residues = std::vector<std::vector<QZAtomBase*>>;

// Builds one chain; previousC, when given, is bonded to the first N (a cap built by the caller).
inline Residues AddPeptide(QZMolBase& mol, const std::vector<uint32_t>& templates, bool addOXT,
                           QZAtomBase* previousC = nullptr) {
  QZChem::QZResidue residue;
  int serial = 1;
  // New atoms get consecutive indices, so each residue is the index range from its first atom.
  const uint32_t start = mol.GetMaxAtomIdx();
  std::vector<uint32_t> firsts;
  for (size_t i = 0; i < templates.size(); ++i) {
    firsts.push_back(mol.GetMaxAtomIdx());
    previousC = QZChem::QZBuildResidueFromTemplate(mol, previousC, templates[i], residue, serial,
                                                   false, addOXT && i + 1 == templates.size());
  }
  Residues residues(templates.size());
  size_t r = 0;
  for (QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    if (atom->GetIdx() < start) continue;
    while (r + 1 < firsts.size() && atom->GetIdx() >= firsts[r + 1]) ++r;
    residues[r].push_back(atom);
  }
  return residues;
}

// Turns every implicit hydrogen into a bonded hydrogen atom.
inline void AddExplicitHydrogens(QZMolBase& mol) {
  for (QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    const uint32_t count = atom->GetImplicitHCount();
    for (uint32_t i = 0; i < count; ++i) mol.NewBond(atom, mol.NewAtom(1), 1);
    atom->SetImplicitHCount(0);
  }
}

// No residue records and no names: what a reader of a bare connection table hands over.
inline void Strip(QZMolBase& mol) {
  QZChem::QZClearResidues(mol);
  for (QZAtomBase* atom : QZMolTesting::Atoms(mol)) atom->SetName("");
}

// An atom spec of the nucleotide builder: element, implicit hydrogens, the name it should get.
struct NucleotideAtom {
  uint32_t atomicNum;
  uint32_t hydrogens;
  const char* name;
};
struct NucleotideBond {
  uint32_t first;
  uint32_t second;
  uint32_t order;
};

// The base atoms, the first one bonded to C1'.
inline void BaseOf(char base, std::vector<NucleotideAtom>& atoms,
                   std::vector<NucleotideBond>& bonds) {
  switch (base) {
    case 'A':
      atoms = {{7, 0, " N9 "}, {6, 1, " C8 "}, {7, 0, " N7 "}, {6, 0, " C5 "}, {6, 0, " C6 "},
               {7, 2, " N6 "}, {7, 0, " N1 "}, {6, 1, " C2 "}, {7, 0, " N3 "}, {6, 0, " C4 "}};
      bonds = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {4, 6, 2},
               {6, 7, 1}, {7, 8, 2}, {8, 9, 1}, {9, 3, 2}, {9, 0, 1}};
      return;
    case 'G':
      atoms = {{7, 0, " N9 "}, {6, 1, " C8 "}, {7, 0, " N7 "}, {6, 0, " C5 "},
               {6, 0, " C6 "}, {8, 0, " O6 "}, {7, 1, " N1 "}, {6, 0, " C2 "},
               {7, 2, " N2 "}, {7, 0, " N3 "}, {6, 0, " C4 "}};
      bonds = {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 1}, {4, 5, 2}, {4, 6, 1},
               {6, 7, 1}, {7, 8, 1}, {7, 9, 2}, {9, 10, 1}, {10, 3, 2}, {10, 0, 1}};
      return;
    case 'C':
      atoms = {{7, 0, " N1 "}, {6, 0, " C2 "}, {8, 0, " O2 "}, {7, 0, " N3 "},
               {6, 0, " C4 "}, {7, 2, " N4 "}, {6, 1, " C5 "}, {6, 1, " C6 "}};
      bonds = {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}, {3, 4, 2}, {4, 5, 1}, {4, 6, 1},
               {6, 7, 2}, {7, 0, 1}};
      return;
    case 'T':
      atoms = {{7, 0, " N1 "}, {6, 0, " C2 "}, {8, 0, " O2 "}, {7, 1, " N3 "}, {6, 0, " C4 "},
               {8, 0, " O4 "}, {6, 0, " C5 "}, {6, 3, " C5M"}, {6, 1, " C6 "}};
      bonds = {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}, {3, 4, 1}, {4, 5, 2}, {4, 6, 1},
               {6, 7, 1}, {6, 8, 2}, {8, 0, 1}};
      return;
    default:  // U
      atoms = {{7, 0, " N1 "}, {6, 0, " C2 "}, {8, 0, " O2 "}, {7, 1, " N3 "},
               {6, 0, " C4 "}, {8, 0, " O4 "}, {6, 1, " C5 "}, {6, 1, " C6 "}};
      bonds = {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}, {3, 4, 1}, {4, 5, 2}, {4, 6, 1},
               {6, 7, 2}, {7, 0, 1}};
      return;
  }
}

// A nucleic chain 5' to 3' with a 5'-OH and a 3'-OH; each residue after the first starts with its
// phosphate. Returns the atoms of each residue, with the name each should be given.
struct NucleicAtoms {
  std::vector<std::vector<QZAtomBase*>> atoms;
  std::vector<std::vector<std::string>> names;
};

inline NucleicAtoms AddNucleicChain(QZMolBase& mol, const std::string& bases, bool ribose) {
  NucleicAtoms chain;
  QZAtomBase* previousO3 = nullptr;
  for (size_t r = 0; r < bases.size(); ++r) {
    const bool first = r == 0, last = r + 1 == bases.size();
    // Sugar positions: 0 O5', 1 C5', 2 C4', 3 O4', 4 C3', 5 O3', 6 C2', 7 C1', 8 O2' (ribose).
    std::vector<NucleotideAtom> sugar = {
        {8, first ? 1u : 0u, " O5'"}, {6, 2, " C5'"}, {6, 1, " C4'"},
        {8, 0, " O4'"},               {6, 1, " C3'"}, {8, last ? 1u : 0u, " O3'"},
        {6, ribose ? 1u : 2u, " C2'"}, {6, 1, " C1'"}};
    std::vector<NucleotideBond> sugarBonds = {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {2, 4, 1},
                                              {4, 5, 1}, {4, 6, 1}, {6, 7, 1}, {7, 3, 1}};
    if (ribose) {
      sugar.push_back({8, 1, " O2'"});
      sugarBonds.push_back({6, 8, 1});
    }
    std::vector<QZAtomBase*> atoms;
    std::vector<std::string> names;
    auto add = [&](const NucleotideAtom& spec) {
      QZAtomBase* atom = mol.NewAtom(spec.atomicNum);
      atom->SetImplicitHCount(spec.hydrogens);
      atoms.push_back(atom);
      names.push_back(spec.name);
      return atom;
    };
    if (!first) {
      QZAtomBase* p = add({15, 0, " P  "});
      mol.NewBond(p, add({8, 0, " O1P"}), 2);
      mol.NewBond(p, add({8, 1, " O2P"}), 1);
      mol.NewBond(previousO3, p, 1);
    }
    const size_t sugarStart = atoms.size();
    for (const NucleotideAtom& spec : sugar) add(spec);
    for (const NucleotideBond& bond : sugarBonds)
      mol.NewBond(atoms[sugarStart + bond.first], atoms[sugarStart + bond.second], bond.order);
    if (!first) mol.NewBond(atoms[0], atoms[sugarStart], 1);
    std::vector<NucleotideAtom> baseAtoms;
    std::vector<NucleotideBond> baseBonds;
    BaseOf(bases[r], baseAtoms, baseBonds);
    const size_t baseStart = atoms.size();
    for (const NucleotideAtom& spec : baseAtoms) add(spec);
    for (const NucleotideBond& bond : baseBonds)
      mol.NewBond(atoms[baseStart + bond.first], atoms[baseStart + bond.second], bond.order);
    mol.NewBond(atoms[sugarStart + 7], atoms[baseStart], 1);
    previousO3 = atoms[sugarStart + 5];
    chain.atoms.push_back(atoms);
    chain.names.push_back(names);
  }
  return chain;
}

}  // namespace QZResidueTesting

#endif
