// QZContainer: the plain concrete QZBase, a free-standing bag of generic data.
#ifndef QZ_FOUNDATION_QZCONTAINER_H
#define QZ_FOUNDATION_QZCONTAINER_H

#include <cstdint>  // for uint64_t

#include "foundation/qzbase.h"    // for QZSystem::QZBase
#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZSystem {

class QZContainer : public QZBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZContainer");

  QZContainer() = default;
  QZContainer(const QZContainer&) = default;
  QZContainer& operator=(const QZContainer&) = default;
  ~QZContainer() override;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  // A QZContainer with copies of the generic data.
  QZContainer* CreateCopy() const override;
};

}  // namespace QZSystem

#endif
