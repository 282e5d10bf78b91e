// QZMatchBase and QZMatch: one substructure match, the pairs of query atoms (bonds) and the target
// atoms (bonds) they landed on, with the iterators through which callers read them.
#ifndef QZ_CHEM_MATCH_QZMATCH_H
#define QZ_CHEM_MATCH_QZMATCH_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryFunction
#include "foundation/qziter.h"      // for QZSystem::QZIterBase
#include "foundation/qzpooled.h"    // for QZSystem::QZPooled
#include "foundation/qzroleset.h"   // for QZSystem::QZRoleSet

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// Neither pointer is owned: pattern points into the searching QZSubSearch's own query, target
// into the target molecule.
template <class T>
struct QZMatchPair {
  T* pattern;
  T* target;
};

using QZAtomMatchPair = QZMatchPair<QZAtomBase>;
using QZBondMatchPair = QZMatchPair<QZBondBase>;

// The abstract result; a match may carry named roles. Every iterator handed out is owned by the
// caller and must not outlive the match. The pattern and target walks read the pairs of GetAtoms
// and GetBonds.
class QZMatchBase : public QZSystem::QZRoleSet {
 public:
  ~QZMatchBase() override = default;
  virtual void Clear() = 0;
  // At least one atom pair or one bond pair.
  virtual bool IsValid() const = 0;
  virtual uint32_t NumAtoms() const = 0;
  virtual uint32_t NumBonds() const = 0;
  virtual QZSystem::QZIterBase<QZAtomMatchPair>* GetAtoms() const = 0;
  virtual QZSystem::QZIterBase<QZBondMatchPair>* GetBonds() const = 0;
  virtual QZSystem::QZIterBase<QZAtomBase>* GetPatternAtoms() const;
  virtual QZSystem::QZIterBase<QZBondBase>* GetPatternBonds() const;
  virtual QZSystem::QZIterBase<QZAtomBase>* GetTargetAtoms() const;
  virtual QZSystem::QZIterBase<QZBondBase>* GetTargetBonds() const;
  // A new match with the same roles and pairs; the caller owns it.
  virtual QZMatchBase* CreateCopy() const = 0;

 protected:
  QZMatchBase() = default;
  QZMatchBase(const QZMatchBase&) = default;
};

// A match keeps its pair vectors in one record, absent vectors null: a copy of a match without
// pairs of some kind has no vector of that kind.
class QZMatch final : public QZMatchBase, public QZSystem::QZPooled<QZMatch, 24> {
 public:
  // Takes both vectors over.
  QZMatch(std::vector<QZAtomMatchPair> atoms, std::vector<QZBondMatchPair> bonds);
  QZMatch(const QZMatch&) = delete;
  QZMatch& operator=(const QZMatch&) = delete;
  ~QZMatch() override;

  // Removes the roles and empties the vectors that exist, which stay allocated.
  void Clear() override;
  bool IsValid() const override;
  uint32_t NumAtoms() const override;
  uint32_t NumBonds() const override;
  QZSystem::QZIterBase<QZAtomMatchPair>* GetAtoms() const override;
  QZSystem::QZIterBase<QZBondMatchPair>* GetBonds() const override;
  QZMatchBase* CreateCopy() const override;

  // A QZMatch with the roles and pairs of any match; a source without pairs of a kind gives a copy
  // without a vector of that kind. The caller owns it.
  static QZMatch* CopyOf(const QZMatchBase& source);

 private:
  struct Pairs;
  // A match copied from a source without vectors has no record either.
  explicit QZMatch(Pairs* pairs) : pairs_(pairs) {}

  Pairs* pairs_;
};

// The functors that turn a pair into its pattern or target element.
template <class T>
class MatchConvertP final : public QZSystem::QZUnaryFunction<QZMatchPair<T>*, T*> {
 public:
  T* operator()(QZMatchPair<T>* const& pair) const override { return pair->pattern; }
  MatchConvertP* CreateCopy() const override { return new MatchConvertP(*this); }
};

template <class T>
class MatchConvertT final : public QZSystem::QZUnaryFunction<QZMatchPair<T>*, T*> {
 public:
  T* operator()(QZMatchPair<T>* const& pair) const override { return pair->target; }
  MatchConvertT* CreateCopy() const override { return new MatchConvertT(*this); }
};

}  // namespace QZChem

#endif
