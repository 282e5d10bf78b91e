/*
 * Describes kinds of interaction hints and checks whether two fragments fit a kind. Each family
 * has one constant rule table, and the shared base class takes from it both the hint's name, from
 * which the tag is made, and the limits that IsValid applies. The derived classes add little more
 * than their table and a way to copy themselves. The type lists at the end group hints by slot
 * number and are built at load time, so the tables must be defined above them: constants in one
 * source file are initialised in order of definition.
 */
#include "bio/qzinteractionhints.h"

#include <algorithm>         // for std::find
#include <initializer_list>  // for std::initializer_list
#include <map>               // for std::map
#include <mutex>             // for std::once_flag, std::call_once

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qztags.h"          // for QZSystem::QZGetTagFromStdString

namespace QZBio {

// One family's rules. Hints refer to their table instead of copying it, so a table must outlive
// every hint made from it.
struct QZInteractionHintRules {
  const char* prefix;
  std::map<uint32_t, const char*> kindTexts;
  const char* unknownText;
  size_t atoms;      // atoms each fragment needs
  bool exactAtoms;   // exactly that many, else at least
  // Kinds whose two fragments must have the same owner. A kind that is not listed needs two
  // different owners.
  std::vector<uint32_t> sameOwnerKinds;
};

namespace {

// Key for residue-to-residue hints, the same in all six tables and far from the small kind
// numbers. No table lists it under sameOwnerKinds, so its fragments need different owners.
constexpr uint32_t ResidueToResidue = 9999;

const QZInteractionHintRules kCationPi = {
    "bio:active-site:cationpi:",
    {{1, "ligandpi"}, {2, "proteinpi"}, {3, "ligand-intra-molecular"},
     {4, "protein-intra-molecular"}, {ResidueToResidue, "res2res"}},
    "unknown", 1, false, {3, 4}};

const QZInteractionHintRules kChelator = {
    "bio:active-site:chelator:",
    {{1, "ligand-chelates"}, {2, "protein-chelates"}, {3, "ligand-intra-molecular"},
     {4, "protein-intra-molecular"}, {ResidueToResidue, "res2res"}},
    "unknown", 1, true, {3, 4}};

// The same-owner list holds the unpaired kinds 6 to 9 as well as the intramolecular ones. An
// unpaired hint therefore still needs two fragments, both from one owner.
const QZInteractionHintRules kHBond = {
    "bio:active-site:hbond:",
    {{1, "protein2ligand"}, {2, "ligand2protein"}, {3, "ligand-intra-molecular"},
     {4, "protein-intra-molecular"}, {5, "clash"}, {6, "unpaired-ligand-donor"},
     {7, "unpaired-ligand-acceptor"}, {8, "unpaired-protein-donor"},
     {9, "unpaired-protein-acceptor"}, {10, "clash-acc-acc"}, {11, "clash-don-don"},
     {12, "non-ideal-protein2ligand"}, {13, "non-ideal-ligand2protein"},
     {14, "non-ideal-ligand-intra-molecular"}, {15, "non-ideal-protein-intra-molecular"},
     {ResidueToResidue, "res2res"}},
    "unknown", 1, true, {3, 4, 6, 7, 8, 9, 14, 15}};

// The fallback text starts with a dash, so an unlisted kind such as 7 is named
// "bio:active-site:halogen:-unknown". These texts are part of the name and so decide the tag.
const QZInteractionHintRules kHalogenBond = {
    "bio:active-site:halogen:",
    {{1, "ligand-electrophile"}, {2, "ligand-nucleophile"}, {3, "protein-electrophile"},
     {4, "protein-nucleophile"}, {5, "ligand-intra-molecular"}, {6, "protein-intra-molecular"},
     {ResidueToResidue, "res2res"}},
    "-unknown", 1, true, {5, 6}};

// Kinds 8 and 9 have no entry, so the numbering has a gap and both would get the fallback text.
const QZInteractionHintRules kSaltBridge = {
    "bio:active-site:salt-bridge:",
    {{1, "ligand-protein+"}, {2, "ligand+protein-"}, {3, "clash"}, {4, "unpaired-ligand"},
     {5, "unpaired-protein"}, {6, "ligand-intra-molecular"}, {7, "protein-intra-molecular"},
     {10, "unpaired-ligand+"}, {11, "unpaired-ligand-"}, {12, "unpaired-protein+"},
     {13, "unpaired-protein-"}, {ResidueToResidue, "res2res"}},
    "unknown", 1, false, {6, 7, 10, 11, 12, 13}};

// Five atoms is a minimum here: fragments of five or six atoms pass, one of four does not.
const QZInteractionHintRules kStacking = {
    "bio:active-site:stacking:",
    {{1, "pi"}, {2, "t"}, {3, "ligand-intra-molecular-pi"}, {4, "ligand-intra-molecular-t"},
     {5, "protein-intra-molecular-pi"}, {6, "protein-intra-molecular-t"},
     {ResidueToResidue, "res2res"}},
    "unknown", 5, false, {3, 4, 5, 6}};

// An unlisted kind is not an error. All such kinds of a family share the fallback text, and with
// it one name.
std::string KindText(const QZInteractionHintRules& rules, uint32_t kind) {
  const auto found = rules.kindTexts.find(kind);
  return found == rules.kindTexts.end() ? rules.unknownText : found->second;
}

// Each deprecation is announced once per process, also when the first constructions race.
void WarnOnce(std::once_flag& flag, const char* text) {
  // The text goes through "%s", so a percent sign in it would not be taken as a format.
  std::call_once(flag, [text] { QZSystem::QZErrorHandler::Warning("%s", text); });
}

// Appends one new hint per kind and keeps the given order. The hint is built from the kind alone,
// so hydrogen bonds, which also vary by charge, use their own loop.
template <class Hint>
void Fill(InteractionTypeBase::HintList& list, std::initializer_list<uint32_t> kinds) {
  for (uint32_t kind : kinds) list.emplace_back(new Hint(kind));
}

}  // namespace

// The name is prefix, kind text and suffix joined: hydrogen-bond kind 1 with "-charged" gives
// "bio:active-site:hbond:protein2ligand-charged". The tag is made from name_, so name_ must be
// declared before tag_ in the class, whatever the order written here.
QZInteractionHintTypeBase::QZInteractionHintTypeBase(const QZInteractionHintRules& rules,
                                                     uint32_t kind, const char* suffix)
    : rules_(rules),
      kind_(kind),
      name_(std::string(rules.prefix) + KindText(rules, kind) + suffix),
      tag_(QZSystem::QZGetTagFromStdString(name_)) {}

// Checks both fragments for presence and atom count first, then compares their owners. Swapping
// the two arguments does not change the result.
bool QZInteractionHintTypeBase::IsValid(const QZInteractionFragment* first,
                                        const QZInteractionFragment* second) const {
  for (const QZInteractionFragment* fragment : {first, second}) {
    if (!fragment) return false;
    const size_t atoms = fragment->GetAtoms().size();
    if (rules_.exactAtoms ? atoms != rules_.atoms : atoms < rules_.atoms) return false;
  }
  // Without this test two missing owners would compare equal and pass as an intramolecular pair.
  if (!first->GetOwner() || !second->GetOwner()) return false;
  const auto& same = rules_.sameOwnerKinds;
  const bool intramolecular = std::find(same.begin(), same.end(), kind_) != same.end();
  // The two truths must agree. Salt-bridge kind 6 is listed, so it needs one shared owner; kind 1
  // is not, so it needs two different ones. An unlisted or unknown kind is judged like kind 1.
  return intramolecular == (first->GetOwner() == second->GetOwner());
}

QZCationPiInteractionHint::QZCationPiInteractionHint(uint32_t kind)
    : QZInteractionHintTypeBase(kCationPi, kind) {}
QZCationPiInteractionHint* QZCationPiInteractionHint::CreateCopy() const {
  return new QZCationPiInteractionHint(GetKind());
}

QZChelatorInteractionHint::QZChelatorInteractionHint(uint32_t kind)
    : QZInteractionHintTypeBase(kChelator, kind) {}
QZChelatorInteractionHint* QZChelatorInteractionHint::CreateCopy() const {
  return new QZChelatorInteractionHint(GetKind());
}

QZHalogenBondInteractionHint::QZHalogenBondInteractionHint(uint32_t kind)
    : QZInteractionHintTypeBase(kHalogenBond, kind) {}
QZHalogenBondInteractionHint* QZHalogenBondInteractionHint::CreateCopy() const {
  return new QZHalogenBondInteractionHint(GetKind());
}

// The charge changes the name through the suffix, while the kind stays the same, so IsValid treats
// charged and uncharged hints alike.
QZHBondInteractionHint::QZHBondInteractionHint(uint32_t kind, bool charged)
    : QZInteractionHintTypeBase(kHBond, kind, charged ? "-charged" : ""), charged_(charged) {
  // Shared by all constructions, so copying a kind 5 hint, which runs this constructor again, does
  // not repeat the warning.
  static std::once_flag clash;
  if (kind == 5) {
    WarnOnce(clash,
             "'Clash' has been deprecated in 'QZHBondInteractionHintType' use "
             "'ClashAcceptorAcceptor' or 'ClashDonorDonor' instead!");
  }
}
// The charge must be passed on, or the copy would get the name without "-charged".
QZHBondInteractionHint* QZHBondInteractionHint::CreateCopy() const {
  return new QZHBondInteractionHint(GetKind(), charged_);
}

QZSaltBridgeInteractionHint::QZSaltBridgeInteractionHint(uint32_t kind)
    : QZInteractionHintTypeBase(kSaltBridge, kind) {
  // Each kind has its own flag, so a warning about one does not silence the warning about the
  // other.
  static std::once_flag unpairedLigand;
  static std::once_flag unpairedProtein;
  if (kind == 4) {
    WarnOnce(unpairedLigand,
             "'UnpairedLigand' has been deprecated in 'QZSaltBridgeInteractionHintType' use "
             "'UnpairedLigandPositive' or 'UnpairedLigandNegative' instead!");
  } else if (kind == 5) {
    WarnOnce(unpairedProtein,
             "'UnpairedProtein' has been deprecated in 'QZSaltBridgeInteractionHintType' use "
             "'UnpairedProteinPositive' or 'UnpairedProteinNegative' instead!");
  }
}
QZSaltBridgeInteractionHint* QZSaltBridgeInteractionHint::CreateCopy() const {
  return new QZSaltBridgeInteractionHint(GetKind());
}

QZStackingInteractionHint::QZStackingInteractionHint(uint32_t kind)
    : QZInteractionHintTypeBase(kStacking, kind) {}
QZStackingInteractionHint* QZStackingInteractionHint::CreateCopy() const {
  return new QZStackingInteractionHint(GetKind());
}

CationPiInteractionTypes::CationPiInteractionTypes() {
  // The slots are filled by index, so the list must have its size before the first Fill. Slot 0
  // combines slots 2, between molecules, and 3, within one.
  lists_.resize(6);
  Fill<QZCationPiInteractionHint>(lists_[0], {1, 2, 3, 4});
  Fill<QZCationPiInteractionHint>(lists_[2], {1, 2});
  Fill<QZCationPiInteractionHint>(lists_[3], {3, 4});
}

ChelatorInteractionTypes::ChelatorInteractionTypes() {
  lists_.resize(6);
  Fill<QZChelatorInteractionHint>(lists_[0], {1, 2, 3, 4});
  // Residue-to-residue hints stand alone in slot 1 and are not part of slot 0.
  Fill<QZChelatorInteractionHint>(lists_[1], {ResidueToResidue});
  Fill<QZChelatorInteractionHint>(lists_[2], {1, 2});
  Fill<QZChelatorInteractionHint>(lists_[3], {3, 4});
}

HalogenBondInteractionTypes::HalogenBondInteractionTypes() {
  lists_.resize(6);
  Fill<QZHalogenBondInteractionHint>(lists_[0], {1, 2, 3, 4, 5, 6});
  Fill<QZHalogenBondInteractionHint>(lists_[1], {ResidueToResidue});
  Fill<QZHalogenBondInteractionHint>(lists_[2], {1, 2, 3, 4});
  Fill<QZHalogenBondInteractionHint>(lists_[3], {5, 6});
}

// A row's position in the table is its slot number, so a row inserted in the middle would shift
// every later slot. Kind 5 is in no row, which keeps its deprecation warning from appearing at
// load time.
HBondInteractionTypes::HBondInteractionTypes() {
  const std::vector<std::vector<uint32_t>> kinds = {
      {1, 2, 10, 11, 12, 13, 3, 4, 14, 15, 6, 7, 8, 9},
      {ResidueToResidue},
      {1, 2, 10, 11, 12, 13},
      {3, 4, 14, 15, 6, 7, 8, 9},
      {6, 7},
      {8, 9},
      {1, 2},
      {1, 2, 12, 13},
      {3, 4},
      {3, 4, 14, 15},
      {10, 11},
      {1, 12},
      {2, 13},
      {12},
      {13},
      {13, 12, 14, 15}};
  lists_.resize(kinds.size());
  for (size_t i = 0; i < kinds.size(); ++i) {
    // Each kind yields two neighbouring hints, uncharged first: the row {6, 7} becomes 6, 6
    // charged, 7, 7 charged.
    for (uint32_t kind : kinds[i]) {
      lists_[i].emplace_back(new QZHBondInteractionHint(kind, false));
      lists_[i].emplace_back(new QZHBondInteractionHint(kind, true));
    }
  }
}

SaltBridgeInteractionTypes::SaltBridgeInteractionTypes() {
  lists_.resize(6);
  // Slot 0 holds the kinds of slots 2 to 5 plus the clash, kind 3, which has no other slot. The
  // deprecated kinds 4 and 5 are left out, so loading does not warn.
  Fill<QZSaltBridgeInteractionHint>(lists_[0], {1, 2, 3, 6, 7, 10, 11, 12, 13});
  Fill<QZSaltBridgeInteractionHint>(lists_[1], {ResidueToResidue});
  Fill<QZSaltBridgeInteractionHint>(lists_[2], {1, 2});
  Fill<QZSaltBridgeInteractionHint>(lists_[3], {6, 7});
  Fill<QZSaltBridgeInteractionHint>(lists_[4], {10, 11});
  Fill<QZSaltBridgeInteractionHint>(lists_[5], {12, 13});
}

StackingInteractionTypes::StackingInteractionTypes() {
  lists_.resize(6);
  // Kind 2 comes before kind 1 here and in slot 2, and Fill keeps that order.
  Fill<QZStackingInteractionHint>(lists_[0], {2, 1, 3, 4, 5, 6});
  Fill<QZStackingInteractionHint>(lists_[2], {2, 1});
  Fill<QZStackingInteractionHint>(lists_[3], {3, 4, 5, 6});
}

namespace {

// Built while the library loads, in this order, so that every hint name is a registered tag.
[[maybe_unused]] const CationPiInteractionTypes kCationPiTypes;
[[maybe_unused]] const ChelatorInteractionTypes kChelatorTypes;
[[maybe_unused]] const HalogenBondInteractionTypes kHalogenBondTypes;
[[maybe_unused]] const HBondInteractionTypes kHBondTypes;
[[maybe_unused]] const SaltBridgeInteractionTypes kSaltBridgeTypes;
[[maybe_unused]] const StackingInteractionTypes kStackingTypes;

}  // namespace

}  // namespace QZBio
