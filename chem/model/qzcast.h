// Cast<A*,B*>: the functor that presents an element of one class as the derived class it is known
// to be; the query molecules map their atom and bond iterators through it.
#ifndef QZ_CHEM_MODEL_QZCAST_H
#define QZ_CHEM_MODEL_QZCAST_H

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryFunction

namespace QZChem {

template <class From, class To>
class Cast;

// A plain (unchecked) pointer conversion: only for sequences whose elements all are B objects,
// such as the atoms of a query molecule. Null stays null. Holds no data.
template <class A, class B>
class Cast<A*, B*> final : public QZSystem::QZUnaryFunction<A*, B*, 1, 1> {
 public:
  B* operator()(A* const& element) const override { return static_cast<B*>(element); }
  Cast* CreateCopy() const override { return new Cast(*this); }
};

}  // namespace QZChem

#endif
