// QZSubSearchScreen: a bit vector of one screen type, each bit standing for one feature a molecule
// has (or, for a query screen, that every molecule the query matches must have).
#ifndef QZ_CHEM_SEARCH_SCREENBASE_QZSUBSEARCHSCREEN_H
#define QZ_CHEM_SEARCH_SCREENBASE_QZSUBSEARCHSCREEN_H

#include "foundation/qzbitvector.h"  // for QZSystem::QZBitVector
#include "foundation/qztypeid.h"     // for QZSystem::QZNameText

namespace QZChem {

class QZScreenType;

// The default screen is the bit vector's default (32 clear bits) without a type. A copy points to
// the same type handle, which the screen does not own.
class QZSubSearchScreen : public QZSystem::QZBitVector {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZSubSearchScreen");

  QZSubSearchScreen() = default;
  QZSubSearchScreen(const QZSubSearchScreen&) = default;
  QZSubSearchScreen& operator=(const QZSubSearchScreen&) = default;

  // Sizes the screen to the type's bit count (a null type keeps the size) and clears every bit, so
  // that filling a screen always starts from an empty one of the right length. False, with the
  // type unchanged, when the vector cannot grow to that size.
  bool SetType(const QZScreenType* type);
  bool HasType() const { return type_ != nullptr; }
  // Null when the screen has no type.
  const QZScreenType* GetType() const { return type_; }

 private:
  const QZScreenType* type_ = nullptr;
};

// A distinct class only so that the binary format can store it under a record of its own, and a
// molecule keep it as generic data of a type of its own.
class QZPrimarySubSearchScreen : public QZSubSearchScreen {
 public:
  static constexpr auto QZTypeNameText =
      QZSystem::QZNameText("class QZChem::QZPrimarySubSearchScreen");
};

}  // namespace QZChem

#endif
