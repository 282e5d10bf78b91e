// The creation runs on a working copy whose tetrahedral centres have their hydrogens as atoms, so
// that each centre's stereo record names all four neighbours. Records are filled through
// QZStoreInChIField: the library's fields are narrow, and a value cut to fit would give the InChI
// of another molecule.
#include "chem/formats/inchi/qzinchicreate.h"

#include <inchi_api.h>

#include <array>    // for std::array
#include <cstring>  // for std::strncpy
#include <mutex>    // for std::lock_guard
#include <vector>   // for std::vector

#include "chem/formats/inchi/qzinchifield.h"    // for QZChem::QZStoreInChIField, QZInChIField
#include "chem/formats/inchi/qzinchilock.h"     // for QZChem::QZInChILibraryLock
#include "chem/formats/inchi/qzinchioptions.h"  // for QZChem::QZInChIOptions
#include "chem/formats/mdl/qzmdlparity.h"       // for QZChem::QZMDLBondMark
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzelements.h"              // for QZChem::QZGetElementSymbol
#include "chem/model/qzgraphmol.h"              // for QZChem::QZGraphMol
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZStereo
#include "chem/perception/qzatombondqueries.h"  // for QZChem::QZGetOtherNbrAtom
#include "chem/perception/qzexplicithydrogens.h"  // for QZChem::QZMakeAtomHydrogensExplicit
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                  // for QZSystem::QZTagRegistry

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t kMaxAtoms = 1023;

constexpr QZInChIField kFormalCharge{"formal charge", "int"};
constexpr QZInChIField kBondStereo{"bond stereo", "int"};
constexpr QZInChIField kImplicitHCount{"implicit H count", "unsigned int"};
constexpr QZInChIField kBondOrder{"bond order", "unsigned int"};
constexpr QZInChIField kIsotope{"isotope", "unsigned int"};
constexpr QZInChIField kExplicitDegree{"explicit degree", "unsigned int"};
constexpr QZInChIField kNeighbor{"neighbor", "unsigned int"};
constexpr QZInChIField kStereoIndex{"atom stereo index", "unsigned int"};
constexpr QZInChIField kStereoNeighbor{"atom stereo neighbor", "unsigned int"};
constexpr QZInChIField kFlippedStereoIndex{"flipped atom stereo index", "unsigned int"};
constexpr QZInChIField kNumAtoms{"num atoms", "unsigned int"};
constexpr QZInChIField kNumStereo{"num stereo", "unsigned __int64"};
constexpr std::array<QZInChIField, 4> kBondStereoNeighbors = {{{"stereo neighbor 1", "unsigned int"},
                                                               {"stereo neighbor 2", "unsigned int"},
                                                               {"stereo neighbor 3", "unsigned int"},
                                                               {"stereo neighbor 4", "unsigned int"}}};

// The library's code for the 2D mark of bond, seen from one of its atoms: single-bond wedges are
// signed by which end is narrow.
int BondStereoCode(const QZBondBase& bond, bool fromBegin) {
  const uint32_t mark = bond.GetUIntData(QZSystem::QZTagRegistry::BondStereoTag);
  int code = 0;
  if (bond.GetOrder() == 1) {
    if (mark == QZMDLBondMark::Hash) code = INCHI_BOND_STEREO_SINGLE_1DOWN;
    if (mark == QZMDLBondMark::Wedge) code = INCHI_BOND_STEREO_SINGLE_1UP;
    if (mark == QZMDLBondMark::Wavy) code = INCHI_BOND_STEREO_SINGLE_1EITHER;
    return fromBegin ? code : -code;
  }
  if (bond.GetOrder() == 2 && mark == QZMDLBondMark::DoubleEither) {
    code = INCHI_BOND_STEREO_DOUBLE_EITHER;
  }
  return code;
}

bool FillAtom(inchi_Atom& record, const QZAtomBase& atom, const QZMolBase& work) {
  if (atom.GetAtomicNum() == 0) {
    QZErrorHandler::Warning(
        "Unable to create InChI from molecule '%s' with wild card atoms: "
        "QZAtomBase::GetAtomicNum() == 0.",
        work.GetTitle());
    return false;
  }
  const char* symbol = QZGetElementSymbol(atom.GetAtomicNum());
  if (atom.GetExplicitDegree() > MAXVAL) {
    QZErrorHandler::Warning("Unable to create InChI from molecule '%s' with >%d atom neighbors (%s)",
                            work.GetTitle(), MAXVAL, symbol);
    return false;
  }
  std::strncpy(record.elname, symbol, ATOM_EL_LEN - 1);
  record.radical = 0;
  if (!QZStoreInChIField(record.isotopic_mass, atom.GetIsotope(), kIsotope) ||
      !QZStoreInChIField(record.charge, atom.GetFormalCharge(), kFormalCharge) ||
      !QZStoreInChIField(record.num_iso_H[0], atom.GetImplicitHCount(), kImplicitHCount) ||
      !QZStoreInChIField(record.num_bonds, atom.GetExplicitDegree(), kExplicitDegree)) {
    return false;
  }
  double xyz[3] = {0.0, 0.0, 0.0};
  work.GetCoords(&atom, xyz);
  record.x = xyz[0];
  record.y = xyz[1];
  record.z = xyz[2];
  uint32_t slot = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond && slot < MAXVAL; ++bond, ++slot) {
    const QZAtomBase* neighbour = bond->GetNbr(&atom);
    if (!neighbour) return false;
    if (!QZStoreInChIField(record.neighbor[slot], neighbour->GetIdx(), kNeighbor) ||
        !QZStoreInChIField(record.bond_type[slot], bond->GetOrder(), kBondOrder)) {
      return false;
    }
    const int code = BondStereoCode(**bond, bond->GetBgn() == &atom);
    if (code != 0 && !QZStoreInChIField(record.bond_stereo[slot], code, kBondStereo)) return false;
  }
  return true;
}

// A centre of three neighbours stands in slot 0 for its missing one (a lone pair or an implicit
// hydrogen), as the library requires; moving the neighbours one slot up inverts the parity.
bool AppendTetrahedral(std::vector<inchi_Stereo0D>& records, const QZAtomBase& centre) {
  inchi_Stereo0D record{};
  record.type = INCHI_StereoType_Tetrahedral;
  record.parity = INCHI_PARITY_NONE;
  if (!QZStoreInChIField(record.central_atom, centre.GetIdx(), kStereoIndex)) return false;
  std::vector<QZAtomBase*> neighbours;
  for (QZIterHandle<QZAtomBase> neighbour(centre.GetAtoms()); neighbour; ++neighbour) {
    neighbours.push_back(*neighbour);
  }
  if (neighbours.size() != 3 && neighbours.size() != 4) {
    QZErrorHandler::Warning("InChI library can only handle Tetrahedral atom stereo with 3 or 4 "
                            "neighbors");
    return false;
  }
  const bool implicitNeighbour = neighbours.size() == 3;
  const size_t first = implicitNeighbour ? 1 : 0;
  for (size_t i = 0; i < neighbours.size(); ++i) {
    if (!QZStoreInChIField(record.neighbor[first + i], neighbours[i]->GetIdx(), kStereoNeighbor)) {
      return false;
    }
  }
  if (implicitNeighbour &&
      !QZStoreInChIField(record.neighbor[0], centre.GetIdx(), kFlippedStereoIndex)) {
    return false;
  }
  const uint32_t value = centre.GetStereo(neighbours, QZStereo::Tetrahedral);
  if (value == QZStereo::Right || value == QZStereo::Left) {
    const bool even = (value == QZStereo::Right) != implicitNeighbour;
    record.parity = even ? INCHI_PARITY_EVEN : INCHI_PARITY_ODD;
  }
  records.push_back(record);
  return true;
}

// False only when a neighbour index does not fit; a bond without a neighbour beside each end
// gives no record.
bool AppendDoubleBond(std::vector<inchi_Stereo0D>& records, const QZBondBase& bond) {
  QZAtomBase* begin = bond.GetBgn();
  QZAtomBase* end = bond.GetEnd();
  if (!begin || !end) return true;
  QZAtomBase* beforeBegin = QZGetOtherNbrAtom(*begin, end);
  QZAtomBase* afterEnd = QZGetOtherNbrAtom(*end, begin);
  if (!beforeBegin || !afterEnd) return true;
  inchi_Stereo0D record{};
  record.central_atom = NO_ATOM;
  record.type = INCHI_StereoType_DoubleBond;
  switch (bond.GetStereo({beforeBegin, afterEnd}, QZStereo::CisTrans)) {
    case QZStereo::Cis:
      record.parity = INCHI_PARITY_ODD;
      break;
    case QZStereo::Trans:
      record.parity = INCHI_PARITY_EVEN;
      break;
    default:
      record.parity = INCHI_PARITY_UNKNOWN;
      break;
  }
  const std::array<const QZAtomBase*, 4> atoms = {beforeBegin, begin, end, afterEnd};
  for (size_t i = 0; i < atoms.size(); ++i) {
    if (!QZStoreInChIField(record.neighbor[i], atoms[i]->GetIdx(), kBondStereoNeighbors[i])) {
      return false;
    }
  }
  records.push_back(record);
  return true;
}

// A tetrahedral centre whose implicit hydrogens the library must see as atoms, since its
// parity names each of its neighbours.
bool HasStereoHydrogens(const QZAtomBase& atom) {
  return atom.HasStereoSpecified(QZStereo::Tetrahedral) && atom.GetImplicitHCount() != 0;
}

// The working copy with the hydrogens of its tetrahedral centres as atoms.
void ExpandStereoHydrogens(QZMolBase& work) {
  std::vector<QZAtomBase*> centres;
  for (QZIterHandle<QZAtomBase> atom(work.GetAtoms()); atom; ++atom) {
    if (HasStereoHydrogens(**atom)) centres.push_back(*atom);
  }
  for (QZAtomBase* centre : centres) QZMakeAtomHydrogensExplicit(work, *centre);
}

// Whether the library's records need a working copy of mol: they index the atoms 0 to n - 1, and
// the hydrogens of stereo centres become atoms. Any other molecule is read as it is.
bool NeedsWorkingCopy(const QZMolBase& mol) {
  if (mol.GetMaxAtomIdx() != mol.NumAtoms()) return true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (HasStereoHydrogens(**atom)) return true;
  }
  return false;
}

void WarnAboutHydrogenIsotopes(const QZMolBase& work) {
  for (QZIterHandle<QZAtomBase> atom(work.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen() && atom->GetIsotope() > 3) {
      QZErrorHandler::Warning("QZCreateInChI: InChI does not support hydrogen isotopes beyond [3H]!");
      return;
    }
  }
}

// The library's input records of a working copy; false when the molecule does not fit them.
struct InputRecords {
  std::vector<inchi_Atom> atoms;
  std::vector<inchi_Stereo0D> stereo;
  std::string options;
  inchi_Input input{};

  bool Fill(const QZMolBase& work, const QZInChIOptions& settings) {
    const uint32_t count = work.NumAtoms();
    if (count == 0 || count > kMaxAtoms) {
      QZErrorHandler::Warning("QZCreateInChI: InChI only supports molecules with between 1 and "
                              "1023 atoms! (note: large molecule support is experimental)");
      return false;
    }
    WarnAboutHydrogenIsotopes(work);
    options = QZBuildInChIOptionText(settings);
    if (!QZStoreInChIField(input.num_atoms, count, kNumAtoms)) return false;
    atoms.assign(work.GetMaxAtomIdx(), inchi_Atom{});
    for (QZIterHandle<QZAtomBase> atom(work.GetAtoms()); atom; ++atom) {
      if (atom->GetIdx() >= count || !FillAtom(atoms[atom->GetIdx()], **atom, work)) return false;
      if (atom->HasStereoSpecified(QZStereo::Tetrahedral) && !AppendTetrahedral(stereo, **atom)) {
        return false;
      }
    }
    for (QZIterHandle<QZBondBase> bond(work.GetBonds()); bond; ++bond) {
      if (bond->HasStereoSpecified(QZStereo::CisTrans) && !AppendDoubleBond(stereo, **bond)) {
        return false;
      }
    }
    if (!QZStoreInChIField(input.num_stereo0D, static_cast<int64_t>(stereo.size()), kNumStereo)) {
      return false;
    }
    input.atom = atoms.data();
    input.stereo0D = stereo.empty() ? nullptr : stereo.data();
    input.szOptions = options.data();
    return true;
  }
};

// The key of the InChI text; empty, with a warning, when the library refuses the text.
std::string InChIKeyOf(const char* inchi) {
  char key[32] = {};
  char extra1[68] = {};
  char extra2[68] = {};
  const int code = GetINCHIKeyFromINCHI(inchi, 0, 0, key, extra1, extra2);
  if (code != INCHIKEY_OK) {
    QZErrorHandler::Warning("QZCreateInChI: No InChIKey generated (code %d) from '%s'", code, inchi);
    return std::string();
  }
  return key;
}

}  // namespace

void QZCreateInChI(std::string& result, const QZMolBase& mol, const QZInChIOptions& options) {
  result.clear();
  QZGraphMol copy;
  QZMolBase& copyBase = copy;
  const QZMolBase* work = &mol;
  if (NeedsWorkingCopy(mol)) {
    if (!copyBase.CopyFrom(mol)) return;
    ExpandStereoHydrogens(copyBase);
    work = &copyBase;
  }
  InputRecords records;
  if (!records.Fill(*work, options)) return;
  inchi_Output output{};
  int code;
  {
    std::lock_guard<std::mutex> hold(QZInChILibraryLock());
    code = GetINCHI(&records.input, &output);
  }
  if (code != inchi_Ret_OKAY && output.szMessage && *output.szMessage) {
    if (code == inchi_Ret_WARNING) {
      QZErrorHandler::Debug("%s", output.szMessage);
    } else {
      QZErrorHandler::Warning("%s", output.szMessage);
    }
  }
  if (!output.szInChI) {
    QZErrorHandler::Warning("QZCreateInChI: No InChI string generated!");
  } else {
    result = options.key ? InChIKeyOf(output.szInChI) : std::string(output.szInChI);
    if (!result.empty() && options.appendAuxInfo && output.szAuxInfo) {
      result += '\n';
      result += output.szAuxInfo;
    }
  }
  FreeINCHI(&output);
}

void QZCreateInChIWithOptions(std::string& result, const QZMolBase& mol,
                              const QZInChIOptions& options) {
  QZCreateInChI(result, mol, options);
}

void QZCreateInChIForKey(std::string& result, const QZMolBase& mol, const QZInChIOptions& options) {
  QZInChIOptions keyOptions = options;
  keyOptions.key = true;
  QZCreateInChI(result, mol, keyOptions);
}

}  // namespace QZChem
