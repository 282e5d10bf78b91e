// QZTriState: the three-valued answer of a query expression on an atom or bond (false, true, or
// maybe when the atom or bond alone cannot decide), its three shared constants and operators.
#ifndef QZ_CHEM_MODEL_QZTRISTATE_H
#define QZ_CHEM_MODEL_QZTRISTATE_H

namespace QZChem {

// The integer values are fixed (false 0, true 1, maybe 2): stored queries and the SMARTS
// analyses use them. Evaluations hand out references to the three constants below.
class QZTriState {
 public:
  static constexpr int FalseValue = 0;
  static constexpr int TrueValue = 1;
  static constexpr int MaybeValue = 2;

  constexpr explicit QZTriState(int value) : value_(value) {}
  QZTriState(const QZTriState&) = delete;
  QZTriState& operator=(const QZTriState&) = delete;

  constexpr int GetValue() const { return value_; }
  constexpr bool IsTrue() const { return value_ == TrueValue; }
  constexpr bool IsFalse() const { return value_ == FalseValue; }

 private:
  int value_;
};

constexpr bool operator==(const QZTriState& a, const QZTriState& b) {
  return a.GetValue() == b.GetValue();
}
constexpr bool operator!=(const QZTriState& a, const QZTriState& b) {
  return a.GetValue() != b.GetValue();
}

// One object each in the whole process, read-only, shared by all threads.
inline constexpr QZTriState QZTriFalse{QZTriState::FalseValue};
inline constexpr QZTriState QZTriTrue{QZTriState::TrueValue};
inline constexpr QZTriState QZTriMaybe{QZTriState::MaybeValue};

constexpr const QZTriState& QZTriOf(bool value) {
  return value ? QZTriTrue : QZTriFalse;
}

// True and false swap; maybe (and any value outside 0..2) stays maybe.
constexpr const QZTriState& QZTriNot(const QZTriState& a) {
  return a.IsTrue() ? QZTriFalse : a.IsFalse() ? QZTriTrue : QZTriMaybe;
}
// False when either is false, true when both are true, maybe otherwise; a first operand outside
// 0..2 gives maybe whatever the second.
constexpr const QZTriState& QZTriAnd(const QZTriState& a, const QZTriState& b) {
  if (a.GetValue() < QZTriState::FalseValue || a.GetValue() > QZTriState::MaybeValue) {
    return QZTriMaybe;
  }
  if (a.IsFalse() || b.IsFalse()) return QZTriFalse;
  return a.IsTrue() && b.IsTrue() ? QZTriTrue : QZTriMaybe;
}
// True when either is true, false when both are false, maybe otherwise.
constexpr const QZTriState& QZTriOr(const QZTriState& a, const QZTriState& b) {
  if (a.IsTrue() || b.IsTrue()) return QZTriTrue;
  return a.IsFalse() && b.IsFalse() ? QZTriFalse : QZTriMaybe;
}

}  // namespace QZChem

#endif
