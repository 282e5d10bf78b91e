#include "chem/depict/qzlayoutrings.h"

#include <algorithm>      // for std::find, std::rotate, std::reverse, std::sort, ...
#include <optional>       // for std::optional
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::move

#include "chem/depict/qzlayoutslots.h"  // for QZChem::QZFindFreeSector, QZPointSubstituentAway
#include "chem/depict/qzlayoutwork.h"   // for QZChem::QZLayoutWork
#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Starts at the lowest atom index and runs toward the lower-indexed ring neighbour.
QZLayoutRing MakeLayoutRing(std::vector<QZAtomBase*> atoms) {
  size_t lowest = 0;
  for (size_t i = 1; i < atoms.size(); ++i) {
    if (atoms[i]->GetIdx() < atoms[lowest]->GetIdx()) lowest = i;
  }
  std::rotate(atoms.begin(), atoms.begin() + static_cast<std::ptrdiff_t>(lowest), atoms.end());
  if (atoms.size() > 2 && atoms.back()->GetIdx() < atoms[1]->GetIdx()) {
    std::reverse(atoms.begin() + 1, atoms.end());
  }
  QZLayoutRing ring;
  ring.atoms = std::move(atoms);
  return ring;
}

bool HasEdge(const QZLayoutRing& ring, const QZAtomBase* a, const QZAtomBase* b) {
  return QZRingBondPosition(ring, a, b) >= 0;
}

// Known, which starts at first, is no larger than ring and has all its atoms among ring's
// (members: ring's atoms sorted).
bool InsideOf(const QZLayoutRing& known, const QZAtomBase* first, const QZLayoutRing& ring,
              const std::vector<const QZAtomBase*>& members) {
  if (known.atoms.front() != first || known.Size() > ring.Size()) return false;
  for (const QZAtomBase* atom : known.atoms) {
    if (!std::binary_search(members.begin(), members.end(), atom)) return false;
  }
  return true;
}

// The list already holds the ring or a ring of at most its size inside it. A ring inside holds its
// first atom among the ring's atoms, so only the rings that start at one of them are compared,
// each once. The ring's atoms are looked up sorted, since a known ring as large as the one asked
// about (both round a ring system of many atoms) would otherwise be searched once per atom.
bool IsCovered(const QZLayoutRingList& rings, const QZLayoutRing& ring) {
  std::vector<const QZAtomBase*> members(ring.atoms.begin(), ring.atoms.end());
  std::sort(members.begin(), members.end());
  for (const QZAtomBase* first : ring.atoms) {
    for (const uint32_t position : rings.Through(first)) {
      if (InsideOf(rings[position], first, ring, members)) return true;
    }
  }
  return false;
}


// Another ring bond t of x lying in both a and b refuses the fusion when two listed rings have t
// as an edge, or one that also holds the fusion bond p-q.
bool IsCleanFusion(const QZAtomBase* x, const QZAtomBase* p, const QZAtomBase* q,
                   const QZLayoutRing& a, const QZLayoutRing& b, const QZLayoutRingList& rings) {
  const QZAtomBase* across = x == p ? q : p;
  for (QZIterHandle<QZBondBase> bond(x->GetBonds()); bond; ++bond) {
    if (!bond->IsInRing()) continue;
    const QZAtomBase* other = bond->GetNbr(x);
    if (other == across || !HasEdge(a, x, other) || !HasEdge(b, x, other)) continue;
    uint32_t found = 0;
    for (const uint32_t position : rings.Through(x)) {
      const QZLayoutRing& ring = rings[position];
      if (!HasEdge(ring, x, other)) continue;
      if (HasEdge(ring, p, q) || ++found == 2) return false;
    }
  }
  return true;
}

class RingPlacement {
 public:
  RingPlacement(QZLayoutWork& work, QZLayoutRingList& rings) : work_(work), rings_(rings) {}

  void Place() {
    size_t smallest = 0;
    for (size_t i = 1; i < rings_.Size(); ++i) {
      if (rings_[i].Size() < rings_[smallest].Size()) smallest = i;
    }
    rings_[smallest].orientation = 1;
    SetPolygonAngles(rings_[smallest]);
    // A ring fused to another shares its atoms, so only those rings are asked.
    for (const uint32_t i : rings_.SharingAnAtom(smallest)) {
      if (rings_[i].placed) continue;
      const int32_t fusion = QZFindFusionBond(rings_[smallest], rings_[i], rings_);
      if (fusion >= 0) PlaceFusedFrom(smallest, i, fusion);
    }
    PlaceSpiroRings();
  }

 private:
  // Slots of the ring as a regular polygon; slots set before are kept and the ring goes on from
  // them.
  void SetPolygonAngles(QZLayoutRing& ring) {
    // In double: a float turn is off by a ten-millionth of a radian, the same way at every atom,
    // and a ring of 10^4 atoms then no longer closes.
    const double step = QZTwoPi / ring.Size();
    const double turn = ring.orientation ? QZPi - step : QZPi + step;
    const uint32_t n = ring.Size();
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t atom = ring.atoms[i]->GetIdx();
      const int32_t prev = work_.NeighbourSlot(atom, ring.atoms[(i + n - 1) % n]->GetIdx());
      const int32_t next = work_.NeighbourSlot(atom, ring.atoms[(i + 1) % n]->GetIdx());
      if (prev < 0 || next < 0) continue;
      double& sp = work_.Slot(atom, prev);
      double& sn = work_.Slot(atom, next);
      if (sp < 0.0 && sn < 0.0) {
        sp = 0.0;
        sn = turn;
      } else if (sn < 0.0) {
        sn = QZWrapAngle(sp + turn);
      } else if (sp < 0.0) {
        sp = QZWrapAngle(sn - turn);
      }
    }
    ring.placed = 1;
  }

  // Places ring `ring` fused to the placed ring `from` through the bond at position `fusion` of
  // `from`, then every unplaced ring fused to it, depth first as a recursion would.
  void PlaceFusedFrom(size_t from, size_t ring, int32_t fusion) {
    struct Frame {
      size_t ring;
      std::vector<uint32_t> candidates;  // the rings sharing an atom with it, ascending
      size_t next;
    };
    std::vector<Frame> stack;
    PlaceFused(from, ring, fusion);
    stack.push_back({ring, rings_.SharingAnAtom(ring), 0});
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next == top.candidates.size()) {
        stack.pop_back();
        continue;
      }
      const size_t candidate = top.candidates[top.next++];
      if (rings_[candidate].placed) continue;
      const size_t placedRing = top.ring;
      const int32_t bond = QZFindFusionBond(rings_[placedRing], rings_[candidate], rings_);
      if (bond < 0) continue;
      PlaceFused(placedRing, candidate, bond);
      stack.push_back({candidate, rings_.SharingAnAtom(candidate), 0});
    }
  }

  // The two rings run through the shared bond in opposite directions: the same orientation draws
  // them on opposite sides of it.
  void PlaceFused(size_t from, size_t ring, int32_t fusion) {
    const QZLayoutRing& placed = rings_[from];
    QZLayoutRing& next = rings_[ring];
    QZAtomBase* p = placed.atoms[fusion];
    QZAtomBase* q = placed.atoms[(fusion + 1) % placed.Size()];
    const QZBondBase* bond = p->GetBond(q);
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    const bool placedForward = placed.atoms[fusion] == begin;
    const int32_t position = QZRingBondPosition(next, begin, end);
    const bool nextForward = next.atoms[position] == begin;
    next.orientation = placedForward != nextForward ? placed.orientation : 1 - placed.orientation;
    SetPolygonAngles(next);
    QZPointSubstituentAway(work_, begin->GetIdx(), end->GetIdx());
    QZPointSubstituentAway(work_, end->GetIdx(), begin->GetIdx());
  }

  void PlaceSpiroRings() {
    bool changed = true;
    while (changed) {
      changed = false;
      for (size_t c = 0; c < rings_.Size(); ++c) {
        if (rings_[c].placed) continue;
        // A spiro atom and a fusion bond are both shared atoms.
        const std::vector<uint32_t> sharing = rings_.SharingAnAtom(c);
        for (size_t k = 0; k < sharing.size() && !rings_[c].placed; ++k) {
          const uint32_t d = sharing[k];
          if (!rings_[d].placed) continue;
          QZAtomBase* spiro = FindSpiroAtom(rings_[d], rings_[c]);
          if (!spiro) continue;
          PlaceSpiroRing(rings_[c], spiro);
          changed = true;
          for (const uint32_t r : sharing) {
            if (rings_[r].placed) continue;
            const int32_t bond = QZFindFusionBond(rings_[c], rings_[r], rings_);
            if (bond >= 0) PlaceFusedFrom(c, r, bond);
          }
        }
      }
    }
  }

  // An atom of d with four ring bonds that lies in c, where the two rings share no bond.
  static QZAtomBase* FindSpiroAtom(const QZLayoutRing& d, const QZLayoutRing& c) {
    const uint32_t nd = d.Size();
    const uint32_t nc = c.Size();
    for (uint32_t i = 0; i < nd; ++i) {
      QZAtomBase* x = d.atoms[i];
      if (QZRingBondCount(*x) != 4) continue;
      const auto at = std::find(c.atoms.begin(), c.atoms.end(), x);
      if (at == c.atoms.end()) continue;
      const uint32_t j = static_cast<uint32_t>(at - c.atoms.begin());
      const QZAtomBase* dNbrs[2] = {d.atoms[(i + nd - 1) % nd], d.atoms[(i + 1) % nd]};
      const QZAtomBase* cNbrs[2] = {c.atoms[(j + nc - 1) % nc], c.atoms[(j + 1) % nc]};
      bool shared = false;
      for (const QZAtomBase* dn : dNbrs) {
        for (const QZAtomBase* cn : cNbrs) shared = shared || dn == cn;
      }
      if (!shared) return x;
    }
    return nullptr;
  }

  // The ring's two bonds at the spiro atom open one interior angle, centred in the atom's widest
  // free sector.
  void PlaceSpiroRing(QZLayoutRing& ring, const QZAtomBase* spiro) {
    const uint32_t n = ring.Size();
    const uint32_t i = static_cast<uint32_t>(
        std::find(ring.atoms.begin(), ring.atoms.end(), spiro) - ring.atoms.begin());
    const uint32_t atom = spiro->GetIdx();
    const int32_t prev = work_.NeighbourSlot(atom, ring.atoms[(i + n - 1) % n]->GetIdx());
    const int32_t next = work_.NeighbourSlot(atom, ring.atoms[(i + 1) % n]->GetIdx());
    ring.orientation = 1;
    if (prev < 0 || next < 0 || work_.Slot(atom, prev) >= 0.0f || work_.Slot(atom, next) >= 0.0f) {
      ring.placed = 1;
      return;
    }
    const QZAngleSector sector = QZFindFreeSector(work_, atom, -1.0);
    const double interior = QZPi - QZTwoPi / n;
    work_.Slot(atom, prev) =
        static_cast<float>(QZWrapAngle((sector.lo + sector.hi - interior) / 2.0));
    work_.Slot(atom, next) =
        static_cast<float>(QZWrapAngle((sector.lo + sector.hi + interior) / 2.0));
    SetPolygonAngles(ring);
  }

  QZLayoutWork& work_;
  QZLayoutRingList& rings_;
};

// The rings of the start atom's ring system: a depth-first walk over its ring bonds in which every
// bond that reaches an atom already seen closes rings.
QZLayoutRingList CollectRingSystemRings(QZLayoutWork& work, uint32_t start) {
  struct Frame {
    uint32_t atom;
    uint32_t nextSlot;
  };
  QZLayoutRingList rings;
  QZWalkLayoutDepthFirst(work, Frame{start, 0},
                         [&work, &rings](const Frame& top, uint32_t k) -> std::optional<Frame> {
                           const uint32_t bondIdx = work.NbrBond(top.atom, k);
                           QZLayoutBond& bond = work.bonds[bondIdx];
                           if (bond.visited || !work.Bond(bondIdx)->IsInRing()) return {};
                           bond.visited = 1;
                           const uint32_t nbr = work.Nbr(top.atom, k);
                           if (!work.atoms[nbr].flag) {
                             work.atoms[nbr].flag = 1;
                             return Frame{nbr, 0};
                           }
                           QZFindRingsThroughBond(work.Atom(top.atom), work.Atom(nbr), rings);
                           return {};
                         });
  return rings;
}

}  // namespace

uint32_t QZRingBondCount(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->IsInRing()) ++count;
  }
  return count;
}

int32_t QZRingBondPosition(const QZLayoutRing& ring, const QZAtomBase* a, const QZAtomBase* b) {
  const uint32_t n = ring.Size();
  for (uint32_t i = 0; i < n; ++i) {
    const QZAtomBase* p = ring.atoms[i];
    const QZAtomBase* q = ring.atoms[(i + 1) % n];
    if ((p == a && q == b) || (p == b && q == a)) return static_cast<int32_t>(i);
  }
  return -1;
}

void QZFindRingsThroughBond(QZAtomBase* b, QZAtomBase* e, QZLayoutRingList& rings) {
  // e counts as reached (b's parent), so no path passes through it.
  std::unordered_map<const QZAtomBase*, QZAtomBase*> parent{{b, e}, {e, nullptr}};
  std::vector<QZAtomBase*> level{b};
  uint32_t closures = 0;
  bool added = false;
  for (uint32_t depth = 2; !level.empty(); ++depth) {
    std::vector<QZAtomBase*> next;
    for (QZAtomBase* p : level) {
      if (depth > 2 && p->IsConnected(e)) {
        std::vector<QZAtomBase*> path;
        for (QZAtomBase* atom = p; atom != e; atom = parent[atom]) path.push_back(atom);
        path.push_back(e);
        QZLayoutRing ring = MakeLayoutRing(std::move(path));
        ++closures;
        if (!IsCovered(rings, ring)) {
          rings.Add(std::move(ring));
          added = true;
        }
      }
      for (QZIterHandle<QZBondBase> bond(p->GetBonds()); bond; ++bond) {
        if (!bond->IsInRing()) continue;
        QZAtomBase* nbr = bond->GetNbr(p);
        if (parent.count(nbr)) continue;
        parent.emplace(nbr, p);
        next.push_back(nbr);
      }
    }
    if (added && closures > 1) break;
    level = std::move(next);
  }
}

int32_t QZFindFusionBond(const QZLayoutRing& a, const QZLayoutRing& b,
                         const QZLayoutRingList& rings) {
  const uint32_t n = a.Size();
  for (uint32_t i = 0; i < n; ++i) {
    const QZAtomBase* p = a.atoms[i];
    const QZAtomBase* q = a.atoms[(i + 1) % n];
    const uint32_t cp = QZRingBondCount(*p);
    const uint32_t cq = QZRingBondCount(*q);
    if (cp < 3 || cp > 4 || cq < 3 || cq > 4 || !HasEdge(b, p, q)) continue;
    if (cp == 4 && !IsCleanFusion(p, p, q, a, b, rings)) continue;
    if (cq == 4 && !IsCleanFusion(q, p, q, a, b, rings)) continue;
    return static_cast<int32_t>(i);
  }
  return -1;
}

bool QZIsDoublyFusedBond(const QZBondBase& bond) {
  QZAtomBase* b = bond.GetBgn();
  QZAtomBase* e = bond.GetEnd();
  QZLayoutRingList rings;
  QZFindRingsThroughBond(b, e, rings);
  for (QZAtomBase* end : {b, e}) {
    for (QZIterHandle<QZBondBase> other(end->GetBonds()); other; ++other) {
      QZFindRingsThroughBond(other->GetBgn(), other->GetEnd(), rings);
    }
  }
  uint32_t withBond = 0;
  for (const QZLayoutRing& ring : rings) {
    if (HasEdge(ring, b, e)) ++withBond;
  }
  if (withBond != 2) return false;
  for (size_t later = 1; later < rings.Size(); ++later) {
    for (size_t earlier = 0; earlier < later; ++earlier) {
      const int32_t at = QZFindFusionBond(rings[later], rings[earlier], rings);
      if (at < 0) continue;
      const QZLayoutRing& ring = rings[later];
      const QZAtomBase* p = ring.atoms[at];
      const QZAtomBase* q = ring.atoms[(at + 1) % ring.Size()];
      if ((p == b && q == e) || (p == e && q == b)) return true;
    }
  }
  return false;
}

void QZPlaceLayoutRings(QZLayoutWork& work) {
  for (const uint32_t idx : work.AtomOrder()) {
    if (work.atoms[idx].flag || !work.Atom(idx)->IsInRing()) continue;
    work.atoms[idx].flag = 1;
    QZLayoutRingList rings = CollectRingSystemRings(work, idx);
    if (rings.Empty()) {
      // The later ring systems are left to the generic angle rules.
      QZSystem::QZErrorHandler::Warning("Problem initializing ring information");
      return;
    }
    RingPlacement(work, rings).Place();
  }
}

}  // namespace QZChem
