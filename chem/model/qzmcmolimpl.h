// QZMCMolImpl<T,3>: the conformer store of the multi-conformer molecule of precision T, which hides
// deleted conformers with NotDeletedConf<T,3>.
#ifndef QZ_CHEM_MODEL_QZMCMOLIMPL_H
#define QZ_CHEM_MODEL_QZMCMOLIMPL_H

#include "chem/model/qzconfstore.h"       // for QZChem::QZConfStore
#include "chem/model/qznotdeletedconf.h"  // for QZChem::NotDeletedConf
#include "foundation/qzfunctors.h"        // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"            // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"          // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

template <class T, unsigned Dimension>
class QZMCMolImpl final : public QZConfStore {
 public:
  static constexpr auto QZTypeNameText =
      QZSystem::QZCloseTemplate(QZSystem::QZNameText("class QZChem::QZMCMolImpl<") +
                                QZSystem::QZTypeName<T>::text + QZSystem::QZNameText(",3"));

  explicit QZMCMolImpl(QZMCMolBase* owner) : QZConfStore(owner) {}

  QZSystem::QZIterBase<QZConfBase>* GetConfs() const {
    return Live(NotDeletedConf<T, Dimension>());
  }
  QZSystem::QZIterBase<QZConfBase>* GetConfs(
      const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const {
    return Live(NotDeletedConf<T, Dimension>(), pred);
  }
};

}  // namespace QZChem

#endif
