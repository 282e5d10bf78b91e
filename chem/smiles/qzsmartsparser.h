// QZSmartsParser: the state of one SMARTS parse (token loop, bond and bracket-atom expressions,
// ring closures, component groups, reaction roles, title), kept apart from the entry point that
// adds the flag passes.
#ifndef QZ_CHEM_SMILES_QZSMARTSPARSER_H
#define QZ_CHEM_SMILES_QZSMARTSPARSER_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZExprBase;
class QZQMolBase;

// The parse of a pattern nested depth levels deep in "$(...)" (0 for a whole pattern): what
// QZParseSmarts does, with the depth that bounds further nesting.
bool QZParseSmartsNested(QZQMolBase& query, const char* text, unsigned flags, uint32_t depth);

// One parser serves one parse; the query is borrowed for the duration of ParseLoop and modified
// in place.
class QZSmartsParser {
 public:
  using ExprPtr = std::unique_ptr<QZExprBase>;

  QZSmartsParser(unsigned flags, uint32_t depth);
  ~QZSmartsParser();
  QZSmartsParser(const QZSmartsParser&) = delete;
  QZSmartsParser& operator=(const QZSmartsParser&) = delete;

  // True when the whole text parsed; either way what was built stays in the query.
  bool ParseLoop(QZQMolBase& query, const char* text);
  // One primitive of a bracket atom at the current position, or null after a failure.
  ExprPtr ParseBracketAtom();
  // Writes the three-line report with the caret under the current position. Always false.
  bool ReportError();
  // The same for the readers that return an expression: always null.
  ExprPtr ReportExprError();

 private:
  // An expression is read either between brackets (an atom) or between atoms (a bond); the
  // operators are the same, the primitives and the end of the expression differ.
  enum class ExprSide { Atom, Bond };

  // Reaction roles: atoms before the first '>' get the reactant role once the pattern has ended.
  static constexpr uint32_t ReactantRole = 1;
  static constexpr uint32_t AgentRole = 2;
  static constexpr uint32_t ProductRole = 3;

  // A ring bond whose closing digit has not been seen yet; the bond has no end atom.
  struct OpenRing {
    QZBondBase* bond;
    uint32_t number;
  };

  // Token loop (qzsmartsparser.cpp).
  bool ReadToken(char c);
  bool OpenBranch();
  bool CloseBranch();
  bool ReadDot();
  bool ReadReactionArrow();
  bool FinishPattern();
  void AssignReactantRoles();

  // Atoms and ring closures (qzsmartsatoms.cpp).
  bool ReadOrganicAtom();
  // Makes the query atom with its tree and its text, bonded to the previous atom by the pending
  // bond expression (the default edge when none is pending), with the current reaction role and
  // component group; it becomes the previous atom.
  bool AddAtom(ExprPtr expr, const char* textBegin, const char* textEnd);
  // Gives bond the tree expr and its text, or the default edge without a text when expr is null.
  bool AttachBond(QZBondBase* bond, ExprPtr expr, const std::string& text);
  bool ReadRingClosure();

  // Bracket atoms (qzsmartsbracket.cpp).
  bool ReadBracketAtom();
  // Null, with nothing consumed, when no element symbol starts at the position.
  ExprPtr ReadElementSymbol();
  ExprPtr ReadHydrogenCount();
  ExprPtr ReadRecursive();
  // True when "{LG}" was read.
  bool ReadLeavingGroupMark();
  // Joins the changes of a "{...}" annotation to expr; false only after a number was refused.
  bool ReadChangeAnnotation(ExprPtr& expr);
  bool ReadMapIndex(uint32_t& mapIdx);

  // Operator levels and bond primitives (qzsmartsbondexpr.cpp).
  ExprPtr ReadExpression(ExprSide side);
  ExprPtr ReadOrLevel(ExprSide side);
  ExprPtr ReadAndLevel(ExprSide side);
  ExprPtr ReadNegation(ExprSide side);
  bool StartsTerm(ExprSide side, char c) const;
  ExprPtr ReadBondPrimitive();
  bool ReadBondExpression();

  // Numbers (qzsmartsparser.cpp): digits at the position into value (present tells whether there
  // were any); false after reporting a number too large for an int.
  bool ReadNumber(int& value, bool& present);

  const unsigned flags_;
  const uint32_t depth_;
  QZQMolBase* query_ = nullptr;
  const char* text_ = nullptr;
  const char* pos_ = nullptr;
  uint32_t baseAtomIdx_ = 0;  // atoms below it were in the query before the parse
  QZAtomBase* previous_ = nullptr;
  std::vector<QZAtomBase*> branches_;
  std::vector<OpenRing> openRings_;
  ExprPtr pendingBond_;
  std::string pendingBondText_;
  uint32_t group_ = 0;      // the open component group, 0 when none
  uint32_t nextGroup_ = 1;  // the number the next '(' without a previous atom opens
  uint32_t role_ = 0;       // 0 before any '>', then 2 agent, then 3 product
  bool reaction_ = false;
};

}  // namespace QZChem

#endif
