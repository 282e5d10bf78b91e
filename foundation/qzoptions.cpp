// QZOptions: slots, ownership and deep copies of an option set.
#include "foundation/qzoptions.h"

#include <utility>  // for std::move

namespace QZSystem {

// Every slot starts out null. The setters never grow the vectors, so these counts fix the valid
// slot numbers: 3 parameter slots take 0 to 2.
QZOptions::QZOptions(const std::string& name, unsigned int parameterSlots,
                     unsigned int nestedSlots)
    : parameters_(parameterSlots), nested_(nestedSlots), name_(name) {}

QZOptions::QZOptions(const QZOptions& other)
    : name_(other.name_),
      secondText_(other.secondText_),
      texts_(other.texts_),
      number_(other.number_) {
  parameters_.reserve(other.parameters_.size());
  for (const auto& parameter : other.parameters_) {
    // An empty slot is copied as null rather than skipped, so each parameter keeps its slot number
    // in the copy.
    parameters_.emplace_back(parameter ? parameter->CreateCopy() : nullptr);
  }
  nested_.reserve(other.nested_.size());
  for (const auto& nested : other.nested_) {
    nested_.emplace_back(nested ? nested->CreateCopy() : nullptr);
  }
}

// Null means either an empty slot or one out of range. The slot keeps ownership, so the pointer
// dangles once SetParameter replaces the object.
QZParameter* QZOptions::GetParameter(unsigned int slot) const {
  return slot < parameters_.size() ? parameters_[slot].get() : nullptr;
}

QZOptions* QZOptions::GetNested(unsigned int slot) const {
  return slot < nested_.size() ? nested_[slot].get() : nullptr;
}

bool QZOptions::SetParameter(unsigned int slot, std::unique_ptr<QZParameter> parameter) {
  if (slot >= parameters_.size()) return false;
  parameters_[slot] = std::move(parameter);
  return true;
}

// The options are taken by value, so a refused slot destroys them on return. Otherwise the slot's
// previous options are destroyed, and passing null empties it.
bool QZOptions::SetNested(unsigned int slot, std::unique_ptr<QZOptions> nested) {
  if (slot >= nested_.size()) return false;
  nested_[slot] = std::move(nested);
  return true;
}

}  // namespace QZSystem
