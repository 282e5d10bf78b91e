// QZHasDataTemp: the atom predicate "carries generic data under this tag", used to find atoms that
// a temporary tag was written on.
#ifndef QZ_BIO_QZHASDATATEMP_H
#define QZ_BIO_QZHASDATATEMP_H

#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

// Any entry counts, whatever its type.
class QZHasDataTemp final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  explicit QZHasDataTemp(uint32_t tag) : tag_(tag) {}

  bool operator()(const QZAtomBase& atom) const override { return atom.HasData(tag_); }
  QZHasDataTemp* CreateCopy() const override { return new QZHasDataTemp(tag_); }

 private:
  uint32_t tag_;
};

}  // namespace QZChem

#endif
