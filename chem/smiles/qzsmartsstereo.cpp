// Double-bond stereo of a SMARTS pattern: the '/' and '\' marks on the single bonds beside a
// double bond become one cis/trans leaf on the double bond, stated for the reference atoms the
// matcher uses (on each end the first neighbour other than the partner, a hydrogen only when
// nothing else is there). Also the turn of the marks written at a ring-closing digit.
#include <memory>   // for std::unique_ptr, std::make_unique
#include <utility>  // for std::swap
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"          // for QZChem::QZOperatorExpr, QZChem::QZMakeAndExpr
#include "chem/model/qzexprrebuild.h"   // for QZChem::QZRebuildExpr
#include "chem/model/qzqbond.h"         // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"      // for QZChem::QZQMolBase
#include "chem/query/qzexpranalysis.h"  // for QZChem::QZExprDeterminesBondOrder
#include "chem/query/qzexprbond.h"      // for QZChem::QZStereoExpr, QZChem::QZConstExpr
#include "chem/smiles/qzsmartssteps.h"
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// The marks as the parser stores them on single bonds; a '?' mark lies 4 above its plain one.
constexpr int Down = 1;           // '\'
constexpr int Up = 2;             // '/'
constexpr int DownOrUnknown = 5;  // '\?'
constexpr int UpOrUnknown = 6;    // '/?'
constexpr int UnknownMarkOffset = DownOrUnknown - Down;
// The verdicts on double bonds; "or unspecified" lies 4 above each (7, 8).
constexpr int Cis = 3;
constexpr int Trans = 4;
constexpr int OrUnspecified = 4;

const QZExprBase* ExprOf(const QZBondBase& bond) {
  const auto* query = dynamic_cast<const QZQBase*>(&bond);
  return query ? query->GetExpr() : nullptr;
}

// The stereo value of the bond's tree: the leaf itself, or in a conjunction the first stereo
// leaf found searching the second operand before the first; 0 when there is none.
int DirectionCode(const QZExprBase* expr) {
  std::vector<const QZExprBase*> stack{expr};
  while (!stack.empty()) {
    const QZExprBase* node = stack.back();
    stack.pop_back();
    if (!node) continue;
    if (const auto* stereo = dynamic_cast<const QZStereoExpr*>(node)) return stereo->GetStereo();
    if (node->GetKind() == QZExprKind::And) {
      const auto* op = static_cast<const QZOperatorExpr*>(node);
      stack.push_back(op->GetLeft());
      stack.push_back(op->GetRight());
    }
  }
  return 0;
}

bool IsDirectionMark(int code) {
  return code == Down || code == Up || code == DownOrUnknown || code == UpOrUnknown;
}

// The same mark for the bond read the other way round.
int TurnedOver(int code) {
  switch (code) {
    case Up: return Down;
    case Down: return Up;
    case UpOrUnknown: return DownOrUnknown;
    case DownOrUnknown: return UpOrUnknown;
    default: return code;
  }
}

// A ring-closure bond of a failed parse may still lack its end atom.
bool HasBothEnds(const QZBondBase& bond) {
  return bond.GetBgn() && bond.GetEnd();
}

// The first neighbour other than partner, or the first one after it that is no hydrogen when it
// is one; null when atom has no other neighbour.
const QZAtomBase* ReferenceAtom(const QZAtomBase& atom, const QZAtomBase* partner) {
  const QZAtomBase* first = nullptr;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* neighbour = bond->GetNbr(&atom);
    if (!neighbour || neighbour == partner) continue;
    if (neighbour->GetAtomicNum() != 1) return neighbour;
    if (!first) first = neighbour;
  }
  return first;
}

// The marked bonds of one end of a double bond, with their codes.
struct MarkedBond {
  const QZBondBase* bond;
  int code;
};

std::vector<MarkedBond> MarkedBonds(const QZAtomBase& atom, const QZBondBase& doubleBond) {
  std::vector<MarkedBond> marked;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (*bond == &doubleBond || !HasBothEnds(**bond)) continue;
    const int code = DirectionCode(ExprOf(**bond));
    if (IsDirectionMark(code)) marked.push_back({*bond, code});
  }
  return marked;
}

struct Verdict {
  QZQBondBase* bond;
  int value = 0;  // Cis or Trans
  bool conflicting = false;
  bool orUnspecified = false;
};

bool FixesDoubleOrder(const QZExprBase* expr) {
  int order = 0;
  return QZExprDeterminesBondOrder(expr, order).IsTrue() && order == 2;
}

// Every pair of a marked bond on the first atom and one on the second gives a verdict; all of
// them must agree.
Verdict Judge(QZQBondBase& doubleBond) {
  Verdict verdict{&doubleBond};
  const QZAtomBase& first = *doubleBond.GetBgn();
  const QZAtomBase& second = *doubleBond.GetEnd();
  const QZAtomBase* firstReference = ReferenceAtom(first, &second);
  const QZAtomBase* secondReference = ReferenceAtom(second, &first);
  const std::vector<MarkedBond> before = MarkedBonds(first, doubleBond);
  const std::vector<MarkedBond> after = MarkedBonds(second, doubleBond);
  for (const MarkedBond& b1 : before) {
    for (const MarkedBond& b2 : after) {
      int code1 = b1.code;
      int code2 = b2.code;
      for (int* code : {&code1, &code2}) {
        if (*code == DownOrUnknown || *code == UpOrUnknown) {
          *code -= UnknownMarkOffset;
          verdict.orUnspecified = true;
        }
      }
      // A mark tells the direction of its bond read from begin to end. The comparison wants b1
      // read towards the double bond and b2 away from it; a bond written the other way round
      // (a branch "C(/F)=" or a ring closure) turns its mark over.
      if (b1.bond->GetEnd() != &first) code1 = TurnedOver(code1);
      if (b2.bond->GetBgn() != &second) code2 = TurnedOver(code2);
      bool trans = code1 == code2;
      const bool firstIsReference = b1.bond->GetNbr(&first) == firstReference;
      const bool secondIsReference = b2.bond->GetNbr(&second) == secondReference;
      if (firstIsReference != secondIsReference) trans = !trans;
      const int value = trans ? Trans : Cis;
      if (verdict.value == 0) {
        verdict.value = value;
      } else if (verdict.value != value) {
        verdict.conflicting = true;
      }
    }
  }
  return verdict;
}

}  // namespace

std::unique_ptr<QZExprBase> QZSmartsTurnDirectionMarks(std::unique_ptr<QZExprBase> expr) {
  if (!expr) return expr;
  return QZRebuildExpr(expr.get(), [](const QZExprBase& leaf) {
    std::unique_ptr<QZExprBase> turned;
    const auto* stereo = dynamic_cast<const QZStereoExpr*>(&leaf);
    if (stereo && IsDirectionMark(stereo->GetStereo())) {
      turned = std::make_unique<QZStereoExpr>(TurnedOver(stereo->GetStereo()));
    }
    return turned;
  });
}

void QZSmartsCompileDoubleBondStereo(QZQMolBase& query) {
  // All verdicts are reached before any tree changes, so no double bond sees another's new leaf.
  std::vector<Verdict> verdicts;
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    if (!HasBothEnds(**bond) || !FixesDoubleOrder(bond->GetExpr())) continue;
    Verdict verdict = Judge(**bond);
    if (verdict.value != 0) verdicts.push_back(verdict);
  }
  for (const Verdict& verdict : verdicts) {
    std::unique_ptr<QZExprBase> tree;
    if (verdict.conflicting) {
      tree = QZMakeNotExpr(std::make_unique<QZConstExpr>());
    } else {
      const int value = verdict.value + (verdict.orUnspecified ? OrUnspecified : 0);
      tree = QZMakeAndExpr(std::unique_ptr<QZExprBase>(verdict.bond->GetExpr()->CreateCopy()),
                           std::make_unique<QZStereoExpr>(value));
    }
    verdict.bond->SetExpr(*tree);
  }
}

}  // namespace QZChem
