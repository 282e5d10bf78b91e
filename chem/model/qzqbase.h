// QZQBase: the interface of a query atom or bond as the carrier of one match expression.
#ifndef QZ_CHEM_MODEL_QZQBASE_H
#define QZ_CHEM_MODEL_QZQBASE_H

namespace QZChem {

class QZExprBase;

// Every store is a deep copy (QZExprBase::CreateCopy); the caller keeps what it passes, and the
// atom or bond owns its copy until the next store or its own end.
class QZQBase {
 public:
  virtual ~QZQBase() = default;
  // Replaces the held expression by a copy of the argument; false (and no expression left) when
  // the copy is null. The argument may be the held expression itself.
  virtual bool SetExpr(const QZExprBase& expr) = 0;
  // The same; null leaves no expression and returns false.
  virtual bool SetExpr(const QZExprBase* expr) = 0;
  // The held expression, or null.
  virtual const QZExprBase* GetExpr() const = 0;
  virtual QZExprBase* GetExpr() = 0;

 protected:
  QZQBase() = default;
  QZQBase(const QZQBase&) = default;
  QZQBase& operator=(const QZQBase&) = default;
};

}  // namespace QZChem

#endif
