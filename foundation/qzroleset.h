// QZRoleSet: the optional ordered set of 32-bit role codes that atom-bond sets and match results
// carry and copy, clear and destroy together with their own contents.
#ifndef QZ_FOUNDATION_QZROLESET_H
#define QZ_FOUNDATION_QZROLESET_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <set>      // for std::set

namespace QZSystem {

// The set is allocated only when a code is added or a role set that has one is copied; a role set
// without one costs a single null pointer. Derived classes call Clear from their own clear and the
// copy constructor from their copy and clone operations.
class QZRoleSet {
 public:
  QZRoleSet() = default;
  // Copies the source's set when it has one; a source without one gives a role set without one.
  QZRoleSet(const QZRoleSet& other);
  // Self-assignment does nothing. A source without a set frees this one's set; otherwise the
  // source's codes are copied into a fresh tree first and then replace this set's contents, so a
  // failed allocation leaves this role set as it was.
  QZRoleSet& operator=(const QZRoleSet& other);
  virtual ~QZRoleSet();

  // Removes every code but keeps an allocated set allocated (a later copy then allocates an empty
  // set too); does nothing when there is no set.
  void Clear();

  // Adds the code, allocating the set on first use; false when the code was already there.
  bool AddRole(uint32_t role);
  bool HasRole(uint32_t role) const;
  // The codes in ascending order, or null when no set is allocated.
  const std::set<uint32_t>* GetRoles() const { return roles_.get(); }

 private:
  std::unique_ptr<std::set<uint32_t>> roles_;
};

}  // namespace QZSystem

#endif
