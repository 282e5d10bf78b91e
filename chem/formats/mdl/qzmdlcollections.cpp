// The V3000 collection block: STEABS, STEREL and STERAC lines become MDL stereo groups.
#include <map>            // for std::map
#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/formats/mdl/qzmdlcolumns.h"      // for QZChem::QZMDLDigitInt
#include "chem/formats/mdl/qzmdlfinish.h"       // for QZChem::QZMDLAtomRecord
#include "chem/formats/mdl/qzmdlindexmap.h"     // for QZChem::QZMDLIndexMap
#include "chem/formats/mdl/qzmdlv3000.h"        // for QZChem::QZReadMDLV3000Collections
#include "chem/formats/mdl/qzmdlv3000lines.h"   // for QZChem::QZReadV3000Line
#include "chem/formats/mdl/qzmdlv3000tokens.h"  // for QZChem::QZNormalizeV3000Tokens
#include "chem/model/qzgroup.h"                 // for QZChem::QZGroupBase, QZGroupType
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzsplit.h"                 // for QZSystem::QZSplitWhitespace

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

// What one collection block has made so far; dropped at its end.
struct BlockGroups {
  // Filled only from lines whose atoms were all accepted, so a rejected line does not block its
  // atoms for later lines.
  std::unordered_set<QZAtomBase*> placed;
  QZGroupBase* abs = nullptr;
  std::map<int, QZGroupBase*> ors;
  std::map<int, QZGroupBase*> ands;
  // Counts every OR group made, also those without a positive number, which the ors map does not
  // hold; ExistingGroup compares numbers with it.
  size_t orsMade = 0;
};

// The atoms of one line, or false when some atom was rejected.
bool CollectAtoms(const std::vector<std::string>& tokens, int count, const QZMDLIndexMap& atoms,
                  const std::vector<QZMDLAtomRecord>& records, const BlockGroups& block,
                  std::vector<QZAtomBase*>& line) {
  bool rejected = false;
  // An atom repeated within one line is skipped without a warning, so a list of 5 5 7 gives two
  // atoms; only a repeat across lines is an overlap.
  std::unordered_set<QZAtomBase*> listed;
  for (int i = 0; i < count; ++i) {
    const int number = QZMDLDigitInt(tokens[4 + static_cast<size_t>(i)]);
    QZAtomBase* atom = nullptr;
    // The lower bound comes before the cast, as a negative number would turn into a large unsigned
    // one. The map leads from the file's atom number to a position in records, whose atom may
    // itself be null.
    if (number >= 1 && atoms.Contains(static_cast<uint32_t>(number))) {
      const uint32_t position = atoms.Find(static_cast<uint32_t>(number));
      if (position < records.size()) atom = records[position].atom;
    }
    if (!atom) {
      QZErrorHandler::Warning("Illegal atom index in stereo collection, %d", number);
      rejected = true;
      // The loop goes on after a bad atom so that each one gets its own warning, though the line
      // is already lost.
      continue;
    }
    if (listed.count(atom)) continue;
    if (block.placed.count(atom)) {
      QZErrorHandler::Warning("Illegal overlapping stereo collection basis");
      rejected = true;
      continue;
    }
    listed.insert(atom);
    line.push_back(atom);
  }
  return !rejected;
}

// Finds the group a line extends, or null when a new one has to be made. ABS lines all share one
// group whatever their number. An OR number matches only when at least that many OR groups exist:
// a second STEREL1 joins the first, while two STEREL5 lines opening a block make two groups.
QZGroupBase* ExistingGroup(const BlockGroups& block, int kind, int number) {
  if (kind == 1) return block.abs;
  const std::map<int, QZGroupBase*>& groups = kind == 2 ? block.ors : block.ands;
  if (number <= 0) return nullptr;
  if (kind == 2 && block.orsMade < static_cast<size_t>(number)) return nullptr;
  const auto found = groups.find(number);
  return found == groups.end() ? nullptr : found->second;
}

}  // namespace

// Reads lines up to the END line and returns true there. Faults confined to one line are skipped
// with continue; a bad type, basis or list layout, or the end of input, returns false. Groups made
// before that stay in the molecule.
bool QZReadMDLV3000Collections(qzmolistream& ims, QZMolBase& mol, const QZMDLIndexMap& atoms,
                               const std::vector<QZMDLAtomRecord>& records) {
  BlockGroups block;
  std::string text;
  std::vector<std::string> tokens;
  for (;;) {
    if (!QZReadV3000Line(ims, text, false)) {
      QZErrorHandler::Warning("The V3000 COLLECTION block of \"%s\" ends without its END line",
                              mol.GetTitle());
      return false;
    }
    if (text == "END COLLECTION") return true;
    QZSystem::QZSplitWhitespace(tokens, text, QZSystem::QZDelimiterRuns::Collapse, 0, nullptr);
    QZNormalizeV3000Tokens(tokens);
    if (tokens.size() < 2) {
      QZErrorHandler::Warning("Invalid collection block format at line: M  V30%s", text.c_str());
      continue;
    }
    // Catches an END line whose spacing differs from the exact text compared above.
    if (tokens[0] == "END" && tokens[1] == "COLLECTION") return true;
    const std::string& first = tokens[0];
    if (first.compare(0, 7, "MDLV30/") != 0) {
      QZErrorHandler::Warning("Skipping unknown collection type, %s", first.c_str());
      continue;
    }
    // The prefix takes 7 characters and the type name 6. A shorter token gives an empty name and
    // ends as an unknown type, so the substr(13) below is reached only with 13 characters or more.
    const std::string kindText = first.size() >= 13 ? first.substr(7, 6) : std::string();
    int kind = 0;
    int number = 0;
    if (kindText == "HILITE") continue;
    if (kindText == "STEABS") {
      kind = 1;
    } else if (kindText == "STEREL" || kindText == "STERAC") {
      kind = kindText == "STEREL" ? 2 : 3;
      // MDLV30/STERAC12 gives 12. Without digits the number is 0, and such a line makes a group of
      // its own that no later line can join.
      number = QZMDLDigitInt(std::string_view(first).substr(13));
    } else {
      QZErrorHandler::Warning("Unknown stereo collection type");
      return false;
    }
    if (tokens[1] != "ATOMS") {
      QZErrorHandler::Warning("Unknown stereo collection basis type: %s: %s", first.c_str(),
                              tokens[1].c_str());
      return false;
    }
    // The positions below rest on this layout: MDLV30/STEABS ATOMS =( 2 1 3 ) has its count at
    // index 3, the atoms at 4 and 5 and the closing bracket at 6.
    if (tokens.size() < 4 || tokens[2] != "=(") {
      QZErrorHandler::Warning("Malformed stereo collection basis list %s", first.c_str());
      return false;
    }
    const int count = QZMDLDigitInt(tokens[3]);
    if (count < 0) {
      QZErrorHandler::Warning("Cannot initialize an empty stereo collection");
      return false;
    }
    if (count == 0) {
      QZErrorHandler::Warning("Cannot initialize an empty stereo collection");
      continue;
    }
    // The subtraction cannot wrap, since at least four tokens were required above.
    if (tokens.size() - 4 < static_cast<size_t>(count)) {
      QZErrorHandler::Warning("Ignoring invalid stereo collection list");
      continue;
    }
    std::vector<QZAtomBase*> line;
    const bool accepted = CollectAtoms(tokens, count, atoms, records, block, line);
    const size_t terminator = 4 + static_cast<size_t>(count);
    // True when the line ends right after its last atom. This ends the block, while another token
    // in the bracket's place only gives a warning and the atoms are still used.
    if (terminator >= tokens.size()) {
      QZErrorHandler::Warning("Unable to find collection terminator: %s", first.c_str());
      return false;
    }
    if (tokens[terminator] != ")") {
      QZErrorHandler::Warning("Malformed stereo collection basis list: %s", first.c_str());
    }
    // One rejected atom drops the whole line; no group is made from the rest.
    if (!accepted) {
      QZErrorHandler::Warning("Cannot initialize stereo collection");
      continue;
    }
    // The atoms count as placed before the group exists, so they stay taken even when NewGroup
    // gives null.
    for (QZAtomBase* atom : line) block.placed.insert(atom);
    if (QZGroupBase* group = ExistingGroup(block, kind, number)) {
      for (QZAtomBase* atom : line) group->AddAtom(atom);
      continue;
    }
    // Indexed by kind, which is 1, 2 or 3 here; slot 0 only fills the gap.
    static constexpr uint32_t kTypes[] = {0, QZGroupType::Abs, QZGroupType::Or, QZGroupType::And};
    QZGroupBase* group = mol.NewGroup(kTypes[kind], line);
    if (!group) {
      QZErrorHandler::Warning("Cannot initialize stereo collection");
      continue;
    }
    if (kind == 1) block.abs = group;
    if (kind == 2) {
      ++block.orsMade;
      if (number > 0) block.ors[number] = group;
    }
    if (kind == 3 && number > 0) block.ands[number] = group;
  }
}

}  // namespace QZChem
