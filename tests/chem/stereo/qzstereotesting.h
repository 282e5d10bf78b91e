// Molecules of the stereo fixture (tests/data/chem/perception/rdkit_stereo.json, written by
// make_rdkit_stereo.py beside it) and the perception and SMILES steps that the stereo tests and the
// peer comparison tool share.
#ifndef QZ_TESTS_CHEM_STEREO_QZSTEREOTESTING_H
#define QZ_TESTS_CHEM_STEREO_QZSTEREOTESTING_H

#include <rapidjson/document.h>  // for rapidjson::Value

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilesflavor.h"      // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesparse.h"       // for QZChem::QZParseSmiles
#include "chem/smiles/qzsmileswriter.h"      // for QZChem::QZCreateSmilesString
#include "chem/stereo/qzstereoperception.h"  // for QZChem::QZ3DToAtomStereo, ...
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZStereoTesting {

// The live atoms in iteration order (creation order for these molecules).
inline std::vector<QZChem::QZAtomBase*> Atoms(const QZChem::QZMolBase& mol) {
  std::vector<QZChem::QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  return atoms;
}

inline void SetRow(QZChem::QZMolBase& mol, const QZChem::QZAtomBase* atom,
                   const rapidjson::Value& row) {
  const float xyz[3] = {row[0].GetFloat(), row[1].GetFloat(), row[2].GetFloat()};
  mol.SetCoords(atom, xyz);
}

// Gives the atoms, in order, the coordinates of the rows [[x, y, z], ...] and makes mol 3D; false
// when the counts differ.
inline bool SetCoordinates(QZChem::QZMolBase& mol, const rapidjson::Value& rows) {
  const std::vector<QZChem::QZAtomBase*> atoms = Atoms(mol);
  if (!rows.IsArray() || rows.Size() != atoms.size()) return false;
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) SetRow(mol, atoms[i], rows[i]);
  mol.SetDimension(3);
  return true;
}

// A fixture case: its SMILES read by our parser with the fixture's coordinates. Atoms take the
// coordinate rows in order, except plain hydrogens (those our parser makes atoms for bracket
// stereo), which take the next unused hydrogen position of their neighbour's row. False when the
// SMILES is refused or the rows do not fit the atoms.
inline bool FromCase(QZChem::QZMolBase& mol, const rapidjson::Value& entry) {
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  if (!QZChem::QZParseSmiles(mol, std::string(entry["smiles"].GetString()), options)) return false;
  const rapidjson::Value& rows = entry["coords"];
  const rapidjson::Value& hydrogenRows = entry["hydrogen_coords"];
  std::vector<int> rowOf(mol.GetMaxAtomIdx(), -1);
  std::vector<rapidjson::SizeType> hydrogensUsed(rows.Size(), 0);
  rapidjson::SizeType next = 0;
  const std::vector<QZChem::QZAtomBase*> atoms = Atoms(mol);
  for (QZChem::QZAtomBase* atom : atoms) {
    if (atom->IsHydrogen() && atom->GetIsotope() == 0) continue;
    if (next == rows.Size()) return false;
    rowOf[atom->GetIdx()] = static_cast<int>(next);
    SetRow(mol, atom, rows[next++]);
  }
  if (next != rows.Size()) return false;
  for (QZChem::QZAtomBase* atom : atoms) {
    if (!atom->IsHydrogen() || atom->GetIsotope() != 0) continue;
    QZSystem::QZIterHandle<QZChem::QZAtomBase> parent(atom->GetAtoms());
    if (!parent || rowOf[parent->GetIdx()] < 0) return false;
    const rapidjson::SizeType row = static_cast<rapidjson::SizeType>(rowOf[parent->GetIdx()]);
    if (hydrogensUsed[row] == hydrogenRows[row].Size()) return false;
    SetRow(mol, atom, hydrogenRows[row][hydrogensUsed[row]++]);
  }
  mol.SetDimension(3);
  QZChem::QZPerceiveRings(mol);
  return true;
}

// A fixture molecule from its element, charge, hydrogen-count, bond and coordinate tables, as a
// reader of a 3D file without stereo would leave it; false on a malformed entry.
inline bool FromTables(QZChem::QZMolBase& mol, const rapidjson::Value& entry) {
  const rapidjson::Value& elements = entry["atoms"];
  const rapidjson::Value& charges = entry["charges"];
  const rapidjson::Value& hcounts = entry["hcounts"];
  if (charges.Size() != elements.Size() || hcounts.Size() != elements.Size()) return false;
  std::vector<QZChem::QZAtomBase*> atoms;
  for (rapidjson::SizeType i = 0; i < elements.Size(); ++i) {
    QZChem::QZAtomBase* atom = mol.NewAtom(elements[i].GetUint());
    atom->SetFormalCharge(charges[i].GetInt());
    atom->SetImplicitHCount(hcounts[i].GetUint());
    atoms.push_back(atom);
  }
  for (const rapidjson::Value& bond : entry["bonds"].GetArray()) {
    const uint32_t begin = bond[0].GetUint(), end = bond[1].GetUint();
    if (begin >= atoms.size() || end >= atoms.size()) return false;
    mol.NewBond(atoms[begin], atoms[end], bond[2].GetUint());
  }
  if (!SetCoordinates(mol, entry["coords"])) return false;
  QZChem::QZPerceiveRings(mol);
  return true;
}

// The stereo a reader of a 3D file derives: stereocentres, then atom and bond stereo from the
// coordinates. The result of the atom step (false for a flat stereocentre).
inline bool PerceiveFrom3D(QZChem::QZMolBase& mol) {
  QZChem::QZPerceiveStereocenters(mol, false);
  const bool atoms = QZChem::QZ3DToAtomStereo(mol);
  QZChem::QZ3DToBondStereo(mol, nullptr);
  return atoms;
}

// Canonical isomeric SMILES: isotopes, tetrahedral and cis/trans stereo.
inline std::string IsomericSmiles(const QZChem::QZMolBase& mol) {
  namespace QZOFlavor = QZChem::QZOFlavor;
  constexpr uint32_t flavor = QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteIsotopes |
                              QZOFlavor::SMILES::WriteAtomStereo |
                              QZOFlavor::SMILES::WriteBondStereo;
  std::string text;
  QZChem::QZCreateSmilesString(text, mol, flavor);
  return text;
}

}  // namespace QZStereoTesting

#endif
