// Stereo is read with the permutation parity of the record's neighbour list, as the model stores
// it: a 0D record's parity is set on the atoms it names, so nothing depends on the order in which
// bonds were created. Hydrogens the library returns as atoms (stereo references and isotopic
// hydrogens) are folded into counts afterwards, which keeps the stereo they defined.
#include "chem/formats/inchi/qzinchiparse.h"

#include <inchi_api.h>

#include <algorithm>  // for std::stable_sort, std::unique
#include <mutex>      // for std::lock_guard
#include <tuple>      // for std::tie
#include <vector>     // for std::vector

#include "chem/formats/inchi/qzinchicheck.h"     // for QZChem::QZFindInChIProblem
#include "chem/formats/inchi/qzinchiisotopes.h"  // for QZChem::QZInChIIsotope
#include "chem/formats/inchi/qzinchilock.h"      // for QZChem::QZInChILibraryLock
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzelements.h"               // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzgroup.h"                  // for QZChem::QZGroupType
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                // for QZChem::QZStereo, QZPerceived
#include "chem/perception/qzhydrogenfold.h"      // for QZChem::QZFoldHydrogensIntoCounts
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qztags.h"                   // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

// The library's output structure, released when this goes.
struct OutputStruct {
  inchi_OutputStruct out{};
  ~OutputStruct() { FreeStructFromINCHI(&out); }
};

struct Pair {
  int low;
  int high;
  int order;
};

bool IsTitleBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

// Atom i of the record; its hydrogens of mass 1 to 3 become atoms right after it.
QZAtomBase* MakeAtom(QZMolBase& mol, const inchi_Atom& record) {
  const uint32_t atomicNumber = QZGetAtomicNumFromSymbol(record.elname);
  QZAtomBase* atom = mol.NewAtom(atomicNumber);
  const uint32_t isotope = QZInChIIsotope(atomicNumber, record.elname, record.isotopic_mass);
  if (isotope != 0) atom->SetIsotope(isotope);
  atom->SetFormalCharge(record.charge);
  atom->SetImplicitHCount(record.num_iso_H[0] > 0 ? record.num_iso_H[0] : 0);
  for (uint32_t mass = 1; mass <= NUM_H_ISOTOPES; ++mass) {
    for (int k = 0; k < record.num_iso_H[mass]; ++k) {
      QZAtomBase* hydrogen = mol.NewAtom(1);
      hydrogen->SetIsotope(mass);
      mol.NewBond(atom, hydrogen, 1);
    }
  }
  return atom;
}

// Each pair once, with the order of the first record in index order that names it, created in
// ascending order of the pairs.
void MakeBonds(QZMolBase& mol, const inchi_OutputStruct& out, const std::vector<QZAtomBase*>& atoms) {
  std::vector<Pair> pairs;
  for (int i = 0; i < out.num_atoms; ++i) {
    const inchi_Atom& record = out.atom[i];
    for (int j = 0; j < record.num_bonds && j < MAXVAL; ++j) {
      const int other = record.neighbor[j];
      if (other < 0 || other >= out.num_atoms || other == i) continue;
      pairs.push_back({std::min(i, other), std::max(i, other), record.bond_type[j]});
    }
  }
  const auto before = [](const Pair& a, const Pair& b) {
    return std::tie(a.low, a.high) < std::tie(b.low, b.high);
  };
  std::stable_sort(pairs.begin(), pairs.end(), before);
  const auto same = [](const Pair& a, const Pair& b) { return a.low == b.low && a.high == b.high; };
  pairs.erase(std::unique(pairs.begin(), pairs.end(), same), pairs.end());
  for (const Pair& pair : pairs) mol.NewBond(atoms[pair.low], atoms[pair.high], pair.order);
}

// The atoms a record names, or false when an index lies outside the structure.
bool RecordAtoms(const inchi_Stereo0D& record, const std::vector<QZAtomBase*>& atoms,
                 std::vector<QZAtomBase*>& named) {
  named.clear();
  for (const AT_NUM index : record.neighbor) {
    if (index < 0 || static_cast<size_t>(index) >= atoms.size()) return false;
    named.push_back(atoms[index]);
  }
  return true;
}

// True when the record could be applied; false for a cumulene (its ends are not bonded).
bool ApplyDoubleBond(const inchi_Stereo0D& record, const std::vector<QZAtomBase*>& named) {
  QZBondBase* bond = named[1]->GetBond(named[2]);
  if (!bond) return false;
  if (record.parity == INCHI_PARITY_ODD || record.parity == INCHI_PARITY_EVEN) {
    const uint32_t value = record.parity == INCHI_PARITY_ODD ? QZStereo::Cis : QZStereo::Trans;
    bond->SetStereo({named[0], named[3]}, QZStereo::CisTrans, value);
  }
  return true;
}

// The centre named among its own neighbours stands for an implicit one; the model wants that one
// last, and each slot it moves by flips the parity. True when a configuration was set.
bool ApplyTetrahedral(const inchi_Stereo0D& record, std::vector<QZAtomBase*> named,
                      QZAtomBase* centre) {
  if (record.parity != INCHI_PARITY_ODD && record.parity != INCHI_PARITY_EVEN) return false;
  bool even = record.parity == INCHI_PARITY_EVEN;
  for (size_t slot = 0; slot < named.size(); ++slot) {
    if (named[slot] != centre) continue;
    if ((named.size() - 1 - slot) % 2 != 0) even = !even;
    named.erase(named.begin() + static_cast<std::ptrdiff_t>(slot));
    break;
  }
  return centre->SetStereo(named, QZStereo::Tetrahedral, even ? QZStereo::Right : QZStereo::Left);
}

// Applies the stereo records; returns the number that had to be ignored.
uint32_t ApplyStereo(const inchi_OutputStruct& out, const std::vector<QZAtomBase*>& atoms,
                     std::vector<QZAtomBase*>& stereoAtoms) {
  uint32_t unsupported = 0;
  std::vector<QZAtomBase*> named;
  for (int i = 0; i < out.num_stereo0D; ++i) {
    const inchi_Stereo0D& record = out.stereo0D[i];
    const bool known = record.type == INCHI_StereoType_DoubleBond ||
                       record.type == INCHI_StereoType_Tetrahedral;
    if (!known || !RecordAtoms(record, atoms, named)) {
      if (record.parity != INCHI_PARITY_UNDEFINED) ++unsupported;
      continue;
    }
    if (record.type == INCHI_StereoType_DoubleBond) {
      if (!ApplyDoubleBond(record, named) && record.parity != INCHI_PARITY_UNDEFINED) ++unsupported;
      continue;
    }
    if (record.central_atom < 0 || static_cast<size_t>(record.central_atom) >= atoms.size()) continue;
    QZAtomBase* centre = atoms[record.central_atom];
    if (ApplyTetrahedral(record, named, centre)) stereoAtoms.push_back(centre);
  }
  return unsupported;
}

void MakeStereoGroup(QZMolBase& mol, bool relative, bool racemic,
                     const std::vector<QZAtomBase*>& stereoAtoms) {
  if (relative && racemic) {
    QZErrorHandler::Warning("Ambiguous rel/rac stereochemistry detected");
    return;
  }
  if ((!relative && !racemic) || stereoAtoms.empty()) return;
  if (!mol.NewGroup(relative ? QZGroupType::Or : QZGroupType::And, stereoAtoms)) {
    QZErrorHandler::Warning("Unable to create stereogroup");
  }
}

}  // namespace

bool QZParseInChI(QZMolBase& mol, const std::string& line) {
  std::string text = line;
  const size_t aux = text.size() >= 7 ? text.find("AuxInfo") : std::string::npos;
  if (aux != std::string::npos) {
    mol.SetStringData(QZSystem::QZGetTag("InChIAuxInfo"), text.substr(aux));
    if (aux == 0) {
      QZErrorHandler::Warning("QZParseInChI failed on '%s': no InChI before its AuxInfo",
                              line.c_str());
      return false;
    }
    text.resize(aux - 1);
  }
  size_t end = 0;
  while (end < text.size() && !IsTitleBlank(text[end])) ++end;
  if (end < text.size()) {
    const size_t titleEnd = text.find_first_of("\r\n", end + 1);
    mol.SetTitle(text.substr(end + 1, titleEnd == std::string::npos ? std::string::npos
                                                                      : titleEnd - end - 1));
    text.resize(end);
  }
  // The library crashes or leaks on some malformed text rather than refusing it.
  const std::string problem = QZFindInChIProblem(text);
  if (!problem.empty()) {
    QZErrorHandler::Warning("QZParseInChI failed on '%s': %s", text.c_str(), problem.c_str());
    return false;
  }
  const bool relative = text.find("/s2") != std::string::npos;
  const bool racemic = text.find("/s3") != std::string::npos;

  inchi_InputINCHI input{};
  input.szInChI = text.data();
  OutputStruct output;
  int code;
  {
    std::lock_guard<std::mutex> hold(QZInChILibraryLock());
    code = GetStructFromINCHI(&input, &output.out);
  }
  const inchi_OutputStruct& out = output.out;
  if (code != inchi_Ret_OKAY && code != inchi_Ret_WARNING) {
    QZErrorHandler::Warning("QZParseInChI failed on '%s'", text.c_str());
    if (out.szMessage && *out.szMessage) QZErrorHandler::Warning("LibInChI: %s", out.szMessage);
    if (out.szLog && *out.szLog) QZErrorHandler::Warning("LibInChI: %s", out.szLog);
    return false;
  }

  std::vector<QZAtomBase*> atoms;
  atoms.reserve(out.num_atoms > 0 ? out.num_atoms : 0);
  for (int i = 0; i < out.num_atoms; ++i) atoms.push_back(MakeAtom(mol, out.atom[i]));
  MakeBonds(mol, out, atoms);
  std::vector<QZAtomBase*> stereoAtoms;
  const uint32_t unsupported = ApplyStereo(out, atoms, stereoAtoms);
  if (unsupported != 0) {
    QZErrorHandler::Warning("Ignoring unsupported allene and cumulene stereochemistry");
  }
  MakeStereoGroup(mol, relative, racemic, stereoAtoms);
  QZFoldHydrogensIntoCounts(mol, false, false, true);
  mol.SetPerceived(QZPerceived::AtomStereo, true);
  mol.SetPerceived(QZPerceived::BondStereo, true);
  return unsupported == 0;
}

}  // namespace QZChem
