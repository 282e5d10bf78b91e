// The text after a SMILES: the title, and the enhanced-stereo extension between vertical bars
// ("|&1:1,3,o2:5|") that defines and, or and absolute stereo groups by written atom position.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint64_t
#include <cstring>  // for strspn, strnlen, strlen
#include <string>   // for std::string
#include <utility>  // for std::move, std::pair
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzatombondset.h"        // for QZChem::QZAtomBondSet
#include "chem/model/qzgroup.h"              // for QZChem::QZGroupBase, QZChem::QZGroupType
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"            // for QZChem::QZStereo
#include "chem/model/qzsddata.h"             // for QZChem::QZMDLParityTag
#include "chem/smiles/qzsmilesparser.h"      // for QZChem::QZSmilesParser
#include "foundation/qzcharclass.h"          // for QZSystem::QZIsBlankOrTab, QZIsDigit, ...
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIsBlankOrTab;
using QZSystem::QZIsDigit;
using QZSystem::QZIsWhiteSpace;
using QZSystem::QZIterHandle;

namespace {

// Characters of the extension forms in use; only the stereo-group subset is read, and text made
// of the others stays in the title with a warning.
constexpr const char* ExtensionAlphabet = ",ao&:0123456789;.-+$()_Rr";
constexpr const char* StereoGroupAlphabet = ",ao&:0123456789r";
// Atom positions past this are beyond any molecule; longer digit runs saturate here.
constexpr uint64_t PositionCeiling = 4000000000ULL;

// True when the run of length run after the opening bar is followed by the closing bar and then
// by the end of the text or a blank.
bool ClosesAfter(const char* bar, size_t run) {
  return bar[1 + run] == '|' && (bar[2 + run] == '\0' || QZIsBlankOrTab(bar[2 + run]));
}

const char* TrimmedEnd(const char* begin) {
  const char* end = begin + strlen(begin);
  while (end > begin && QZIsWhiteSpace(end[-1])) --end;
  return end;
}

struct StereoGroupLabel {
  std::string label;  // "a", "o" plus number, "&" plus number
  QZGroupBase* group;
};

// One group of the extension being read, and where its atoms go.
class StereoGroupReader {
 public:
  StereoGroupReader(QZMolBase& mol, uint32_t baseAtomIdx,
                    const std::vector<std::pair<QZAtomBase*, uint32_t>>& stereoHydrogens)
      : mol_(mol), baseAtomIdx_(baseAtomIdx), stereoHydrogens_(stereoHydrogens) {
    const uint32_t maxIdx = mol.GetMaxAtomIdx();
    atoms_.assign(maxIdx > baseAtomIdx ? maxIdx - baseAtomIdx : 0, nullptr);
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      const uint32_t idx = atom->GetIdx();
      if (idx >= baseAtomIdx && idx < maxIdx) atoms_[idx - baseAtomIdx] = *atom;
    }
  }

  void Start(uint32_t type, std::string label) {
    type_ = type;
    label_ = std::move(label);
    positions_.clear();
  }
  void AddDigit(char digit) {
    position_ = position_ * 10 + static_cast<uint64_t>(digit - '0');
    if (position_ > PositionCeiling) position_ = PositionCeiling;
    inPosition_ = true;
  }
  void EndPosition() {
    if (inPosition_) positions_.push_back(position_);
    position_ = 0;
    inPosition_ = false;
  }
  // False for a group without any atom of this parse.
  bool Complete() {
    EndPosition();
    const uint32_t type = type_;
    type_ = QZGroupType::None;
    // Positions written before the first group letter belong to no group.
    if (type == QZGroupType::None) return true;
    QZAtomBondSet members;
    for (uint64_t position : positions_) {
      if (QZAtomBase* atom = AtomAt(position)) members.AddAtom(atom);
    }
    if (members.NumAtoms() == 0) return false;
    for (StereoGroupLabel& known : labels_) {
      if (known.label != label_) continue;
      for (QZAtomBase* atom : members.Atoms()) known.group->AddAtom(atom);
      return true;
    }
    QZGroupBase* group = mol_.NewGroup(type, members);
    if (!group) return false;
    labels_.push_back({label_, group});
    return true;
  }

 private:
  // Positions count the written atoms: the stereo hydrogens made for earlier atoms are skipped.
  QZAtomBase* AtomAt(uint64_t position) const {
    uint64_t offset = position;
    for (const auto& record : stereoHydrogens_) {
      if (record.first->GetIdx() - baseAtomIdx_ >= offset) break;
      offset += record.second;
    }
    return offset < atoms_.size() ? atoms_[offset] : nullptr;
  }

  QZMolBase& mol_;
  uint32_t baseAtomIdx_;
  const std::vector<std::pair<QZAtomBase*, uint32_t>>& stereoHydrogens_;
  std::vector<QZAtomBase*> atoms_;  // by index minus the base index
  std::vector<StereoGroupLabel> labels_;
  uint32_t type_ = QZGroupType::None;
  std::string label_;
  std::vector<uint64_t> positions_;
  uint64_t position_ = 0;
  bool inPosition_ = false;
};

}  // namespace

void QZSmilesParser::SetTitle(const char* start) {
  if (!start) return;
  while (QZIsWhiteSpace(*start)) ++start;
  const char* end = TrimmedEnd(start);
  if (end > start) mol_->SetTitle(std::string(start, end));
}

bool QZSmilesParser::ReadExtensionOrTitle() {
  titleStart_ = pos_;
  if (!options_->cxExtension) return true;
  const char* bar = pos_;
  while (QZIsBlankOrTab(*bar)) ++bar;
  titleStart_ = bar;
  if (*bar != '|') return true;
  bool read = false;
  if (strnlen(bar, 3) < 3) {
    read = bar[1] == '|';
  } else {
    const size_t run = strspn(bar + 1, ExtensionAlphabet);
    if (run == 0) return true;
    read = ClosesAfter(bar, run) && ClosesAfter(bar, strspn(bar + 1, StereoGroupAlphabet));
    if (!read) {
      unsupportedExtension_ = true;
      return true;
    }
  }
  if (!read) return true;
  pos_ = bar + 1;
  if (!ReadExtension()) return false;
  titleStart_ = pos_;
  if (!mol_->HasData(QZMDLParityTag())) mol_->SetBoolData(QZMDLParityTag(), true);
  return true;
}

bool QZSmilesParser::ReadExtension() {
  StereoGroupReader groups(*mol_, baseAtomIdx_, stereoHydrogens_);
  for (;;) {
    if (*pos_ == '\0') return false;
    const char c = *pos_++;
    if (QZIsDigit(c)) {
      groups.AddDigit(c);
      continue;
    }
    switch (c) {
      case ',':
        groups.EndPosition();
        break;
      case ':':
        break;
      case '|':
        return groups.Complete();
      case 'r':
        if (!groups.Complete()) return false;
        mol_->SetBoolData(QZMDLParityTag(), false);
        break;
      case 'a':
      case 'o':
      case '&': {
        if (!groups.Complete()) return false;
        std::string label(1, c);
        if (c == 'a') {
          if (*pos_ != ':') return false;
        } else {
          if (!QZIsDigit(*pos_)) return false;
          while (QZIsDigit(*pos_)) label += *pos_++;
        }
        groups.Start(c == 'a'   ? QZGroupType::Abs
                     : c == 'o' ? QZGroupType::Or
                                : QZGroupType::And,
                     std::move(label));
        break;
      }
      default:
        return false;
    }
  }
}

void QZSmilesParser::CheckStereoGroups(bool scanned) {
  if (!options_->cxExtension || mol_->NumGroups() == 0) return;
  std::vector<QZGroupBase*> failing;
  uint32_t seen = 0;
  for (QZIterHandle<QZGroupBase> group(mol_->GetGroups()); group; ++group) {
    if (seen++ < baseGroupCount_) continue;
    const uint32_t type = group->GetGroupType();
    if (type < QZGroupType::Abs || type > QZGroupType::And) continue;
    for (QZIterHandle<QZAtomBase> atom(group->GetAtoms()); atom; ++atom) {
      if (!atom->HasStereoSpecified(QZStereo::Tetrahedral)) {
        failing.push_back(*group);
        break;
      }
    }
  }
  if (failing.empty()) return;
  for (QZGroupBase* group : failing) mol_->DeleteGroup(group);
  QZErrorHandler::Warning("Problem parsing SMILES:");
  QZErrorHandler::Warning("Probable enhanced stereogroup definition issue.");
  if (strnlen(text_, EchoLimit) < EchoLimit) QZErrorHandler::Warning("%s", text_);
  // The extension text is kept in the title instead.
  if (scanned && smilesEnd_) {
    const char* start = smilesEnd_ + 1;
    mol_->SetTitle(std::string(start, TrimmedEnd(start)));
  }
}

}  // namespace QZChem
