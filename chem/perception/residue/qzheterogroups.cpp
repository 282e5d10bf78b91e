// Hetero-group perception: connected leftovers are matched against the dictionary by their
// skeleton graph or flooded as "UNL", then single atoms become ions or elements and lone oxygens
// waters, all numbered by one counter in that order.
#include "chem/perception/residue/qzheterogroups.h"

#include <algorithm>  // for std::sort, std::fill_n
#include <cstring>    // for std::memcpy, std::strlen
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                       // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                       // for QZChem::QZBondBase
#include "chem/model/qzelements.h"                       // for QZChem::QZGetElementSymbol
#include "chem/model/qzgraphmolecule.h"                  // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                        // for QZChem::QZMolBase
#include "chem/perception/residue/qzheterogrouptable.h"  // for QZChem::QZHeteroGroupTable
#include "chem/perception/residue/qzresiduework.h"       // for QZChem::QZResidueAtomWork, QZFloodResidue
#include "chem/perception/residue/qzskeletongraph.h"     // for QZChem::QZSkeletonGraph
#include "chem/perception/residue/qzskeletonmatch.h"     // for QZChem::QZMatchSkeleton
#include "foundation/qzcharclass.h"                      // for QZSystem::QZToUpper
#include "foundation/qziterhandle.h"                     // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"                        // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZScratchArray;

// Components this large are never dictionary groups and would only slow the lookup down.
constexpr uint32_t LookupAtomLimit = 60;
constexpr char NoChainLetter = ' ';
constexpr uint32_t NameLength = 4;

QZAtomBase* CopyFragmentAtom(const QZAtomBase& atom, QZMolBase& scratch,
                             QZAtomBase** scratchAtoms) {
  QZAtomBase* copy = scratch.NewAtom(atom.GetAtomicNum());
  copy->SetMapIdx(atom.GetIdx());
  scratchAtoms[atom.GetIdx()] = copy;
  return copy;
}

// The dictionary skeletons, read once; an entry whose text or names do not fit stays an empty
// graph, which matches nothing.
const std::vector<QZSkeletonGraph>& DictionarySkeletons() {
  static const std::vector<QZSkeletonGraph> skeletons = [] {
    std::vector<QZSkeletonGraph> graphs(QZNumHeteroGroups);
    for (uint32_t i = 0; i < QZNumHeteroGroups; ++i) {
      const QZHeteroGroup& group = QZHeteroGroupTable[i];
      if (!QZParseSkeletonSmiles(group.skeleton, graphs[i]) ||
          std::strlen(group.atomNames) != NameLength * graphs[i].NumAtoms()) {
        graphs[i] = QZSkeletonGraph();
      }
    }
    return graphs;
  }();
  return skeletons;
}

// The scratch copy as a skeleton graph whose atoms are ordered by the index of their originals;
// originals receives those indices.
QZSkeletonGraph SkeletonOf(const QZMolBase& scratch, std::vector<uint32_t>& originals) {
  std::vector<const QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(scratch.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  std::sort(atoms.begin(), atoms.end(), [](const QZAtomBase* a, const QZAtomBase* b) {
    return a->GetMapIdx() < b->GetMapIdx();
  });
  QZSkeletonGraph graph;
  std::vector<uint32_t> position(scratch.GetMaxAtomIdx());
  originals.clear();
  for (const QZAtomBase* atom : atoms) {
    position[atom->GetIdx()] = graph.AddAtom(atom->GetAtomicNum());
    originals.push_back(atom->GetMapIdx());
  }
  for (QZIterHandle<QZBondBase> bond(scratch.GetBonds()); bond; ++bond) {
    graph.AddBond(position[bond->GetBgnIdx()], position[bond->GetEndIdx()]);
  }
  return graph;
}

// A group that already touches a residue is left to the "UNL" flood, which stops at that residue,
// so that a dictionary name never overwrites it.
bool AllUnassigned(const std::vector<uint32_t>& originals, const QZResidueAtomWork* work) {
  for (uint32_t index : originals) {
    if (work[index].residueNumber != 0 || work[index].chain != 0) return false;
  }
  return true;
}

// Names the group of the scratch copy from the dictionary; false when no entry has its skeleton.
bool NameDictionaryGroup(const QZMolBase& scratch, QZResidueAtomWork* work, int32_t number) {
  std::vector<uint32_t> originals;
  const QZSkeletonGraph component = SkeletonOf(scratch, originals);
  if (!AllUnassigned(originals, work)) return false;
  const std::vector<QZSkeletonGraph>& skeletons = DictionarySkeletons();
  std::vector<uint32_t> mapping;
  for (uint32_t i = 0; i < QZNumHeteroGroups; ++i) {
    if (!QZMatchSkeleton(skeletons[i], component, mapping)) continue;
    const QZHeteroGroup& group = QZHeteroGroupTable[i];
    for (uint32_t k = 0; k < mapping.size(); ++k) {
      QZResidueAtomWork& record = work[originals[mapping[k]]];
      QZSetWorkResidue(record, group.residueName, number, NoChainLetter);
      record.code = 0;
      std::memcpy(record.atomName, group.atomNames + NameLength * k, NameLength);
      record.atomName[NameLength] = '\0';
    }
    return true;
  }
  return false;
}

// Undoes the marks of one copy so that a later copy may cross the same atoms again.
void ForgetFragment(const QZMolBase& scratch, const std::vector<const QZAtomBase*>& atomsByIndex,
                    QZAtomBase** scratchAtoms, bool* visitedBonds, uint32_t maxBondIdx) {
  for (QZIterHandle<QZAtomBase> copy(scratch.GetAtoms()); copy; ++copy) {
    const QZAtomBase* original = atomsByIndex[copy->GetMapIdx()];
    scratchAtoms[original->GetIdx()] = nullptr;
    for (QZIterHandle<QZBondBase> bond(original->GetBonds()); bond; ++bond) {
      if (bond->GetIdx() < maxBondIdx) visitedBonds[bond->GetIdx()] = false;
    }
  }
}

void NameGroups(const QZMolBase& mol, QZResidueAtomWork* work, int32_t& number) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  const uint32_t maxBondIdx = mol.GetMaxBondIdx();
  std::vector<const QZAtomBase*> atomsByIndex(maxAtomIdx, nullptr);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() < maxAtomIdx) atomsByIndex[atom->GetIdx()] = *atom;
  }
  QZScratchArray<QZAtomBase*> scratchAtoms(maxAtomIdx);
  std::fill_n(scratchAtoms.Data(), maxAtomIdx, nullptr);
  QZScratchArray<bool> visitedBonds(maxBondIdx);
  std::fill_n(visitedBonds.Data(), maxBondIdx, false);
  QZGraphMolecule scratch;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() >= maxAtomIdx || work[atom->GetIdx()].residueNumber != 0 ||
        atom->IsHydrogen() || QZHeavyDegree(**atom) == 0) {
      continue;
    }
    scratch.Clear();
    const uint32_t size =
        QZCopyFragment(**atom, scratch, scratchAtoms.Data(), visitedBonds.Data()) + 1;
    if (size >= LookupAtomLimit || !NameDictionaryGroup(scratch, work, number)) {
      QZFloodResidue(**atom, work, "UNL", number, NoChainLetter);
    }
    ++number;
    ForgetFragment(scratch, atomsByIndex, scratchAtoms.Data(), visitedBonds.Data(), maxBondIdx);
  }
}

// The residue name of an atom that stands alone, or null for one that keeps its name.
const char* SingleAtomResidueName(uint32_t atomicNumber, char (&buffer)[4]) {
  switch (atomicNumber) {
    case 1: return "  H";
    case 6: return "CH4";
    case 7: return "NH4";
    case 15: return "PH4";
    case 33: return "ARS";
    case 39: return " Y1";
    case 53: return "IOD";
    case 92: return " U1";
    default: break;
  }
  const char* symbol = QZGetElementSymbol(atomicNumber);
  const size_t length = std::strlen(symbol);
  if (length == 0 || length > 3) return nullptr;
  std::memcpy(buffer, "   ", 4);
  for (size_t i = 0; i < length; ++i) buffer[3 - length + i] = QZSystem::QZToUpper(symbol[i]);
  return buffer;
}

void NameSingleAtoms(const QZMolBase& mol, QZResidueAtomWork* work, int32_t& number) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() >= maxAtomIdx) continue;
    QZResidueAtomWork& record = work[atom->GetIdx()];
    if (record.residueNumber != 0 || atom->IsOxygen()) continue;
    // Hydrogens on heavy atoms take their residue when they are named with them.
    if (atom->IsHydrogen() && QZHeavyDegree(**atom) != 0) continue;
    char buffer[4];
    const char* name = SingleAtomResidueName(atom->GetAtomicNum(), buffer);
    char kept[4];
    if (!name) {
      std::memcpy(kept, record.residueName, sizeof kept);
      kept[3] = '\0';
      name = kept;
    }
    QZSetWorkResidue(record, name, number++, NoChainLetter);
  }
}

void NameWaters(const QZMolBase& mol, QZResidueAtomWork* work, int32_t& number) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() >= maxAtomIdx || atom->IsHydrogen()) continue;
    QZResidueAtomWork& record = work[atom->GetIdx()];
    if (record.residueNumber == 0) QZSetWorkResidue(record, "HOH", number++, NoChainLetter);
  }
}

}  // namespace

uint32_t QZCopyFragment(const QZAtomBase& atom, QZMolBase& scratch, QZAtomBase** scratchAtoms,
                        bool* visitedBonds) {
  const QZMolBase* parent = atom.GetParent();
  if (!parent || atom.GetIdx() >= parent->GetMaxAtomIdx()) return 0;
  const uint32_t maxAtomIdx = parent->GetMaxAtomIdx();
  const uint32_t maxBondIdx = parent->GetMaxBondIdx();
  // One frame per atom on the current depth-first path, holding where its bond walk stands.
  struct Frame {
    const QZAtomBase* atom;
    QZIterHandle<QZBondBase> bonds;
  };
  std::vector<Frame> path;
  CopyFragmentAtom(atom, scratch, scratchAtoms);
  path.push_back({&atom, QZIterHandle<QZBondBase>(atom.GetBonds())});
  uint32_t added = 0;
  while (!path.empty()) {
    Frame& top = path.back();
    if (!top.bonds) {
      path.pop_back();
      continue;
    }
    const QZAtomBase* from = top.atom;
    QZBondBase* bond = *top.bonds;
    ++top.bonds;
    if (bond->GetIdx() >= maxBondIdx || visitedBonds[bond->GetIdx()]) continue;
    const QZAtomBase* far = bond->GetNbr(from);
    if (!far || far->IsHydrogen() || far->GetIdx() >= maxAtomIdx) continue;
    visitedBonds[bond->GetIdx()] = true;
    QZAtomBase* farCopy = scratchAtoms[far->GetIdx()];
    const bool fresh = farCopy == nullptr;
    if (fresh) {
      farCopy = CopyFragmentAtom(*far, scratch, scratchAtoms);
      ++added;
    }
    scratch.NewBond(scratchAtoms[from->GetIdx()], farCopy, 1);
    if (fresh) path.push_back({far, QZIterHandle<QZBondBase>(far->GetBonds())});
  }
  return added;
}

void QZPerceiveHeteroGroups(const QZMolBase& mol, QZResidueAtomWork* work) {
  int32_t number = 1;
  NameGroups(mol, work, number);
  NameSingleAtoms(mol, work, number);
  NameWaters(mol, work, number);
}

}  // namespace QZChem
