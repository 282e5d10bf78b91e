// QZRoleSet: copying, assigning and clearing the optional set of role codes.
#include "foundation/qzroleset.h"

namespace QZSystem {

QZRoleSet::QZRoleSet(const QZRoleSet& other)
    : roles_(other.roles_ ? std::make_unique<std::set<uint32_t>>(*other.roles_) : nullptr) {}

QZRoleSet& QZRoleSet::operator=(const QZRoleSet& other) {
  if (this == &other) return *this;
  if (!other.roles_) {
    // Pointers handed out earlier by GetRoles dangle after this.
    roles_.reset();
  } else if (roles_) {
    // The swap keeps the same set object, so a pointer from GetRoles stays valid and shows the new
    // codes; the old ones are freed with fresh.
    std::set<uint32_t> fresh(*other.roles_);
    roles_->swap(fresh);
  } else {
    roles_ = std::make_unique<std::set<uint32_t>>(*other.roles_);
  }
  return *this;
}

QZRoleSet::~QZRoleSet() = default;

void QZRoleSet::Clear() {
  if (roles_) roles_->clear();
}

bool QZRoleSet::AddRole(uint32_t role) {
  if (!roles_) roles_ = std::make_unique<std::set<uint32_t>>();
  return roles_->insert(role).second;
}

bool QZRoleSet::HasRole(uint32_t role) const {
  // An unallocated set counts as empty.
  return roles_ && roles_->count(role) != 0;
}

}  // namespace QZSystem
