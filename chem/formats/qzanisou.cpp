// ANISOU data: six ints in one int-array datum under a fixed atom tag.
#include "chem/formats/qzanisou.h"

#include <algorithm>  // for std::copy, std::fill

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "foundation/qzbasedata.h"  // for QZSystem::QZBaseDataTPtr
#include "foundation/qzbaseimpl.h"  // for QZSystem::QZBaseImpl
#include "foundation/qztypeid.h"    // for QZSystem::QZTypeId

namespace QZChem {

namespace {

constexpr uint32_t kAnisouCount = 6;

// The stored six values, or null when the atom holds none it can be read as.
const int* FindAnisou(const QZAtomBase& atom) {
  const QZSystem::QZBaseImpl* store = atom.GetImpl();
  const QZSystem::QZBaseData* entry = store ? store->FindData(QZFixedTag::Anisou) : nullptr;
  if (!entry) return nullptr;
  using Entry = QZSystem::QZBaseDataTPtr<int*>;
  const Entry* typed = QZSystem::QZBaseImpl::Typed<Entry>(*entry, QZSystem::QZTypeId<int*>);
  // Another length can only come from foreign data; reading six from it could overrun.
  if (!typed || typed->GetSize() != kAnisouCount) return nullptr;
  return typed->GetValues();
}

}  // namespace

bool QZSetAnisou(QZAtomBase& atom, int u11, int u22, int u33, int u12, int u13, int u23) {
  const int values[kAnisouCount] = {u11, u22, u33, u12, u13, u23};
  return atom.Store().SetIntArrayData(QZFixedTag::Anisou, values, kAnisouCount);
}

bool QZGetAnisou(const QZAtomBase& atom, int& u11, int& u22, int& u33, int& u12, int& u13,
                 int& u23) {
  int values[kAnisouCount];
  const bool found = QZGetAnisouArray(values, atom);
  u11 = values[0];
  u22 = values[1];
  u33 = values[2];
  u12 = values[3];
  u13 = values[4];
  u23 = values[5];
  return found;
}

bool QZGetAnisouArray(int out[6], const QZAtomBase& atom) {
  const int* values = FindAnisou(atom);
  if (!values) {
    std::fill(out, out + kAnisouCount, 0);
    return false;
  }
  std::copy(values, values + kAnisouCount, out);
  return true;
}

bool QZHasAnisou::operator()(const QZAtomBase& atom) const {
  return atom.HasData(QZFixedTag::Anisou);
}

QZHasAnisou* QZHasAnisou::CreateCopy() const { return new QZHasAnisou(*this); }

}  // namespace QZChem
