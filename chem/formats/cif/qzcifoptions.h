// QZCIFOptions: which groups of CIF categories the mmCIF writer regenerates from the molecule rather
// than taking them over from the CIF text stored on it. All off by default, so stored categories win.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFOPTIONS_H
#define QZ_CHEM_FORMATS_CIF_QZCIFOPTIONS_H

#include "foundation/qzoptions.h"  // for QZSystem::QZOptions

namespace QZChem {

// Consumers read the boolean parameters by slot.
namespace QZCIFOptionSlot {
constexpr unsigned int PerceiveEntity = 0;
constexpr unsigned int PerceiveChemComp = 1;
constexpr unsigned int PerceiveCell = 2;
constexpr unsigned int PerceiveSymmetry = 3;
constexpr unsigned int PerceiveStruct = 4;
constexpr unsigned int PerceiveExperiment = 5;
constexpr unsigned int PerceiveOther = 6;
constexpr unsigned int Count = 7;
}  // namespace QZCIFOptionSlot

class QZCIFOptions final : public QZSystem::QZOptions {
 public:
  QZCIFOptions();
  QZCIFOptions(const QZCIFOptions& other) = default;
  // A copy with the parameters' current values; the caller owns it.
  QZCIFOptions* CreateCopy() const override;

  // The value of the flag in slot (its default while it has none).
  bool IsOn(unsigned int slot) const;
  void Switch(unsigned int slot, bool on);
};

}  // namespace QZChem

#endif
