// The five- and six-membered ring routines of the Molecule creator. Each ring size runs its three
// groups (any ring, aromatic, saturated) and then its hetero and element counts; nothing of a size
// is looked at when the structure has no ring of that size.
#include <cstdint>  // for uint32_t

#include "chem/model/qzmolbase.h"                                 // for QZChem::QZMolBase
#include "chem/model/qzqmolbase.h"                                // for QZChem::QZQMolBase
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"
#include "chem/search/screencreators/qzscreenpatterngroupbits.h"  // for QZChem::QZScreenSetPatternGroupBits
#include "chem/search/screencreators/qzscreenringheterobits.h"    // for QZChem::QZScreenSetRingHeteroBits

namespace QZChem {

namespace {

// Feature slots of one ring size: each group's uncommon slot, its rare slot right after it, and
// the first of the eight consecutive hetero and element slots.
struct RingSizeSlots {
  uint32_t size;
  uint32_t ringRemainder;
  uint32_t aromaticRemainder;
  uint32_t saturatedRemainder;
  uint32_t firstHetero;
};

constexpr RingSizeSlots FiveRingSlots{5, 54, 56, 58, 60};
constexpr RingSizeSlots SixRingSlots{6, 68, 70, 72, 74};

struct RingSizeBits {
  uint32_t size;
  QZScreenRemainderBits ring;
  QZScreenRemainderBits aromatic;
  QZScreenRemainderBits saturated;
  QZScreenRingHeteroBits hetero;
};

template <class SlotBit>
RingSizeBits BitsOf(const RingSizeSlots& slots, SlotBit slotBit) {
  auto remainder = [&slotBit](uint32_t slot) {
    return QZScreenRemainderBits{slotBit(slot), slotBit(slot + 1)};
  };
  const uint32_t h = slots.firstHetero;
  return {slots.size,
          remainder(slots.ringRemainder),
          remainder(slots.aromaticRemainder),
          remainder(slots.saturatedRemainder),
          {slotBit(h), slotBit(h + 1), slotBit(h + 2), slotBit(h + 3), slotBit(h + 4),
           slotBit(h + 5), slotBit(h + 6), slotBit(h + 7)}};
}

bool GroupBits(QZSubSearchScreen& screen, const QZMolBase& molecule,
               const QZScreenPatternGroup& group, QZScreenRemainderBits bits) {
  return QZScreenSetPatternGroupBits(screen, molecule, group, bits);
}

bool GroupBits(QZSubSearchScreen& screen, const QZQMolBase& query,
               const QZScreenPatternGroup& group, QZScreenRemainderBits bits) {
  return QZScreenSetQueryPatternGroupBits(screen, query, group, bits);
}

void HeteroBits(QZSubSearchScreen& screen, const QZMolBase& molecule, uint32_t size,
                const QZScreenRingHeteroBits& bits) {
  QZScreenSetRingHeteroBits(screen, molecule, size, bits);
}

void HeteroBits(QZSubSearchScreen& screen, const QZQMolBase& query, uint32_t size,
                const QZScreenRingHeteroBits& bits) {
  QZScreenSetQueryRingHeteroBits(screen, query, size, bits);
}

// The aliphatic list (six-rings with double bonds) runs whatever the aromatic and saturated
// groups found; null for a size without one.
template <class Structure>
void SetRingSizeBits(QZSubSearchScreen& screen, const Structure& structure,
                     const QZScreenPatternGroup& ring, const QZScreenPatternGroup& aromatic,
                     const QZScreenPatternGroup& saturated, const QZScreenPatternList* aliphatic,
                     const RingSizeBits& bits) {
  if (!GroupBits(screen, structure, ring, bits.ring)) return;
  GroupBits(screen, structure, aromatic, bits.aromatic);
  GroupBits(screen, structure, saturated, bits.saturated);
  if (aliphatic != nullptr) QZScreenRunPatterns(*aliphatic, screen, structure);
  HeteroBits(screen, structure, bits.size, bits.hetero);
}

}  // namespace

void QZMoleculeSubSearchScreenCreator::SetFiveRingMoleculeBits(QZSubSearchScreen& screen,
                                                               const QZMolBase& molecule) const {
  SetRingSizeBits(screen, molecule, fiveRing_, fiveAromaticRing_, fiveSaturatedRing_, nullptr,
                  BitsOf(FiveRingSlots, [this](uint32_t slot) { return SlotBit(slot); }));
}

void QZMoleculeSubSearchScreenCreator::SetFiveRingQueryBits(QZSubSearchScreen& screen,
                                                            const QZQMolBase& query) const {
  SetRingSizeBits(screen, query, fiveRing_, fiveAromaticRing_, fiveSaturatedRing_, nullptr,
                  BitsOf(FiveRingSlots, [this](uint32_t slot) { return SlotBit(slot); }));
}

void QZMoleculeSubSearchScreenCreator::SetSixRingMoleculeBits(QZSubSearchScreen& screen,
                                                              const QZMolBase& molecule) const {
  SetRingSizeBits(screen, molecule, sixRing_, sixAromaticRing_, sixSaturatedRing_,
                  &sixAliphaticRing_,
                  BitsOf(SixRingSlots, [this](uint32_t slot) { return SlotBit(slot); }));
}

void QZMoleculeSubSearchScreenCreator::SetSixRingQueryBits(QZSubSearchScreen& screen,
                                                           const QZQMolBase& query) const {
  SetRingSizeBits(screen, query, sixRing_, sixAromaticRing_, sixSaturatedRing_,
                  &sixAliphaticRing_,
                  BitsOf(SixRingSlots, [this](uint32_t slot) { return SlotBit(slot); }));
}

}  // namespace QZChem
