// The SMARTS token loop: dispatch of each character, branches, component groups, '.', the
// reaction arrows, the end of the pattern with its title, numbers, and the error report.
#include "chem/smiles/qzsmartsparser.h"

#include <climits>  // for INT_MAX
#include <string>   // for std::string

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzexpr.h"               // for QZChem::QZExprBase
#include "chem/model/qzqmolbase.h"           // for QZChem::QZQMolBase
#include "chem/smiles/qzsmartssteps.h"       // for QZChem::QZSmartsCompileDoubleBondStereo
#include "chem/smiles/qzsmilesnumbertext.h"  // for QZChem::QZReadSmilesNumber
#include "foundation/qzcharclass.h"          // for QZSystem::QZIsBlankOrTab
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIsBlankOrTab;

QZSmartsParser::QZSmartsParser(unsigned flags, uint32_t depth) : flags_(flags), depth_(depth) {}

QZSmartsParser::~QZSmartsParser() = default;

bool QZSmartsParser::ParseLoop(QZQMolBase& query, const char* text) {
  query_ = &query;
  text_ = text;
  pos_ = text;
  baseAtomIdx_ = query.GetMaxAtomIdx();
  // Every reader stops at the NUL without consuming it, so pos_ never passes the end of the text.
  for (;;) {
    const char c = *pos_;
    if (c == '\0' || QZIsBlankOrTab(c)) return FinishPattern();
    if (!ReadToken(c)) return false;
  }
}

bool QZSmartsParser::ReadToken(char c) {
  if (StartsTerm(ExprSide::Bond, c)) return ReadBondExpression();
  switch (c) {
    case '%':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
      return ReadRingClosure();
    case '(':
      return OpenBranch();
    case ')':
      return CloseBranch();
    case '.':
      return ReadDot();
    case '>':
      return ReadReactionArrow();
    case '[':
      return ReadBracketAtom();
    default:
      return ReadOrganicAtom();
  }
}

bool QZSmartsParser::OpenBranch() {
  if (previous_) {
    branches_.push_back(previous_);
  } else {
    // Without an atom to branch from, '(' opens a component group; groups do not nest.
    if (group_ != 0) return ReportError();
    group_ = nextGroup_++;
  }
  ++pos_;
  return true;
}

bool QZSmartsParser::CloseBranch() {
  // A bond written just before ')' would otherwise land on the atom after the branch.
  if (pendingBond_) return ReportError();
  if (!branches_.empty()) {
    previous_ = branches_.back();
    branches_.pop_back();
  } else {
    if (group_ == 0) return ReportError();
    group_ = 0;
  }
  ++pos_;
  return true;
}

bool QZSmartsParser::ReadDot() {
  if (!branches_.empty() || pendingBond_) return ReportError();
  previous_ = nullptr;
  ++pos_;
  return true;
}

bool QZSmartsParser::ReadReactionArrow() {
  // A pending bond is refused like at '.': it would bind the second atom after the arrow.
  if (!branches_.empty() || !openRings_.empty() || group_ != 0 || pendingBond_) {
    return ReportError();
  }
  // Reactants, agents, products: a fourth section is refused without a report.
  if (role_ == ProductRole) return false;
  role_ = reaction_ ? ProductRole : AgentRole;
  reaction_ = true;
  previous_ = nullptr;
  ++pos_;
  return true;
}

bool QZSmartsParser::FinishPattern() {
  // A component group left open is no error; open branches and ring bonds are.
  if (!branches_.empty() || !openRings_.empty()) return ReportError();
  if (reaction_ && role_ != ProductRole) return ReportError();
  // A bond expression after the last atom has nothing to bind and is dropped.
  pendingBond_.reset();
  pendingBondText_.clear();

  const char* patternEnd = pos_;
  while (QZIsBlankOrTab(*pos_)) ++pos_;
  if (*pos_ != '\0') {
    query_->SetTitle(pos_);
  } else {
    query_->SetTitle(std::string(text_, patternEnd));
  }
  if (query_->NumBonds() != 0) QZSmartsCompileDoubleBondStereo(*query_);
  if (reaction_) {
    query_->SetRxn(true);
    AssignReactantRoles();
  }
  return true;
}

void QZSmartsParser::AssignReactantRoles() {
  // The atoms before the first '>' are the reactants; they were made without a role.
  for (QZSystem::QZIterHandle<QZAtomBase> atom(query_->GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() < baseAtomIdx_) continue;
    if (atom->GetRxnRole() != 0) break;
    atom->SetRxnRole(ReactantRole);
  }
}

bool QZSmartsParser::ReadNumber(int& value, bool& present) {
  uint32_t number = 0;
  bool leadingZero = false;
  switch (QZReadSmilesNumber(pos_, INT_MAX, number, leadingZero)) {
    case QZSmilesNumber::None:
      present = false;
      return true;
    case QZSmilesNumber::Read:
      present = true;
      value = static_cast<int>(number);
      return true;
    case QZSmilesNumber::TooLarge:
      break;
  }
  return ReportError();
}

bool QZSmartsParser::ReportError() {
  // Unformatted, so that long patterns are echoed whole and the caret stays under its character.
  QZErrorHandler::Warning("Unable to parse SMARTS");
  QZErrorHandler::WarningStr(text_);
  QZErrorHandler::WarningStr(std::string(static_cast<size_t>(pos_ - text_), ' ') + "^");
  return false;
}

QZSmartsParser::ExprPtr QZSmartsParser::ReportExprError() {
  ReportError();
  return nullptr;
}

}  // namespace QZChem
