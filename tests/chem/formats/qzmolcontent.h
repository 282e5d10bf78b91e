// Test helper: the content of a molecule as lines of text (title, dimension, every atom and bond
// with their properties, stereo, residues and generic data, the SD and PDB data, groups), so that
// a round trip through a format compares the molecule read back with the one first read line by
// line, and a failure names the first line that differs. Coordinates are compared apart, within a
// tolerance that the format's rounding sets.
#ifndef QZ_TESTS_CHEM_FORMATS_QZMOLCONTENT_H
#define QZ_TESTS_CHEM_FORMATS_QZMOLCONTENT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chem/formats/qzanisou.h"
#include "chem/formats/qzmolannotations.h"
#include "chem/model/qzatombase.h"
#include "chem/model/qzbondbase.h"
#include "chem/model/qzgroup.h"
#include "chem/model/qzgrouplist.h"
#include "chem/model/qzmolbase.h"
#include "chem/model/qzmoltags.h"
#include "chem/model/qzsddata.h"
#include "chem/perception/residue/qzresidue.h"
#include "foundation/qzbasedata.h"
#include "foundation/qzbaseimpl.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztags.h"
#include "foundation/qztypeid.h"

namespace QZMolContent {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;

// What a comparison leaves out, for a format that does not carry them: the PDB header records, and
// the residue fields beyond those of PDB ATOM records (the sequence number, the subchain and
// entity ids).
// Never compared: the derived marks that readers leave by perception (the chirality flags, the
// mark of the aromaticity model applied, the symmetry classes that stereo perception keeps as atom
// integer types, the bond integer types from which the MDL reader kekulizes), which formats do
// not store.
struct Options {
  bool pdbData = true;
  bool residueIds = true;
};

// The named tags whose content the dump shows through their own accessors. Unnamed (fixed) tags
// hold model properties, shown through accessors too, or perception marks.
inline bool ShownApart(uint32_t tag) {
  return tag == QZChem::QZGetSDDataTag() || tag == QZChem::QZPDBDataTag() ||
         tag == QZChem::QZGetGroupTag();
}

template <class T>
const T& ValueOf(const QZSystem::QZBaseData& entry) {
  return static_cast<const QZSystem::QZBaseDataT<T>&>(entry).GetValue();
}

// A readable value for the plain types; other types by their identifier.
inline std::string ValueText(const QZSystem::QZBaseData& entry) {
  const uint64_t type = entry.GetDataType();
  if (type == QZSystem::QZTypeId<int>) return "int " + std::to_string(ValueOf<int>(entry));
  if (type == QZSystem::QZTypeId<bool>) return ValueOf<bool>(entry) ? "bool true" : "bool false";
  if (type == QZSystem::QZTypeId<float>) return "float " + std::to_string(ValueOf<float>(entry));
  if (type == QZSystem::QZTypeId<double>) return "double " + std::to_string(ValueOf<double>(entry));
  if (type == QZSystem::QZTypeId<std::string>) return "text " + ValueOf<std::string>(entry);
  if (type == QZSystem::QZTypeId<int*>) {
    const auto& array = static_cast<const QZSystem::QZBaseDataTPtr<int*>&>(entry);
    std::string text = "ints";
    for (uint32_t i = 0; i < array.GetSize(); ++i) {
      text += " " + std::to_string(array.GetValues()[i]);
    }
    return text;
  }
  return "type " + std::to_string(type);
}

// One line per named generic datum not shown apart, sorted: formats may store the data of
// different tags in another order (JSON writes them by tag id), which means nothing.
inline void AppendData(std::vector<std::string>& lines, const std::string& owner,
                       const QZSystem::QZBase& object) {
  const QZSystem::QZBaseImpl* store = object.GetImpl();
  if (!store) return;
  std::vector<std::string> data;
  for (const QZSystem::QZBaseData* entry : store->GetEntries()) {
    const uint32_t tag = entry->GetTag();
    const char* name = QZSystem::QZGetTagName(tag);
    if (!name || !*name || ShownApart(tag)) continue;
    data.push_back(owner + " data " + name + " = " + ValueText(*entry));
  }
  std::sort(data.begin(), data.end());
  lines.insert(lines.end(), data.begin(), data.end());
}

inline std::string ResidueText(const QZChem::QZResidue& r, const Options& options) {
  return "residue '" + r.Name + "' " + std::to_string(r.ResidueNumber) + " insert '" +
         r.InsertCode + "' chain '" + r.ChainId + "' alt '" + r.AlternateLocation + "' serial " +
         std::to_string(r.SerialNumber) + " model " + std::to_string(r.ModelNumber) +
         " fragment " + std::to_string(r.FragmentNumber) + " secondary " +
         std::to_string(r.SecondaryStructure) + " het " + (r.HetAtom ? "1" : "0") +
         " occupancy " + std::to_string(r.Occupancy) + " bfactor " + std::to_string(r.BFactor) +
         (options.residueIds ? " sequence " + std::to_string(r.SequenceId) + " subchain '" +
                                   r.SubChainId + "' entity '" + r.EntityId + "'"
                             : std::string());
}

// The atoms in index order, as every format writes them.
inline std::vector<QZAtomBase*> AtomsByIndex(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms.push_back(*atom);
  }
  std::sort(atoms.begin(), atoms.end(),
            [](const QZAtomBase* a, const QZAtomBase* b) { return a->GetIdx() < b->GetIdx(); });
  return atoms;
}

// Atom stereo relative to the neighbours in ascending position, bond stereo relative to the
// lowest-positioned neighbour on each side: both independent of the order of bond lists.
inline std::string AtomStereoText(const QZAtomBase& atom, const std::vector<uint32_t>& position) {
  if (!atom.HasStereoSpecified(QZChem::QZStereo::Tetrahedral)) return "none";
  std::vector<QZAtomBase*> refs;
  for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) refs.push_back(*nbr);
  std::sort(refs.begin(), refs.end(), [&](const QZAtomBase* a, const QZAtomBase* b) {
    return position[a->GetIdx()] < position[b->GetIdx()];
  });
  return std::to_string(atom.GetStereo(refs, QZChem::QZStereo::Tetrahedral));
}

inline QZAtomBase* LowestOtherNeighbour(const QZAtomBase& atom, const QZAtomBase& other,
                                        const std::vector<uint32_t>& position) {
  QZAtomBase* lowest = nullptr;
  for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (*nbr == &other) continue;
    if (!lowest || position[nbr->GetIdx()] < position[lowest->GetIdx()]) lowest = *nbr;
  }
  return lowest;
}

inline std::string BondStereoText(const QZBondBase& bond, const std::vector<uint32_t>& position) {
  if (!bond.HasStereoSpecified(QZChem::QZStereo::CisTrans)) return "none";
  QZAtomBase* begin = LowestOtherNeighbour(*bond.GetBgn(), *bond.GetEnd(), position);
  QZAtomBase* end = LowestOtherNeighbour(*bond.GetEnd(), *bond.GetBgn(), position);
  if (!begin || !end) return "no reference";
  return std::to_string(bond.GetStereo({begin, end}, QZChem::QZStereo::CisTrans));
}

inline void AppendPairs(std::vector<std::string>& lines, const char* what,
                        QZSystem::QZIterBase<QZChem::QZSDDataPair>* pairs) {
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(pairs); pair; ++pair) {
    lines.push_back(std::string(what) + " <" + pair->key + "> " + pair->value);
  }
}

inline std::vector<std::string> Lines(const QZMolBase& mol, const Options& options = {}) {
  std::vector<std::string> lines;
  lines.push_back(std::string("title ") + mol.GetTitle());
  lines.push_back("dimension " + std::to_string(mol.GetDimension()));
  AppendData(lines, "molecule", mol);
  AppendPairs(lines, "sd", QZChem::QZGetSDDataPairs(mol));
  if (options.pdbData) AppendPairs(lines, "pdb", QZChem::QZGetPDBDataPairs(mol));

  const std::vector<QZAtomBase*> atoms = AtomsByIndex(mol);
  std::vector<uint32_t> position(mol.GetMaxAtomIdx(), 0);
  for (size_t i = 0; i < atoms.size(); ++i) position[atoms[i]->GetIdx()] = static_cast<uint32_t>(i);
  for (size_t i = 0; i < atoms.size(); ++i) {
    const QZAtomBase& atom = *atoms[i];
    const std::string owner = "atom " + std::to_string(i);
    lines.push_back(owner + " atno " + std::to_string(atom.GetAtomicNum()) + " charge " +
                    std::to_string(atom.GetFormalCharge()) + " isotope " +
                    std::to_string(atom.GetIsotope()) + " implicitH " +
                    std::to_string(atom.GetImplicitHCount()) + " aromatic " +
                    std::to_string(atom.IsAromatic()) + " map " + std::to_string(atom.GetMapIdx()) +
                    " name '" + atom.GetName() + "' type '" + atom.GetType() + "' partial " +
                    std::to_string(atom.GetPartialCharge()) + " radius " +
                    std::to_string(atom.GetRadius()) + " role " +
                    std::to_string(atom.GetRxnRole()) + " stereo " +
                    AtomStereoText(atom, position));
    if (QZChem::QZAtomHasResidueData(atom)) {
      lines.push_back(owner + " " + ResidueText(QZChem::QZGetAtomResidue(atom), options));
    }
    int anisou[6];
    if (QZChem::QZGetAnisouArray(anisou, atom)) {
      std::string text = owner + " anisou";
      for (const int u : anisou) text += " " + std::to_string(u);
      lines.push_back(text);
    }
    AppendData(lines, owner, atom);
  }
  uint32_t b = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond, ++b) {
    const std::string owner = "bond " + std::to_string(b);
    lines.push_back(owner + " atoms " + std::to_string(position[bond->GetBgnIdx()]) + "-" +
                    std::to_string(position[bond->GetEndIdx()]) + " order " +
                    std::to_string(bond->GetOrder()) + " aromatic " +
                    std::to_string(bond->IsAromatic()) + " stereo " +
                    BondStereoText(**bond, position));
    // The MDL wedge mark (fixed tag 55) is one of the bond's generic data.
    AppendData(lines, owner, **bond);
  }
  for (const QZChem::QZGroupBase* group : QZChem::QZGetLiveGroups(mol)) {
    std::string text = "group type " + std::to_string(group->GetGroupType()) + " atoms";
    for (QZSystem::QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) {
      text += " " + std::to_string(position[atom->GetIdx()]);
    }
    lines.push_back(text);
  }
  return lines;
}

// The first line that differs, or all lines agreeing.
inline void ExpectSameLines(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
  const size_t common = std::min(expected.size(), actual.size());
  for (size_t i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) {
      ADD_FAILURE() << "line " << i << " differs\n  first read: " << expected[i]
                    << "\n  read back:  " << actual[i];
      return;
    }
  }
  if (expected.size() != actual.size()) {
    ADD_FAILURE() << "first read has " << expected.size() << " lines, read back "
                  << actual.size() << "; next: "
                  << (expected.size() > common ? expected[common] : actual[common]);
  }
}

// Coordinates of the atoms in index order, each component within tolerance.
inline void ExpectSameCoords(const QZMolBase& expected, const QZMolBase& actual, float tolerance) {
  const std::vector<QZAtomBase*> a = AtomsByIndex(expected);
  const std::vector<QZAtomBase*> b = AtomsByIndex(actual);
  if (a.size() != b.size()) return;  // reported by the lines
  for (size_t i = 0; i < a.size(); ++i) {
    float p[3], q[3];
    expected.GetCoords(a[i], p);
    actual.GetCoords(b[i], q);
    for (int k = 0; k < 3; ++k) {
      if (!(std::fabs(p[k] - q[k]) <= tolerance)) {
        ADD_FAILURE() << "atom " << i << " coordinate " << k << ": " << p[k] << " read back as "
                      << q[k];
        return;
      }
    }
  }
}

}  // namespace QZMolContent

#endif
