// SMARTS atoms outside brackets (the organic subset), the making of every query atom with its bond
// to the previous atom and its data, and ring closures.
#include <algorithm>  // for std::find_if
#include <memory>     // for std::make_unique
#include <string>     // for std::string
#include <utility>    // for std::move

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzqatom.h"              // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"              // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"           // for QZChem::QZQMolBase
#include "chem/query/qzexpratom.h"           // for QZChem::QZElementExpr, QZChem::QZAromElemExpr
#include "chem/query/qzexprbond.h"           // for QZChem::QZConstExpr, QZChem::QZAromaticExpr, ...
#include "chem/smiles/qzsmartsparse.h"       // for QZChem::QZGetSmartsExprTag
#include "chem/smiles/qzsmartsparser.h"      // for QZChem::QZSmartsParser
#include "chem/smiles/qzsmartssteps.h"       // for QZChem::QZSmartsFlipLeadingChirality, ...
#include "foundation/qzcharclass.h"          // for QZSystem::QZIsDigit

namespace QZChem {

namespace {

// The built-in tag of the unsigned component-group number on atoms written inside "( ... )".
constexpr uint32_t ComponentGroupTag = 56;

using ExprPtr = QZSmartsParser::ExprPtr;

ExprPtr Aliphatic(int atomicNumber) {
  return std::make_unique<QZAromElemExpr>(false, atomicNumber);
}

ExprPtr Aromatic(int atomicNumber) { return std::make_unique<QZAromElemExpr>(true, atomicNumber); }

ExprPtr Element(int atomicNumber) { return std::make_unique<QZElementExpr>(atomicNumber); }

// The organic-subset atom at text, with the length of its symbol; null when there is none.
ExprPtr OrganicAtom(const char* text, size_t& length) {
  length = 1;
  switch (text[0]) {
    case '*':
      return std::make_unique<QZConstExpr>();
    case 'A':
      return std::make_unique<QZAromaticExpr>(false);
    case 'a':
      return std::make_unique<QZAromaticExpr>(true);
    case 'B':
      if (text[1] == 'r') {
        length = 2;
        return Element(35);
      }
      return Element(5);
    case 'C':
      if (text[1] == 'l') {
        length = 2;
        return Element(17);
      }
      return Aliphatic(6);
    case 'N':
      return Aliphatic(7);
    case 'O':
      return Aliphatic(8);
    case 'P':
      return Aliphatic(15);
    case 'S':
      return Aliphatic(16);
    case 'F':
      return Element(9);
    case 'I':
      return Element(53);
    case 'c':
      return Aromatic(6);
    case 'n':
      return Aromatic(7);
    case 'o':
      return Aromatic(8);
    case 'p':
      return Aromatic(15);
    case 's':
      return Aromatic(16);
    default:
      return nullptr;
  }
}

}  // namespace

bool QZSmartsParser::ReadOrganicAtom() {
  size_t length = 0;
  ExprPtr expr = OrganicAtom(pos_, length);
  if (!expr) return ReportError();
  const char* begin = pos_;
  pos_ += length;
  return AddAtom(std::move(expr), begin, pos_);
}

bool QZSmartsParser::AddAtom(ExprPtr expr, const char* textBegin, const char* textEnd) {
  // The first atom of a pattern or component lists its implicit hydrogen first.
  if (!previous_) expr = QZSmartsFlipLeadingChirality(std::move(expr));
  QZAtomBase* atom = query_->NewAtom(0u);
  if (!atom) return false;
  static_cast<QZQAtomBase*>(atom)->SetExpr(*expr);
  atom->SetStringData(QZGetSmartsExprTag(), std::string(textBegin, textEnd));
  if (previous_) {
    if (!AttachBond(query_->NewBond(previous_, atom, 0), std::move(pendingBond_),
                    pendingBondText_)) {
      return false;
    }
    pendingBondText_.clear();
  }
  if (role_ != 0) atom->SetRxnRole(role_);
  if (group_ != 0) atom->SetUIntData(ComponentGroupTag, group_);
  previous_ = atom;
  return true;
}

bool QZSmartsParser::AttachBond(QZBondBase* bond, ExprPtr expr, const std::string& text) {
  if (!bond) return false;
  auto* queryBond = static_cast<QZQBondBase*>(bond);
  if (!expr) return queryBond->SetExpr(QZDefaultEdgeExpr());
  queryBond->SetExpr(*expr);
  bond->SetStringData(QZGetSmartsExprTag(), text);
  return true;
}

bool QZSmartsParser::ReadRingClosure() {
  if (!previous_) return ReportError();
  uint32_t number = 0;
  if (*pos_ == '%') {
    // Exactly two digits; each is tested before the next is looked at.
    if (!QZSystem::QZIsDigit(pos_[1]) || !QZSystem::QZIsDigit(pos_[2])) return ReportError();
    number = static_cast<uint32_t>((pos_[1] - '0') * 10 + (pos_[2] - '0'));
    pos_ += 3;
  } else {
    number = static_cast<uint32_t>(*pos_ - '0');
    ++pos_;
  }
  auto open = std::find_if(openRings_.begin(), openRings_.end(),
                           [number](const OpenRing& ring) { return ring.number == number; });
  if (open == openRings_.end()) {
    QZBondBase* bond = query_->NewBond(previous_, nullptr, 0);
    if (!AttachBond(bond, std::move(pendingBond_), pendingBondText_)) return false;
    openRings_.push_back({bond, number});
  } else {
    QZBondBase* bond = open->bond;
    // A ring bond from an atom to itself or doubling an existing bond is refused, as in SMILES.
    QZAtomBase* begin = bond->GetBgn();
    if (begin == previous_ || begin->IsConnected(previous_)) {
      --pos_;
      return ReportError();
    }
    openRings_.erase(open);
    bond->SetEnd(previous_);
    if (pendingBond_) {
      // The bond runs from the opening atom to this one, but a mark written here reads from this
      // atom back to the opening one.
      AttachBond(bond, QZSmartsTurnDirectionMarks(std::move(pendingBond_)), pendingBondText_);
    }
  }
  pendingBond_.reset();
  pendingBondText_.clear();
  return true;
}

}  // namespace QZChem
