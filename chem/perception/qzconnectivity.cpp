// Connectivity perception: the candidate records and the three ways of enumerating their pairs
// (all pairs, a z window, hashed cells), then the pruning passes.
#include "chem/perception/qzconnectivity.h"

#include <cmath>    // for std::isfinite
#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, int64_t, uint32_t, uint64_t
#include <cstring>  // for std::memset
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"             // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "chem/perception/qzbondcandidate.h"   // for QZChem::QZBondCandidate, QZIsBondCandidate
#include "chem/perception/qzbondflags.h"       // for QZChem::QZMMCIFSpecialBondFlag
#include "chem/perception/qzbondpruning.h"     // for QZChem::QZEnforceMaxExplicitDegree, ...
#include "chem/perception/qzcellkey.h"         // for QZChem::QZCellIndex, QZExactCellKey, ...
#include "chem/perception/qzcovalentradius.h"  // for QZChem::QZGetCovalentRadius
#include "foundation/qzerrorhandler.h"         // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"              // for QZSystem::QZScratchArray
#include "foundation/qzstablesort.h"           // for QZSystem::QZStableSort
#include "foundation/qztags.h"                 // for QZSystem::QZGetTag

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// The largest radius (1.99, Eu) plus 0.45: no partner farther up in z can pass the pair test.
constexpr double ZWindowMargin = 2.44;
// 1 / 4.43: cells as wide as the longest possible bond.
constexpr double InverseCellSize = 0.22573363431151244;
// The hashed search keeps about one chain head per record so that chains stay short and the
// search stays linear in the atom count; the smallest table has 1024 heads.
constexpr size_t MinChainHeads = 1024;
constexpr size_t MaxChainHeads = size_t(1) << 22;
constexpr int32_t EndOfChain = -1;

using DistanceBonds = std::vector<std::pair<QZAtomBase*, QZAtomBase*>>;

struct Pairing {
  DistanceBonds& pairs;
  bool altLocAware;
  // By atom index, the QZGivenBonds of each atom; empty when the file gives none.
  const std::vector<QZGivenBonds>& given;

  QZGivenBonds Given(const QZAtomBase* atom) const {
    return atom->GetIdx() < given.size() ? given[atom->GetIdx()] : QZGivenBonds::None;
  }
  // A file that gives bonds of both atoms would have given the one between them.
  bool Allowed(const QZBondCandidate& p, const QZBondCandidate& q) const {
    if (given.empty()) return true;
    const QZGivenBonds a = Given(p.atom);
    const QZGivenBonds b = Given(q.atom);
    if (a == QZGivenBonds::All || b == QZGivenBonds::All) return false;
    return a == QZGivenBonds::None || b == QZGivenBonds::None;
  }
  void Test(const QZBondCandidate& p, const QZBondCandidate& q) const {
    if (Allowed(p, q) && QZIsBondCandidate(p, q, altLocAware)) pairs.emplace_back(p.atom, q.atom);
  }
};

void AllPairs(QZBondCandidate* records, size_t n, const Pairing& pairing) {
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) pairing.Test(records[i], records[j]);
  }
}

int CompareZ(const void* first, const void* second) {
  const float a = static_cast<const QZBondCandidate*>(first)->z;
  const float b = static_cast<const QZBondCandidate*>(second)->z;
  return a < b ? -1 : (b < a ? 1 : 0);
}

void ZWindowPairs(QZBondCandidate* records, size_t n, const Pairing& pairing) {
  QZSystem::QZStableSort(records, n, sizeof(QZBondCandidate), CompareZ);
  for (size_t i = 0; i < n; ++i) {
    const QZBondCandidate& p = records[i];
    const double top = double(p.radius + p.z) + ZWindowMargin;
    for (size_t j = i + 1; j < n && double(records[j].z) <= top; ++j) pairing.Test(p, records[j]);
  }
}

// The cell of a record, as indices along x, y and z.
struct Cell {
  int64_t x, y, z;
};

Cell CellOf(const QZBondCandidate& record) {
  return {QZCellIndex(record.x * InverseCellSize), QZCellIndex(record.y * InverseCellSize),
          QZCellIndex(record.z * InverseCellSize)};
}

size_t ChainHeadCount(size_t records) {
  size_t heads = MinChainHeads;
  while (heads < records && heads < MaxChainHeads) heads <<= 1;
  return heads;
}

// Each record meets the records processed before it in the 27 cells around its own, so every
// pair is examined once; the chain of a bucket holds the latest record first. Only records of
// the wanted cell are tested, so the table size changes the work but not the pairs or their order.
void HashedPairs(QZBondCandidate* records, size_t n, const Pairing& pairing) {
  const size_t headCount = ChainHeadCount(n);
  const uint32_t mask = static_cast<uint32_t>(headCount - 1);
  QZSystem::QZScratchArray<int32_t> heads(headCount);
  for (size_t h = 0; h < headCount; ++h) heads[h] = EndOfChain;
  for (size_t i = 0; i < n; ++i) {
    QZBondCandidate& current = records[i];
    const Cell cell = CellOf(current);
    QZForEachNeighbourExactCellKey(cell.x, cell.y, cell.z, [&](uint64_t near) {
      for (int32_t j = heads[QZCellBucket(near, mask)]; j != EndOfChain; j = records[j].next) {
        if (records[j].key == near) pairing.Test(current, records[j]);
      }
    });
    current.key = QZExactCellKey(cell.x, cell.y, cell.z);
    int32_t& head = heads[QZCellBucket(current.key, mask)];
    current.next = head;
    head = static_cast<int32_t>(i);
  }
}

bool IsFinite(const float* xyz) {
  return std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2]);
}

// The first atom with a non-finite coordinate, or null.
const QZAtomBase* FirstNonFiniteAtom(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, xyz);
    if (!IsFinite(xyz)) return *atom;
  }
  return nullptr;
}

// The pairs in the order the enumeration meets them, which is the order of the new bonds.
DistanceBonds FindPairs(const QZMolBase& mol, bool altLocAware,
                        const std::vector<QZGivenBonds>& given) {
  DistanceBonds pairs;
  const uint32_t atoms = mol.NumAtoms();
  if (atoms == 0) return pairs;
  QZSystem::QZScratchArray<QZBondCandidate> records(atoms);
  std::memset(static_cast<void*>(records.Data()), 0, atoms * sizeof(QZBondCandidate));
  size_t n = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, xyz);
    const float radius = static_cast<float>(QZGetCovalentRadius(atom->GetAtomicNum()));
    if (!(radius > 0.0f)) continue;
    records[n++] = {*atom, xyz[0], xyz[1], xyz[2], radius, 0, EndOfChain};
  }
  const Pairing pairing{pairs, altLocAware, given};
  if (n >= 2 && n <= 12) {
    AllPairs(records.Data(), n, pairing);
  } else if (n >= 13 && n <= 100) {
    ZWindowPairs(records.Data(), n, pairing);
  } else if (n >= 101) {
    HashedPairs(records.Data(), n, pairing);
  }
  return pairs;
}

// Atoms whose bonds the file gives in full keep them through the hydrogen and halogen prunes (an
// iodine the file draws hypervalent, an iodobenzene diacetate, keeps its longer I-O bonds), and
// the degree caps break no bond between two of them.
std::vector<bool> AtomsOfAllGivenBonds(const std::vector<QZGivenBonds>& given) {
  std::vector<bool> spared(given.size(), false);
  for (size_t index = 0; index < given.size(); ++index) {
    spared[index] = given[index] == QZGivenBonds::All;
  }
  return spared;
}

void Determine(QZMolBase& mol, bool altLocAware, const std::vector<QZGivenBonds>& given) {
  if (mol.NumAtoms() == 0) return;
  if (mol.GetDimension() != 3) {
    QZSystem::QZErrorHandler::Warning("%s requires 3D coordinates!", "QZDetermineConnectivity()");
    return;
  }
  // Refused before anything changes: NaN would pass no distance test and break the pruning's
  // length comparisons, so a partial result would be silently wrong.
  if (const QZAtomBase* atom = FirstNonFiniteAtom(mol)) {
    QZSystem::QZErrorHandler::Warning(
        "QZDetermineConnectivity(): atom %u has non-finite coordinates; no bonds perceived",
        atom->GetIdx());
    return;
  }
  for (const auto& [a, b] : FindPairs(mol, altLocAware, given)) mol.NewBond(a, b, 1);
  const std::vector<bool> spared = AtomsOfAllGivenBonds(given);
  QZEnforceMaxExplicitDegree(mol, spared);
  QZPruneHydrogenHalogenBonds(mol, spared);
  QZPruneIronSulfurBonds(mol);
}

}  // namespace

void QZDetermineConnectivity(QZMolBase& mol, bool altLocAware) { Determine(mol, altLocAware, {}); }

void QZDetermineConnectivityBesideGivenBonds(QZMolBase& mol, bool altLocAware,
                                             const std::vector<QZGivenBonds>& given) {
  Determine(mol, altLocAware, given);
}

std::vector<std::pair<QZAtomBase*, QZAtomBase*>> QZFindDistanceBondsBesideGivenBonds(
    const QZMolBase& mol, bool altLocAware, const std::vector<QZGivenBonds>& given) {
  if (FirstNonFiniteAtom(mol)) return {};
  return FindPairs(mol, altLocAware, given);
}

void QZClearMMCIFSpecialBondFlags(QZMolBase& mol) {
  const uint32_t tag = QZSystem::QZGetTag(QZMMCIFSpecialBondFlag);
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) bond->DeleteData(tag);
}

}  // namespace QZChem
