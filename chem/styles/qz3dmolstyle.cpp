// Comparing, combining and subtracting display styles property by property.
#include "chem/styles/qz3dmolstyle.h"

namespace QZChem {

namespace {

namespace Property = QZStyleProperty;

// The three kind tests split the ids into ranges that do not overlap, and each kind has its own
// array indexed from the start of its range: id 33 is text slot 1, id 68 is colorer slot 4. An id
// between the ranges, such as 20, has no kind, so the setters refuse it and its bit stays clear.
bool IsInteger(uint32_t id) { return id < Property::IntegerCount; }
bool IsText(uint32_t id) { return id >= Property::FirstText && id - Property::FirstText < Property::TextCount; }
bool IsColorer(uint32_t id) {
  return id >= Property::FirstColorer && id - Property::FirstColorer < Property::ColorerCount;
}

}  // namespace

bool QZ3DMolStyle::SetInt(uint32_t id, int32_t value) {
  // The kind test also bounds the array index, so it has to come first. A stored 0 still counts as
  // set.
  if (!IsInteger(id)) return false;
  ints_[id] = value;
  set_.set(id);
  return true;
}

bool QZ3DMolStyle::SetText(uint32_t id, const std::string& value) {
  if (!IsText(id)) return false;
  texts_[id - Property::FirstText] = value;
  set_.set(id);
  return true;
}

bool QZ3DMolStyle::SetColorer(uint32_t id, const QZStyleColorer& value) {
  if (!IsColorer(id)) return false;
  colorers_[id - Property::FirstColorer] = value;
  set_.set(id);
  return true;
}

int32_t QZ3DMolStyle::GetInt(uint32_t id) const { return IsSet(id) && IsInteger(id) ? ints_[id] : 0; }

// The set bit is not consulted: an unset slot holds the empty text, because Unset clears the value
// along with the bit. GetColorer relies on the same rule.
const std::string& QZ3DMolStyle::GetText(uint32_t id) const {
  static const std::string empty;
  return IsText(id) ? texts_[id - Property::FirstText] : empty;
}

const QZStyleColorer& QZ3DMolStyle::GetColorer(uint32_t id) const {
  static const QZStyleColorer unset;
  return IsColorer(id) ? colorers_[id - Property::FirstColorer] : unset;
}

bool QZ3DMolStyle::PropertyEquals(uint32_t id, const QZ3DMolStyle& other) const {
  const bool here = IsSet(id);
  if (here != other.IsSet(id)) return false;
  if (!here) return true;
  if (IsInteger(id)) return ints_[id] == other.ints_[id];
  if (IsText(id)) return GetText(id) == other.GetText(id);
  if (IsColorer(id)) return GetColorer(id) == other.GetColorer(id);
  return false;
}

// An unset property is copied as unset, which erases the value here; CopySetFrom and FillUnsetFrom
// therefore test the other style's bit first.
void QZ3DMolStyle::CopyProperty(uint32_t id, const QZ3DMolStyle& other) {
  if (IsInteger(id)) {
    ints_[id] = other.ints_[id];
  } else if (IsText(id)) {
    texts_[id - Property::FirstText] = other.GetText(id);
  } else if (IsColorer(id)) {
    colorers_[id - Property::FirstColorer] = other.GetColorer(id);
  } else {
    // Leaving here keeps ids of 96 and above away from the unchecked bitset index below.
    return;
  }
  set_[id] = other.set_[id];
}

void QZ3DMolStyle::CopySetFrom(const QZ3DMolStyle& other) {
  for (uint32_t id = 0; id < Property::Slots; ++id) {
    if (other.IsSet(id)) CopyProperty(id, other);
  }
}

void QZ3DMolStyle::FillUnsetFrom(const QZ3DMolStyle& base) {
  for (uint32_t id = 0; id < Property::Slots; ++id) {
    if (!base.IsSet(id)) continue;
    // A colorer with the same scheme but empty colour maps gives way to base's, which brings its
    // colours along.
    if (!IsSet(id) || (IsColorer(id) && GetColorer(id).IsPlainVariantOf(base.GetColorer(id)))) {
      CopyProperty(id, base);
    }
  }
}

void QZ3DMolStyle::Unset(uint32_t id) {
  if (IsInteger(id)) {
    ints_[id] = 0;
  } else if (IsText(id)) {
    texts_[id - Property::FirstText].clear();
  } else if (IsColorer(id)) {
    colorers_[id - Property::FirstColorer] = QZStyleColorer();
  } else {
    return;
  }
  set_.reset(id);
}

// Without all, this undoes FillUnsetFrom: if base sets id 3 to 2 and id 6 to 50, a style with 2
// and 70 loses id 3 and keeps id 6, and filling from base brings the 2 back.
void QZ3DMolStyle::UnsetEqualTo(const QZ3DMolStyle& base, bool all) {
  for (uint32_t id = 0; id < Property::Slots; ++id) {
    if (!base.IsSet(id)) continue;
    if (all || PropertyEquals(id, base) ||
        (IsColorer(id) && GetColorer(id).IsPlainVariantOf(base.GetColorer(id)))) {
      Unset(id);
    }
  }
}

bool QZ3DMolStyle::operator==(const QZ3DMolStyle& other) const {
  if (set_ != other.set_) return false;
  for (uint32_t id = 0; id < Property::Slots; ++id) {
    if (set_[id] && !PropertyEquals(id, other)) return false;
  }
  return true;
}

}  // namespace QZChem
