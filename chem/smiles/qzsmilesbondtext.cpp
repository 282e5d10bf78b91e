// Bond text of SMILES: bond symbols and direction marks, branches, component and reaction
// separators, ring closures, attachment points and skipped annotations.
#include <cstddef>  // for std::ptrdiff_t, size_t
#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"            // for QZChem::QZBondOrder
#include "chem/smiles/qzsmilesparser.h"      // for QZChem::QZSmilesParser
#include "foundation/qzcharclass.h"          // for QZSystem::QZIsDigit

namespace QZChem {

namespace {

// The reaction roles that '>' moves through.
constexpr uint32_t AgentRole = 2;

// Gives the class of a ring closure or attachment join with no symbol at either end: an aromatic
// atom closing onto an aliphatic one gets a single bond.
uint32_t DefaultBondClass(const QZAtomBase* first, const QZAtomBase* second) {
  return first->IsAromatic() && second->IsAromatic() ? QZBondOrder::Aromatic : QZBondOrder::Single;
}

}  // namespace

// The direction is as seen from the bond's begin atom, which is why the closing end of a ring
// negates its mark before passing it here.
void QZSmilesParser::RecordDirection(QZBondBase* bond, int direction) {
  directions_.emplace_back(bond, direction);
}

bool QZSmilesParser::ReadBondSymbol(uint32_t bondClass) {
  if (!previous_) return false;
  // Zero stands for no symbol pending. Outside strict mode the last of two symbols counts.
  if (pendingClass_ != 0 && options_->strict) return false;
  pendingClass_ = bondClass;
  return true;
}

bool QZSmilesParser::ReadDirection(char c) {
  if (!previous_) return false;
  if (options_->strict && pendingClass_ != 0) return false;
  // pos_ already stands past c, so a backslash doubled as in an escaped string literal is taken
  // here as one mark.
  if (c == '\\' && *pos_ == '\\') {
    if (options_->strict) return false;
    ++pos_;
  }
  pendingDirection_ = c == '/' ? -1 : 1;
  return true;
}

bool QZSmilesParser::OpenBranch() {
  // "C=(C)" fails, as the symbol belongs inside the branch. Outside strict mode a branch may open
  // with no previous atom; the null pushed then comes back on closing.
  if (pendingClass_ != 0 || (options_->strict && !previous_)) return false;
  branches_.push_back(previous_);
  return true;
}

bool QZSmilesParser::CloseBranch() {
  if (pendingClass_ != 0 || branches_.empty() || (options_->strict && !previous_)) return false;
  previous_ = branches_.back();
  branches_.pop_back();
  return true;
}

bool QZSmilesParser::ReadDot() {
  if (pendingClass_ != 0 || (options_->strict && !previous_)) return false;
  // Ring slots and open branches stay as they are, so "C1.C1" still joins its two atoms by the
  // ring closure.
  previous_ = nullptr;
  return true;
}

bool QZSmilesParser::ReadReactionArrow() {
  // Unlike a dot, an arrow needs the open rings closed first, so no ring closure spans two
  // reaction roles.
  if (pendingClass_ != 0 || openRings_ != 0) return false;
  previous_ = nullptr;
  if (!reaction_) {
    reaction_ = true;
    role_ = AgentRole;
    return true;
  }
  // The first '>' moves to the agents and the second to the products; a third fails here because
  // role_ is then ProductRole.
  if (role_ != AgentRole) return false;
  role_ = ProductRole;
  return true;
}

bool QZSmilesParser::ReadRingNumber(char c, uint32_t& number) {
  if (c != '%') {
    number = static_cast<uint32_t>(c - '0');
    return true;
  }
  // The second character is read only if the first is a digit, so the test cannot pass the
  // terminating zero. "%12" gives 1 * 10 + 2 = 12, and "%05" names the same ring as "5".
  if (!QZSystem::QZIsDigit(pos_[0]) || !QZSystem::QZIsDigit(pos_[1])) return false;
  number = static_cast<uint32_t>(pos_[0] - '0') * 10 + static_cast<uint32_t>(pos_[1] - '0');
  pos_ += 2;
  return true;
}

bool QZSmilesParser::ReadRingClosure(char c) {
  uint32_t number = 0;
  if (!ReadRingNumber(c, number) || !previous_) return false;
  QZAtomBase* current = previous_;
  // A reference, so that filling or emptying slot changes the table itself, which needs room for
  // numbers 0 to 99.
  QZBondBase*& slot = ringBonds_[number];
  if (!slot) {
    // The bond waits without an end atom; its class may still come from the closing digit.
    QZBondBase* bond = mol_->NewBond(current, nullptr, 0);
    if (!bond) return false;
    bond->SetIntType(pendingClass_);
    if (pendingDirection_ != 0) RecordDirection(bond, pendingDirection_);
    slot = bond;
    ++openRings_;
  } else {
    QZBondBase* bond = slot;
    QZAtomBase* opening = bond->GetBgn();
    // Refuses a ring of one atom, "C11", and one of two, "C1C1", which would double an existing
    // bond.
    if (opening == current || opening->IsConnected(current)) return false;
    if (!bond->SetEnd(current)) return false;
    // Emptied before the class test: a bond with both ends must not be closed again by the
    // unclosed-ring repair.
    slot = nullptr;
    --openRings_;
    const uint32_t written = bond->GetIntType();
    if (written == 0) {
      // A class written at one end is enough; if both ends have one they must agree, so 2 at the
      // opening and 1 at the closing fail.
      bond->SetIntType(pendingClass_ != 0 ? pendingClass_ : DefaultBondClass(opening, current));
    } else if (pendingClass_ != 0 && pendingClass_ != written) {
      return false;
    }
    // The mark stands at the closing end, so it reads the other way round.
    if (pendingDirection_ != 0) RecordDirection(bond, -pendingDirection_);
  }
  // The digit has used up the symbol and the mark; left set, they would carry over to the next
  // bond.
  pendingClass_ = 0;
  pendingDirection_ = 0;
  return true;
}

bool QZSmilesParser::ReadAttachmentPoint() {
  if (options_->strict || !previous_) return false;
  uint32_t bondClass = 0;
  int direction = 0;
  switch (*pos_) {
    case '-':
      bondClass = 1;
      break;
    case '=':
      bondClass = 2;
      break;
    case '#':
      bondClass = 3;
      break;
    case '$':
      bondClass = 4;
      break;
    case ':':
      bondClass = 5;
      break;
    case '/':
      bondClass = QZBondOrder::Single;
      direction = -1;
      break;
    case '\\':
      bondClass = QZBondOrder::Single;
      direction = 1;
      if (pos_[1] == '\\') ++pos_;
      break;
    default:
      break;
  }
  if (bondClass != 0) ++pos_;
  uint32_t number = 0;
  // Without '%' a number is one digit: "&12" takes the 1 and leaves the 2 unread.
  if (QZSystem::QZIsDigit(*pos_)) {
    number = static_cast<uint32_t>(*pos_ - '0');
    ++pos_;
  } else if (*pos_ == '%') {
    ++pos_;
    if (!ReadRingNumber('%', number)) return false;
  } else {
    return false;
  }
  // The second use of a number joins the waiting record and removes it, so a third starts afresh.
  // Records left at the end get dummy atoms in AddAttachmentAtoms.
  for (size_t i = 0; i < attachments_.size(); ++i) {
    if (attachments_[i].number == number) return JoinAttachment(i, bondClass, direction);
  }
  attachments_.push_back({previous_, number, bondClass, direction});
  return true;
}

bool QZSmilesParser::JoinAttachment(size_t record, uint32_t bondClass, int direction) {
  const AttachmentPoint point = attachments_[record];
  QZAtomBase* current = previous_;
  if (point.bondClass != 0 && bondClass != 0 && point.bondClass != bondClass) return false;
  if (point.atom == current || point.atom->IsConnected(current)) return false;
  uint32_t joinClass = point.bondClass != 0 ? point.bondClass : bondClass;
  if (joinClass == 0) joinClass = DefaultBondClass(point.atom, current);
  QZBondBase* bond = mol_->NewBond(point.atom, current, 0);
  if (!bond) return false;
  bond->SetIntType(joinClass);
  // The bond gets a marker instead of a direction, since each end may have its own mark; joins_
  // keeps both under the bond index.
  directions_.emplace_back(bond, AttachmentJoinMarker);
  const uint32_t bondIdx = bond->GetIdx();
  joins_[bondIdx] = {bond,       bondIdx,
                     point.atom, point.direction != 0 ? point.direction : NoDirectionWritten,
                     current,    direction != 0 ? direction : NoDirectionWritten};
  attachments_.erase(attachments_.begin() + static_cast<std::ptrdiff_t>(record));
  return true;
}

// Expects pos_ on the letter, takes it with the '}' and stores nothing. pos_ moves only on
// success.
bool QZSmilesParser::ReadAnnotation() {
  if (options_->strict) return false;
  switch (*pos_) {
    case 'A':
    case 'C':
    case 'E':
    case 'N':
    case 'Q':
    case 'R':
    case 'S':
    case 'T':
    case 'X':
    case 'Z':
    case 'c':
    case 't':
      break;
    default:
      return false;
  }
  if (pos_[1] != '}') return false;
  pos_ += 2;
  return true;
}

}  // namespace QZChem
