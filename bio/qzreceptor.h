// QZReceptorPvt: the receptor description of a design unit: a grid around the site with inner and
// outer contour levels, named extra grids, a predicate text, custom constraint features (spheres
// with SMARTS patterns) and protein constraints.
#ifndef QZ_BIO_QZRECEPTOR_H
#define QZ_BIO_QZRECEPTOR_H

#include <cstdint>  // for int32_t, uint64_t
#include <map>      // for std::map
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "bio/qzreceptorconstraint.h"  // for QZBio::QZReceptorProteinConstraint
#include "bio/qzsphere.h"              // for QZMath::QZSphere
#include "foundation/qziter.h"         // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"       // for QZSystem::QZNameText
#include "grid/qzgrid.h"               // for QZSystem::QZGrid

namespace QZBio {

// A named set of spheres and SMARTS patterns; new features are enabled.
class QZReceptorConstraintFeature {
 public:
  std::string GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Both in list order; the caller owns the iterator, which must not outlive a change of the
  // feature.
  QZSystem::QZIterBase<const QZMath::QZSphere>* GetSpheres() const;
  QZSystem::QZIterBase<const std::string>* GetSmarts() const;
  const std::vector<QZMath::QZSphere>& GetSphereList() const { return spheres_; }
  const std::vector<std::string>& GetSmartsList() const { return smarts_; }

 private:
  friend class QZReceptorPvt;

  std::vector<QZMath::QZSphere> spheres_;
  std::vector<std::string> smarts_;
  std::string name_;
  bool enabled_ = true;
};

// A receptor counts only when valid: a grid of more than one point with its spacing set and an
// outer contour level above 0. A new or cleared receptor is not valid. Copies are deep.
class QZReceptorPvt {
 public:
  using Grid = QZSystem::QZGrid<float>;
  using Feature = QZReceptorConstraintFeature;
  using ProteinConstraint = QZReceptorProteinConstraint;

  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZBio::QZReceptorPvt");
  // Fixed before the name text: the target type of the "Receptor" record functions.
  static constexpr uint64_t QZTypeIdValue = 0xA345AB2BDD88D8D1ull;

  QZReceptorPvt() = default;
  QZReceptorPvt(const QZReceptorPvt&) = default;
  QZReceptorPvt& operator=(const QZReceptorPvt&) = default;

  // Resets the number, the grid, both contour levels (to 0) and both constraint lists; the
  // predicate text and the named grids stay. Always true.
  bool Clear();
  bool IsValid() const;

  int32_t GetReceptorNumber() const { return receptorNumber_; }
  void SetReceptorNumber(int32_t number) { receptorNumber_ = number; }
  const std::string& GetPredicateText() const { return predicateText_; }
  // True when the text is not empty.
  bool SetPredicateText(const std::string& text);

  // A copy of the grid with its title, generic data and values.
  Grid GetGrid() const { return grid_; }
  // Stores the grid; true when it is usable (more than one point, spacing set).
  bool SetGrid(const Grid& grid);
  float GetInnerContourLevel() const { return innerContourLevel_; }
  float GetOuterContourLevel() const { return outerContourLevel_; }
  // Both store the level; true when it is above 0.
  bool SetInnerContourLevel(float level);
  bool SetOuterContourLevel(float level);
  bool HasInnerContourLevel() const { return innerContourLevel_ > 0.0f; }
  bool HasOuterContourLevel() const { return outerContourLevel_ > 0.0f; }

  // The pointers handed out stay valid only until the list they point into grows again.
  Feature* AddFeature();
  QZMath::QZSphere* AddSphere(Feature* feature);
  bool AddSmarts(Feature* feature, const std::string& smarts);
  bool ClearFeatures();
  // All features, or only the enabled ones, in list order; the caller owns the iterator, which
  // must not outlive a change of the list.
  QZSystem::QZIterBase<const Feature>* GetFeatures(bool enabledOnly) const;
  const std::vector<Feature>& GetFeatureList() const { return features_; }
  // False for an empty list; with enabledOnly, whether one feature is enabled.
  bool HasFeatures(bool enabledOnly) const;
  // True when the new list is not empty.
  bool SetFeatures(const std::vector<Feature>& features);

  // A constraint on the same atom of the same residue as an earlier one replaces it and moves to
  // the end of the list. Always true.
  bool AddProteinConstraint(const ProteinConstraint& constraint);
  QZSystem::QZIterBase<const ProteinConstraint>* GetProteinConstraints(bool enabledOnly) const;
  const std::vector<ProteinConstraint>& GetProteinConstraintList() const {
    return proteinConstraints_;
  }
  bool HasProteinConstraints(bool enabledOnly) const;

  // out takes the stored grid's geometry and values (its title and generic data stay); false, out
  // unchanged, for a name that is not stored.
  bool GetNamedGrid(const std::string& name, Grid& out) const;
  // Copies of the names in ascending order; the caller owns the iterator.
  QZSystem::QZIterBase<std::string>* GetNamedGridNames() const;
  // Adds or replaces; always true.
  bool SetNamedGrid(const std::string& name, const Grid& grid);
  bool HasNamedGrids() const { return !namedGrids_.empty(); }

 private:
  int32_t receptorNumber_ = 0;
  std::string predicateText_;
  Grid grid_;
  float innerContourLevel_ = -1.0f;
  float outerContourLevel_ = -1.0f;
  std::vector<Feature> features_;
  std::vector<ProteinConstraint> proteinConstraints_;
  std::map<std::string, Grid> namedGrids_;
};

}  // namespace QZBio

#endif
