#include "chem/formats/cif/qzmmcifpolymerbonds.h"

#include <cstdint>      // for int64_t, uint32_t
#include <string_view>  // for std::string_view
#include <utility>      // for std::swap

#include "chem/formats/cif/qzcifatomnames.h"          // for QZChem::QZTrimmedAtomName
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"             // for QZChem::QZGetDistance2
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZGetAtomResidue, ...
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZGetAtomNameCode
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// Peptide bonds longer than this are chain breaks, as the search has always judged them.
constexpr double PeptideCutoff = 1.5;

bool IsPeptideStep(const QZAtomBase& first, const QZAtomBase& second) {
  return QZGetAtomNameCode(first) == QZAtomCode::C && QZGetAtomNameCode(second) == QZAtomCode::N;
}

bool IsPhosphodiesterStep(const QZAtomBase& first, const QZAtomBase& second) {
  return QZTrimmedAtomName(first) == "O3'" && QZTrimmedAtomName(second) == "P";
}

bool IsPeptideAtom(const QZAtomBase& atom) {
  const uint32_t code = QZGetAtomNameCode(atom);
  return code == QZAtomCode::C || code == QZAtomCode::N;
}

bool IsPhosphodiesterAtom(const QZAtomBase& atom) {
  const std::string_view name = QZTrimmedAtomName(atom);
  return name == "O3'" || name == "P";
}

// Whether second's residue is the one after first's: numbered one more, or an insertion after it
// (56, 56A, 56B, 57: the same number with a later insertion code, a blank first).
bool FollowsInChain(const QZResidue& first, const QZResidue& second) {
  const int64_t step = int64_t(second.ResidueNumber) - int64_t(first.ResidueNumber);
  if (step == 1) return true;
  const auto code = [](char c) { return static_cast<unsigned char>(c == ' ' ? '\0' : c); };
  return step == 0 && code(second.InsertCode) > code(first.InsertCode);
}

// Whether first and second are a polymer step in chain order.
bool IsPolymerStep(const QZAtomBase& first, const QZAtomBase& second) {
  if (!IsPeptideStep(first, second) && !IsPhosphodiesterStep(first, second)) return false;
  return FollowsInChain(QZGetAtomResidue(first), QZGetAtomResidue(second));
}

// Whether atom has a bonded neighbour of its own residue named name (any name when null), in an
// alternate location that joins the atom's.
bool HasResidueNeighbour(const QZAtomBase& atom, const char* name) {
  const QZResidue& record = QZGetAtomResidue(atom);
  for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    const QZResidue& other = QZGetAtomResidue(**nbr);
    if ((!name || QZTrimmedAtomName(**nbr) == name) &&
        other.ResidueNumber == record.ResidueNumber && other.InsertCode == record.InsertCode &&
        other.ChainId == record.ChainId && other.Name == record.Name &&
        QZAltLocsCompatible(atom, **nbr, true)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool QZPolymerSearchJoinsBackbones(const QZMolBase& mol, const QZAtomBase& a, const QZAtomBase& b) {
  if (!QZPolymerSearchJoins(mol, a, b)) return false;
  const QZAtomBase* first = &a;
  const QZAtomBase* second = &b;
  if (!IsPolymerStep(*first, *second)) std::swap(first, second);
  if (IsPeptideStep(*first, *second)) {
    return HasResidueNeighbour(*first, "CA") && HasResidueNeighbour(*second, "CA");
  }
  return HasResidueNeighbour(*first, "C3'") && HasResidueNeighbour(*second, nullptr);
}

bool QZPolymerSearchJoins(const QZMolBase& mol, const QZAtomBase& a, const QZAtomBase& b) {
  const QZAtomBase* first = &a;
  const QZAtomBase* second = &b;
  if (!IsPolymerStep(*first, *second)) std::swap(first, second);
  if (!IsPolymerStep(*first, *second)) return false;
  const double cutoff = IsPeptideStep(*first, *second) ? PeptideCutoff : QZPolymerSearchCutoff;
  return QZGetDistance2(mol, first, second) < cutoff * cutoff;
}

bool QZIsPolymerSearchAtom(const QZAtomBase& atom) {
  return IsPeptideAtom(atom) || IsPhosphodiesterAtom(atom);
}

}  // namespace QZChem
