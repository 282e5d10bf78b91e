// Role refinement to a fixed point: the one-to-one neighbour test of a constraint row, and the
// passes over the molecule with a work list for the neighbourhood of each change.
#include "chem/perception/residue/qzresidueperceptionroles.h"

#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/perception/residue/qzresiduework.h"  // for QZChem::QZResidueAtomWork
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

constexpr size_t MaxHeavyNeighbours = 4;

bool SpecMatches(const QZRoleSpec& spec, const QZResidueAtomWork& neighbour) {
  if (spec.element == 0) return (neighbour.roles & spec.roleMask) != 0;
  return neighbour.atomicNum == spec.element || neighbour.atomicNum == 0;
}

// Whether neighbours[position..] can take distinct requirements among the first count ones that
// are not yet used; count is at most four, so the search is tiny.
bool AssignFrom(const QZRoleConstraint& row, const QZResidueAtomWork* const* neighbours,
                size_t count, size_t position, bool* used) {
  if (position == count) return true;
  for (size_t spec = 0; spec < count; ++spec) {
    if (used[spec] || !SpecMatches(row.specs[spec], *neighbours[position])) continue;
    used[spec] = true;
    const bool assigned = AssignFrom(row, neighbours, count, position + 1, used);
    used[spec] = false;
    if (assigned) return true;
  }
  return false;
}

bool RowHolds(const QZRoleConstraint& row, const QZResidueAtomWork* const* neighbours,
              size_t count) {
  if (count > row.numSpecs) return false;
  bool used[MaxHeavyNeighbours] = {false, false, false, false};
  return AssignFrom(row, neighbours, count, 0, used);
}

// Neighbours whose atomic number is not 1, whatever the bond order.
size_t HeavyNeighbours(const QZAtomBase& atom, std::vector<QZAtomBase*>& out) {
  out.clear();
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour)
    if (neighbour->GetAtomicNum() != 1) out.push_back(*neighbour);
  return out.size();
}

class RoleRefinement {
 public:
  RoleRefinement(QZResidueAtomWork* work, const QZRoleTable& table) : work_(work), table_(table) {}

  // Refines atom and, through the work list, every atom whose support changed because of it.
  // True when anything changed.
  bool Settle(QZAtomBase& atom) {
    if (!Refine(atom)) return false;
    while (!pending_.empty()) {
      QZAtomBase* next = pending_.back();
      pending_.pop_back();
      Refine(*next);
    }
    return true;
  }

 private:
  // Drops the unsupported roles of one atom; on a change queues its heavy neighbours.
  bool Refine(QZAtomBase& atom) {
    QZResidueAtomWork& record = work_[atom.GetIdx()];
    if (record.roles == 0) return false;
    const size_t count = HeavyNeighbours(atom, neighbours_);
    if (count == 0 || count > MaxHeavyNeighbours) return false;
    const QZResidueAtomWork* records[MaxHeavyNeighbours];
    for (size_t i = 0; i < count; ++i) records[i] = &work_[neighbours_[i]->GetIdx()];
    uint32_t roles = record.roles;
    for (size_t r = 0; r < table_.numRows; ++r) {
      const QZRoleConstraint& row = table_.rows[r];
      if ((roles & row.role) && !RowHolds(row, records, count)) roles &= ~row.role;
    }
    if (roles == record.roles) return false;
    record.roles = roles;
    pending_.insert(pending_.end(), neighbours_.begin(), neighbours_.begin() + count);
    return true;
  }

  QZResidueAtomWork* work_;
  const QZRoleTable& table_;
  std::vector<QZAtomBase*> neighbours_;
  std::vector<QZAtomBase*> pending_;
};

}  // namespace

void QZAssignRoles(const QZMolBase& mol, QZResidueAtomWork* work, const QZRoleTable& table) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    QZResidueAtomWork& record = work[atom->GetIdx()];
    // Out-of-range element numbers must not alias real elements when narrowed to the byte.
    const uint32_t atomicNum = atom->GetAtomicNum();
    record.atomicNum = static_cast<uint8_t>(atomicNum < 255 ? atomicNum : 255);
    record.roles = table.initialRoles(**atom);
  }
  // Roles only ever drop, so the passes reach the same fixed point in any visiting order.
  RoleRefinement refinement(work, table);
  bool changed = true;
  while (changed) {
    changed = false;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
      if (refinement.Settle(**atom)) changed = true;
  }
}

}  // namespace QZChem
