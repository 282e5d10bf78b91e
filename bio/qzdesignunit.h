// QZDesignUnit: a protein-ligand complex prepared for structure-based design, kept as numbered
// components with its binding site, receptor, site quality, transforms and title.
#ifndef QZ_BIO_QZDESIGNUNIT_H
#define QZ_BIO_QZDESIGNUNIT_H

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "bio/qzdesignunitcomponent.h"  // for QZBio::QZDesignUnitComponentIter
#include "bio/qzdesignunitimpl.h"       // for QZBio::QZDesignUnitImpl
#include "foundation/qzbase.h"          // for QZSystem::QZBase
#include "foundation/qztypeid.h"        // for QZSystem::QZNameText

namespace QZChem {
class QZMolBase;
}

namespace QZBio {

class QZReceptorPvt;

// Copies are deep. The record behind the unit always exists.
class QZDesignUnit : public QZSystem::QZBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZBio::QZDesignUnit");
  // Fixed before the name text; generic-data entries of design units answer it too.
  static constexpr uint64_t QZTypeIdValue = 0xA3CA9FC4AE0AC931ull;

  QZDesignUnit();
  // Stores the four molecules (empty ones are skipped) with protein under proteinId, finds and
  // tags the binding site around the ligand, splits cofactors into connected parts and composes
  // the title (qzdesignunitfromparts.cpp).
  QZDesignUnit(const QZChem::QZMolBase& protein, const QZChem::QZMolBase& ligand,
               const QZChem::QZMolBase& solvent, const QZChem::QZMolBase& cofactors,
               unsigned int proteinId);
  QZDesignUnit(const QZDesignUnit& other);
  // The old record is dropped only after the copy is complete, so a failed copy keeps it.
  QZDesignUnit& operator=(const QZDesignUnit& other);
  ~QZDesignUnit() override;

  // The record is cleared first, then the generic data.
  void Clear() override;
  uint64_t GetType() const { return QZTypeIdValue; }
  // Only the unit's own identifier; no base identifier is accepted.
  bool IsType(uint64_t id) const { return id == QZTypeIdValue; }
  uint64_t GetDataType() const override { return GetType(); }
  bool IsDataType(uint64_t id) const override { return IsType(id); }
  // A new heap unit; the caller owns it.
  QZDesignUnit* CreateCopy() const override { return new QZDesignUnit(*this); }

  std::string GetTitle() const { return impl_->GetTitle(); }
  // Without tagging atoms; the caller owns the iterator.
  QZDesignUnitComponentIter* GetComponents(unsigned int mask) const {
    return impl_->GetComponents(mask, false);
  }
  const QZReceptorPvt& GetReceptor() const { return impl_->GetReceptor(); }
  bool HasReceptor() const { return impl_->HasReceptor(); }

  QZDesignUnitImpl& GetImpl() { return *impl_; }
  const QZDesignUnitImpl& GetImpl() const { return *impl_; }

 private:
  std::unique_ptr<QZDesignUnitImpl> impl_;
};

}  // namespace QZBio

#endif
