// Residue access over residue records: breadth-first residue fills, residue atom lists by record,
// the sorted distinct residues, and residues built from the amino-acid build templates.
#include "chem/perception/residue/qzresidueaccess.h"

#include <algorithm>  // for std::sort, std::unique
#include <new>        // for std::bad_alloc
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                                // for QZChem::QZStereo
#include "chem/perception/residue/qzresidue.h"                   // for QZChem::QZResidue
#include "chem/perception/residue/qzresidueentry.h"              // for QZChem::QZAtomResidueFields
#include "chem/perception/residue/qzresidueperception.h"         // for QZChem::QZPerceiveResidues
#include "chem/perception/residue/qzresidueperceptionrecords.h"  // for QZChem::QZKeepResidue
#include "chem/perception/residue/qzresiduetables.h"             // for QZChem::QZGetResidueBuildTemplate
#include "foundation/qzerrorhandler.h"                           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZVectorPtrCacheIter;

// All flags: follow bonds, perceived, and the two bits callers pass along.
constexpr uint32_t FloodFlags = 15;

// The visited marks of the fills, by atom index, kept by each thread for the next fill and given
// back clean: only the marks a fill set are cleared, so filling residue after residue of a large
// molecule costs the atoms met, not the molecule's size each time.
class VisitedMarks {
 public:
  explicit VisitedMarks(uint32_t count) : marks_(Pool()) {
    if (marks_.size() < count) marks_.resize(count, 0);
  }
  VisitedMarks(const VisitedMarks&) = delete;
  VisitedMarks& operator=(const VisitedMarks&) = delete;
  ~VisitedMarks() {
    for (const uint32_t index : touched_) marks_[index] = 0;
  }

  // Marks index; false when it was marked already.
  bool Visit(uint32_t index) {
    if (marks_[index]) return false;
    touched_.push_back(index);
    marks_[index] = 1;
    return true;
  }

 private:
  static std::vector<unsigned char>& Pool() {
    thread_local std::vector<unsigned char> marks;
    return marks;
  }

  std::vector<unsigned char>& marks_;
  std::vector<uint32_t> touched_;
};

template <class Atom>
bool FloodFill(Atom& start, std::vector<Atom*>& out) {
  out.clear();
  const QZMolBase* mol = start.GetParent();
  const uint32_t count = mol ? mol->GetMaxAtomIdx() : start.GetIdx() + 1;
  try {
    VisitedMarks visited(count);
    // The residue fields are read in place: the walk compares every atom it reaches.
    const QZResidue& residue = QZAtomResidueFields(start);
    std::vector<Atom*> frontier(1, &start);
    std::vector<Atom*> next;
    while (!frontier.empty()) {
      for (Atom* atom : frontier) {
        const uint32_t index = atom->GetIdx();
        if (index >= count || !visited.Visit(index)) continue;
        if (!QZResiduesEqual(QZAtomResidueFields(*atom), residue)) continue;
        out.push_back(atom);
        for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour)
          next.push_back(*neighbour);
      }
      frontier.swap(next);
      next.clear();
    }
  } catch (const std::bad_alloc&) {
    QZSystem::QZErrorHandler::Warning("QZFloodFillResidue: could not create temporary array");
    out.clear();
  }
  return !out.empty();
}

void WarnUnperceived(uint32_t flags) {
  if (!(flags & QZResidueAtoms::Perceived))
    QZSystem::QZErrorHandler::Warning(
        "Const molecule passed to QZGetResidueAtomsImpl must have perceived residues.");
}

void PerceiveUnlessPerceived(QZMolBase* mol, uint32_t flags) {
  if (mol && !(flags & QZResidueAtoms::Perceived)) QZPerceiveResidues(*mol, QZKeepResidue::All);
}

template <class Atom>
QZVectorPtrCacheIter<Atom>* FloodFillIter(Atom& atom) {
  std::vector<Atom*> atoms;
  FloodFill(atom, atoms);
  return new QZVectorPtrCacheIter<Atom>(std::move(atoms));
}

// The molecule overloads after their warning or perception. Atom is QZAtomBase or its const form.
template <class Atom, class Mol>
QZVectorPtrCacheIter<Atom>* CollectResidueAtoms(Mol& mol, const QZResidue& residue,
                                                uint32_t flags) {
  std::vector<Atom*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZResiduesEqual(QZGetAtomResidue(**atom), residue)) continue;
    Atom* match = *atom;
    if (flags & QZResidueAtoms::FollowBonds) return QZGetResidueAtomsImpl(*match, FloodFlags);
    atoms.push_back(match);
  }
  return new QZVectorPtrCacheIter<Atom>(std::move(atoms));
}

}  // namespace

bool QZFloodFillResidue(QZAtomBase& start, std::vector<QZAtomBase*>& out) {
  return FloodFill(start, out);
}

bool QZFloodFillResidue(const QZAtomBase& start, std::vector<const QZAtomBase*>& out) {
  return FloodFill(start, out);
}

QZVectorPtrCacheIter<const QZAtomBase>* QZGetResidueAtomsImpl(const QZMolBase& mol,
                                                              const QZResidue& residue,
                                                              uint32_t flags) {
  WarnUnperceived(flags);
  return CollectResidueAtoms<const QZAtomBase>(mol, residue, flags);
}

QZVectorPtrCacheIter<const QZAtomBase>* QZGetResidueAtomsImpl(const QZAtomBase& atom,
                                                              uint32_t flags) {
  WarnUnperceived(flags);
  const QZMolBase* mol = atom.GetParent();
  if ((flags & QZResidueAtoms::FollowBonds) || !mol) return FloodFillIter(atom);
  // The molecule-level call warns again: one warning per level, as callers count them.
  return QZGetResidueAtomsImpl(*mol, QZResidue(QZGetAtomResidue(atom)), flags);
}

QZVectorPtrCacheIter<QZAtomBase>* QZGetResidueAtomsImpl(QZMolBase& mol, const QZResidue& residue,
                                                        uint32_t flags) {
  // A copy, since perception rewrites the records a caller's reference may point into.
  const QZResidue wanted = residue;
  PerceiveUnlessPerceived(&mol, flags);
  return CollectResidueAtoms<QZAtomBase>(mol, wanted, flags);
}

QZVectorPtrCacheIter<QZAtomBase>* QZGetResidueAtomsImpl(QZAtomBase& atom, uint32_t flags) {
  QZMolBase* mol = atom.GetParent();
  PerceiveUnlessPerceived(mol, flags);
  if ((flags & QZResidueAtoms::FollowBonds) || !mol) return FloodFillIter(atom);
  // Perceived just now: the molecule-level call need not perceive a second time.
  return QZGetResidueAtomsImpl(*mol, QZResidue(QZGetAtomResidue(atom)),
                               flags | QZResidueAtoms::Perceived);
}

QZSystem::QZVectorCacheIter<QZResidue>* QZGetResidues(const QZMolBase& mol) {
  auto* residues = new std::vector<QZResidue>;
  // Runs of atoms in one residue add one copy. The first record is always taken, even when it
  // equals the default record: a lone "UNL" residue numbered 1 without a chain is a residue too.
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom)) continue;
    const QZResidue& residue = QZGetAtomResidue(**atom);
    if (!residues->empty() && QZResiduesEqual(residue, residues->back())) continue;
    residues->push_back(residue);
  }
  std::sort(residues->begin(), residues->end(), QZResidueLess);
  residues->erase(std::unique(residues->begin(), residues->end(), QZResiduesEqual),
                  residues->end());
  return new QZSystem::QZVectorCacheIter<QZResidue>(residues, true);
}

QZAtomBase* QZBuildResidueFromTemplate(QZMolBase& mol, QZAtomBase* previousC,
                                       uint32_t templateIndex, QZResidue& residue, int& serial,
                                       bool chargeNTerminus, bool addOXT) {
  const QZResidueTemplate* entry = QZGetResidueBuildTemplate(templateIndex);
  if (!entry || entry->numAtoms < 3) {
    QZSystem::QZErrorHandler::Warning(
        "QZBuildResidueFromTemplate: template index %u is out of range (0-%u)", templateIndex,
        QZNumResidueBuildTemplates - 1);
    return nullptr;
  }
  std::vector<QZAtomBase*> atoms;
  atoms.reserve(entry->numAtoms);
  auto addAtom = [&](uint32_t atomicNum, uint32_t hydrogens, int charge, const char* name) {
    QZAtomBase* atom = mol.NewAtom(atomicNum);
    if (hydrogens != 0) atom->SetImplicitHCount(hydrogens);
    if (charge != 0) atom->SetFormalCharge(charge);
    atom->SetName(name);
    residue.SerialNumber = serial++;
    QZSetAtomResidue(*atom, residue);
    return atom;
  };
  for (uint32_t i = 0; i < entry->numAtoms; ++i) {
    const QZResidueTemplateAtom& spec = entry->atoms[i];
    const bool freeTerminus = i == 0 && !previousC;
    atoms.push_back(addAtom(spec.atomicNum, spec.implicitHCount + (freeTerminus ? 1u : 0u),
                            spec.formalCharge, spec.name));
  }
  for (uint32_t i = 0; i < entry->numBonds; ++i) {
    const QZResidueTemplateBond& bond = entry->bonds[i];
    mol.NewBond(atoms[bond.first], atoms[bond.second], bond.order);
  }
  for (uint32_t i = 0; i < entry->numStereo; ++i) {
    const QZResidueTemplateStereo& stereo = entry->stereo[i];
    QZAtomBase* centre = atoms[stereo.centre];
    centre->SetChiral(true);
    centre->SetStereo({atoms[stereo.neighbours[0]], atoms[stereo.neighbours[1]],
                       atoms[stereo.neighbours[2]]},
                      QZStereo::Tetrahedral, QZStereo::Left);
  }
  QZAtomBase* n = atoms[0];
  if (previousC) {
    mol.NewBond(previousC, n, 1);
  } else if (chargeNTerminus) {
    n->SetFormalCharge(1);
    n->SetImplicitHCount(n->GetImplicitHCount() + 1);
  }
  QZAtomBase* c = atoms[2];
  if (addOXT) mol.NewBond(addAtom(8, 0, -1, " OXT"), c, 1);
  return c;
}

}  // namespace QZChem
