// Backbone tracing with a last-in-first-out work list (so a chain of any length takes no stack
// depth), the per-code continuations of protein and nucleic chains, and the chain-start passes.
#include "chem/perception/residue/qzresidueperceptionchains.h"

#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/model/qzelementpredicates.h"                      // for QZChem::QZIsNitrogen
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidueperceptioncaps.h"     // for QZChem::QZNameNTerminalCap
#include "chem/perception/residue/qzresidueperceptionnucleic.h"  // for QZChem::QZNucleicRole
#include "chem/perception/residue/qzresidueperceptionprotein.h"  // for QZChem::QZProteinRole
#include "chem/perception/residue/qzresiduetables.h"             // for QZChem::QZAtomCode
#include "chem/perception/residue/qzresiduework.h"               // for QZChem::QZResidueAtomWork
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Nucleic backbone codes of the atom-name table.
namespace NucleicCode {
constexpr uint32_t P = 50;
constexpr uint32_t O1P = 51;
constexpr uint32_t O2P = 52;
constexpr uint32_t O5 = 53;
constexpr uint32_t C5 = 54;
constexpr uint32_t C4 = 55;
constexpr uint32_t O4 = 56;
constexpr uint32_t C3 = 57;
constexpr uint32_t O3 = 58;
constexpr uint32_t C2 = 59;
constexpr uint32_t O2 = 60;
constexpr uint32_t C2A = 61;
constexpr uint32_t C1 = 62;
constexpr uint32_t O3P = 82;
}  // namespace NucleicCode

struct TraceItem {
  const QZAtomBase* atom;
  uint32_t code;
  int32_t number;
};

using Pending = std::vector<TraceItem>;

uint32_t RolesOf(const QZAtomBase& atom, const QZResidueAtomWork* work) {
  return work[atom.GetIdx()].roles;
}

// Pops items until none is left; an atom that already has a code is passed over, every other one
// is named and handed to continue, which pushes what follows it.
template <class Continue>
void Trace(TraceItem first, QZResidueAtomWork* work, char chain, Continue next) {
  Pending pending(1, first);
  while (!pending.empty()) {
    const TraceItem item = pending.back();
    pending.pop_back();
    QZResidueAtomWork& record = work[item.atom->GetIdx()];
    if (record.code != 0) continue;
    QZSetWorkAtomCode(record, item.code);
    record.residueNumber = item.number;
    record.chain = chain;
    next(item, pending);
  }
}

const QZAtomBase* FirstNeighbourWithRole(const QZAtomBase& atom, const QZResidueAtomWork* work,
                                         uint32_t mask) {
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour)
    if (RolesOf(**neighbour, work) & mask) return *neighbour;
  return nullptr;
}

// The heavy neighbour of a terminal C other than its CA (its oxygen), or null.
const QZAtomBase* OtherHeavyNeighbour(const QZAtomBase& carbon, const QZAtomBase& ca) {
  for (QZIterHandle<QZAtomBase> neighbour(carbon.GetAtoms()); neighbour; ++neighbour)
    if (*neighbour != &ca && neighbour->GetAtomicNum() != 1) return *neighbour;
  return nullptr;
}

double SquaredDistance(const QZAtomBase& a, const QZAtomBase& b) {
  const QZMolBase* mol = a.GetParent();
  double p[3] = {0, 0, 0};
  double q[3] = {0, 0, 0};
  if (!mol || !mol->GetCoords(&a, p) || !mol->GetCoords(&b, q)) return 0;
  const double dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
  return dx * dx + dy * dy + dz * dz;
}

// Whether terminal C e beats f as the C of ca: fewer explicit hydrogens, then the shorter bond to
// its other neighbour, then the higher order of that bond, then the lower index.
bool TerminalCarbonBeats(const QZAtomBase& e, const QZAtomBase& f, const QZAtomBase& ca) {
  const uint32_t eHydrogens = e.GetExplicitHCount(), fHydrogens = f.GetExplicitHCount();
  if (eHydrogens != fHydrogens) return eHydrogens < fHydrogens;
  const QZAtomBase* eOther = OtherHeavyNeighbour(e, ca);
  const QZAtomBase* fOther = OtherHeavyNeighbour(f, ca);
  if (eOther && fOther) {
    const double eDistance = SquaredDistance(e, *eOther), fDistance = SquaredDistance(f, *fOther);
    if (eDistance != fDistance) return eDistance < fDistance;
    const QZBondBase* eBond = e.GetBond(eOther);
    const QZBondBase* fBond = f.GetBond(fOther);
    const uint32_t eOrder = eBond ? eBond->GetOrder() : 0, fOrder = fBond ? fBond->GetOrder() : 0;
    if (eOrder != fOrder) return eOrder > fOrder;
  }
  return e.GetIdx() < f.GetIdx();
}

const QZAtomBase* CarbonylOf(const QZAtomBase& ca, const QZResidueAtomWork* work) {
  using namespace QZProteinRole;
  if (const QZAtomBase* c = FirstNeighbourWithRole(ca, work, CarbonylC)) return c;
  if (const QZAtomBase* c = FirstNeighbourWithRole(ca, work, CarboxylateC)) return c;
  const QZAtomBase* first = nullptr;
  const QZAtomBase* last = nullptr;
  for (QZIterHandle<QZAtomBase> neighbour(ca.GetAtoms()); neighbour; ++neighbour) {
    if (!(RolesOf(**neighbour, work) & TerminalC)) continue;
    if (!first) first = *neighbour;
    last = *neighbour;
  }
  if (first == last) return first;
  return TerminalCarbonBeats(*first, *last, ca) ? first : last;
}

// The oxygen of C that is " O  ": the one on the bond of highest order, the first of equals. A
// reader that takes a residue's bonds from its component makes C=O double and C-OXT single, so
// a carboxylic acid named the other way round would read back as another molecule.
const QZAtomBase* CarbonylOxygenOf(const QZAtomBase& carbon, const QZResidueAtomWork* work) {
  const QZAtomBase* best = nullptr;
  uint32_t bestOrder = 0;
  for (QZIterHandle<QZBondBase> bond(carbon.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&carbon);
    if (!far || !(RolesOf(*far, work) & QZProteinRole::AnyO)) continue;
    if (!best || bond->GetOrder() > bestOrder) {
      best = far;
      bestOrder = bond->GetOrder();
    }
  }
  return best;
}

void ContinueProtein(const TraceItem& item, Pending& pending, const QZResidueAtomWork* work) {
  using namespace QZProteinRole;
  const QZAtomBase& atom = *item.atom;
  switch (item.code) {
    case QZAtomCode::N:
      if (const QZAtomBase* ca = FirstNeighbourWithRole(atom, work, AnyCA))
        pending.push_back({ca, QZAtomCode::CA, item.number});
      break;
    case QZAtomCode::CA:
      if (const QZAtomBase* c = CarbonylOf(atom, work))
        pending.push_back({c, QZAtomCode::C, item.number});
      break;
    case QZAtomCode::C: {
      const QZAtomBase* carbonylO = CarbonylOxygenOf(atom, work);
      for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
        const uint32_t roles = RolesOf(**neighbour, work);
        if (roles & AnyO) {
          pending.push_back({*neighbour, *neighbour == carbonylO ? QZAtomCode::O : QZAtomCode::OXT,
                             item.number});
        } else if (roles & AnyChainN) {
          pending.push_back({*neighbour, QZAtomCode::N, item.number + 1});
        }
      }
      break;
    }
    default:
      break;
  }
}

// Pushes every neighbour of atom whose roles share a bit with mask under code.
void PushNeighbours(const QZAtomBase& atom, const QZResidueAtomWork* work, uint32_t mask,
                    uint32_t code, int32_t number, Pending& pending) {
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour)
    if (RolesOf(**neighbour, work) & mask) pending.push_back({*neighbour, code, number});
}

void ContinueNucleic(const TraceItem& item, Pending& pending, const QZResidueAtomWork* work) {
  using namespace QZNucleicRole;
  const QZAtomBase& atom = *item.atom;
  const int32_t n = item.number;
  switch (item.code) {
    case NucleicCode::P: {
      uint32_t oxygens = 0;
      for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
        const uint32_t roles = RolesOf(**neighbour, work);
        if (roles & PhosphateO) {
          const uint32_t code = oxygens == 0   ? NucleicCode::O1P
                                : oxygens == 1 ? NucleicCode::O2P
                                               : NucleicCode::O3P;
          ++oxygens;
          pending.push_back({*neighbour, code, n});
        } else if (roles & QZNucleicRole::O5) {
          pending.push_back({*neighbour, NucleicCode::O5, n});
        }
      }
      break;
    }
    case NucleicCode::O5:
      PushNeighbours(atom, work, QZNucleicRole::C5, NucleicCode::C5, n, pending);
      break;
    case NucleicCode::C5:
      PushNeighbours(atom, work, QZNucleicRole::C4, NucleicCode::C4, n, pending);
      break;
    case NucleicCode::C4:
      PushNeighbours(atom, work, QZNucleicRole::O4, NucleicCode::O4, n, pending);
      PushNeighbours(atom, work, QZNucleicRole::C3, NucleicCode::C3, n, pending);
      break;
    case NucleicCode::C3:
      PushNeighbours(atom, work, QZNucleicRole::O3 | TerminalO3, NucleicCode::O3, n, pending);
      PushNeighbours(atom, work, AnyC2, NucleicCode::C2, n, pending);
      break;
    case NucleicCode::O3:
      PushNeighbours(atom, work, ChainP, NucleicCode::P, n + 1, pending);
      break;
    case NucleicCode::C2:
      PushNeighbours(atom, work, AnyC1, NucleicCode::C1, n, pending);
      PushNeighbours(atom, work, QZNucleicRole::O2 | MethylatedO2, NucleicCode::O2, n, pending);
      break;
    case NucleicCode::O2:
      PushNeighbours(atom, work, O2MethylC, NucleicCode::C2A, n, pending);
      break;
    default:
      break;
  }
}

}  // namespace

void QZTraceProteinBackbone(const QZAtomBase& firstN, QZResidueAtomWork* work, char chain) {
  Trace({&firstN, QZAtomCode::N, 1}, work, chain,
        [work](const TraceItem& item, Pending& pending) { ContinueProtein(item, pending, work); });
}

void QZTraceNucleicBackbone(const QZAtomBase& start, uint32_t startCode, QZResidueAtomWork* work,
                            char chain) {
  Trace({&start, startCode, 1}, work, chain,
        [work](const TraceItem& item, Pending& pending) { ContinueNucleic(item, pending, work); });
}

void QZTraceProteinChains(const QZMolBase& mol, QZResidueAtomWork* work,
                          QZChainLetterCounter& letters) {
  using namespace QZProteinRole;
  std::vector<const QZAtomBase*> nitrogens;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms(QZIsNitrogen())); atom; ++atom)
    nitrogens.push_back(*atom);

  // Free amines first, so that a chain is traced from its real start whenever it has one.
  for (const QZAtomBase* n : nitrogens) {
    const QZResidueAtomWork& record = work[n->GetIdx()];
    if (record.code != 0 || !(record.roles & TerminalAmineN)) continue;
    QZTraceProteinBackbone(*n, work, letters.Current());
    letters.Advance();
  }
  for (const QZAtomBase* n : nitrogens) {
    const QZResidueAtomWork& record = work[n->GetIdx()];
    if (record.code != 0 || !(record.roles & StartN) || (record.roles & AmideN)) continue;
    QZTraceProteinBackbone(*n, work, letters.Current());
    QZNameNTerminalCap(*n, work, letters.Current());
    letters.Advance();
  }
  for (const QZAtomBase* n : nitrogens) {
    const QZResidueAtomWork& record = work[n->GetIdx()];
    if (record.code != 0 || !(record.roles & AmideN)) continue;
    QZTraceProteinBackbone(*n, work, letters.Current());
    letters.Advance();
  }
  for (const QZAtomBase* n : nitrogens)
    if (work[n->GetIdx()].roles & (AmideN | TerminalAmideN)) QZNameCTerminalCap(*n, work);

  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    QZResidueAtomWork& record = work[atom->GetIdx()];
    if (record.code == 0) record.roles = 0;
  }
}

void QZTraceNucleicChains(const QZMolBase& mol, QZResidueAtomWork* work,
                          QZChainLetterCounter& letters) {
  using namespace QZNucleicRole;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZResidueAtomWork& record = work[atom->GetIdx()];
    if (record.code != 0) continue;
    uint32_t startCode = 0;
    if (record.roles & TerminalO5)
      startCode = NucleicCode::O5;
    else if (record.roles & (ThreeOxygenP | FourOxygenP))
      startCode = NucleicCode::P;
    if (startCode == 0) continue;
    QZTraceNucleicBackbone(**atom, startCode, work, letters.Current());
    letters.Advance();
  }
}

}  // namespace QZChem
