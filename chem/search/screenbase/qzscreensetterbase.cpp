#include "chem/search/screenbase/qzscreensetterbase.h"

#include "chem/search/screenbase/qzscreenbits.h"  // for QZChem::QZScreenSetBitIfAtLeast

namespace QZChem {

uint32_t QZScreenSetterBase::SetMoleculeBits(QZSubSearchScreen& screen,
                                             const QZMolBase& mol) const {
  return SetBits(screen, CountInMolecule(mol));
}

uint32_t QZScreenSetterBase::SetQueryBits(QZSubSearchScreen& screen,
                                          const QZQMolBase& query) const {
  return SetBits(screen, CountInQuery(query));
}

// A record without a bit (QZScreenNoBit) sets nothing: the bit helper ignores it.
uint32_t QZScreenSetterBase::SetBits(QZSubSearchScreen& screen, uint32_t count) const {
  for (const QZScreenSetterRecord& record : records_) {
    QZScreenSetBitIfAtLeast(screen, static_cast<uint32_t>(record.bit), count,
                            static_cast<uint32_t>(record.threshold));
  }
  return count;
}

void QZScreenRunMoleculeSetters(const QZScreenSetterList& setters, QZSubSearchScreen& screen,
                                const QZMolBase& mol) {
  for (const auto& setter : setters) setter->SetMoleculeBits(screen, mol);
}

void QZScreenRunQuerySetters(const QZScreenSetterList& setters, QZSubSearchScreen& screen,
                             const QZQMolBase& query) {
  for (const auto& setter : setters) setter->SetQueryBits(screen, query);
}

void QZScreenRunGatedMoleculeSetters(std::initializer_list<QZScreenGatedSetters> lists,
                                     QZSubSearchScreen& screen, const QZMolBase& mol) {
  for (const QZScreenGatedSetters& list : lists) {
    if (list.gate.SetMoleculeBits(screen, mol) != 0) {
      QZScreenRunMoleculeSetters(list.setters, screen, mol);
    }
  }
}

void QZScreenRunGatedQuerySetters(std::initializer_list<QZScreenGatedSetters> lists,
                                  QZSubSearchScreen& screen, const QZQMolBase& query) {
  for (const QZScreenGatedSetters& list : lists) {
    if (list.gate.SetQueryBits(screen, query) != 0) {
      QZScreenRunQuerySetters(list.setters, screen, query);
    }
  }
}

}  // namespace QZChem
