/*
 * Reads a V3000 table from the stream into a molecule: the CTAB and COUNTS lines, the atom block,
 * the bond block, the finishing step and then the blocks up to "M  END". The atom block fills one
 * record per atom line and maps the file's atom numbers to record positions. The bond block needs
 * both to find its endpoints, so it must run second. Both blocks also set facts about the table,
 * and the bond block keeps a mask byte per bond index. The finishing step takes these together,
 * before the collections are read. A fault of the table warns and returns false up through the
 * callers.
 */
#include "chem/formats/mdl/qzmdlv3000.h"

#include <algorithm>  // for std::min
#include <new>        // for std::bad_alloc
#include <string>     // for std::string

#include "chem/formats/mdl/qzmdlfinish.h"       // for QZChem::QZMDLFinishConnectionTable
#include "chem/formats/mdl/qzmdlflavors.h"      // for QZChem::QZIFlavor::MDL
#include "chem/formats/mdl/qzmdlindexmap.h"     // for QZChem::QZMDLIndexMap
#include "chem/formats/mdl/qzmdlparity.h"       // for QZChem::QZMDLBondMark, QZMDLAtomParityTag
#include "chem/formats/mdl/qzmdlv2000.h"        // for QZChem::QZParseRGroupLabel
#include "chem/formats/mdl/qzmdlv3000lines.h"   // for QZChem::QZReadV3000Line
#include "chem/formats/mdl/qzmdlv3000tokens.h"  // for QZChem::QZSplitV3000Properties
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"         // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzelements.h"              // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZBondOrder
#include "chem/model/qzrepeatedbonds.h"         // for QZChem::QZAddFileBond
#include "chem/model/qzsddata.h"                // for QZChem::QZMDLParityTag
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzparse.h"                 // for QZSystem::QZParseInt, QZParseUnsigned
#include "foundation/qzsplit.h"                 // for QZSystem::QZSplit
#include "foundation/qzstringutil.h"            // for QZSystem::QZStartsWith, QZTrim, ...
#include "foundation/qztags.h"                  // for QZSystem::QZTagRegistry

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZEqualsNoCase;
using QZSystem::QZStartsWith;
using QZSystem::QZTrim;

namespace {

// Reserving for a count read from the file is capped: the lines must be there to fill it.
constexpr uint32_t kReserveLimit = 1u << 16;

// Gives one physical line without joining continuations, so it serves the lines around the atom
// and bond blocks. Lines inside those blocks may be continued and go through QZReadV3000Line.
bool ReadBufferLine(qzmolistream& ims, char (&line)[QZMDLLineBufferSize]) {
  return ims.GetStream().GetLineBuffer(line, QZMDLLineBufferSize);
}

bool ParseInt(const std::string& text, int& value) { return QZSystem::QZParseInt(text, value); }

// A leading sign is refused before the parser sees it, so "+3" and "-3" both fail, as does an
// empty text.
bool ParseUnsigned(const std::string& text, unsigned& value) {
  return !text.empty() && text[0] != '+' && text[0] != '-' && QZSystem::QZParseUnsigned(text, value);
}

// The five unsigned numbers after "M  V30 COUNTS".
bool ParseCounts(const char* line, unsigned (&counts)[5]) {
  std::vector<std::string> tokens;
  // "M  V30 COUNTS" has 13 characters, so the numbers start after it. The caller must have tested
  // that prefix first, because substr throws on a shorter text.
  QZSystem::QZSplitWhitespace(tokens, std::string(line).substr(13),
                              QZSystem::QZDelimiterRuns::Collapse, 0, nullptr);
  // Further tokens after the fifth are ignored.
  if (tokens.size() < 5) return false;
  for (int i = 0; i < 5; ++i) {
    if (!ParseUnsigned(tokens[i], counts[i])) return false;
  }
  return true;
}

// 'RGROUPS=(n r ...)': the first label, kept when the list parses.
void ReadRGroups(const std::string& value, const std::string& line, QZAtomBase& atom,
                 QZMDLAtomRecord& record) {
  std::vector<std::string> pieces;
  // The pieces are taken as the count and then the labels: "(1 5)" gives count 1 and label 5. The
  // count must be a number other than 0 but is not otherwise used.
  QZSystem::QZSplit(pieces, value, " ()", QZSystem::QZDelimiterRuns::Collapse);
  unsigned count = 0;
  unsigned label = 0;
  if (pieces.size() < 2 || !ParseUnsigned(pieces[0], count) || !ParseUnsigned(pieces[1], label) ||
      count == 0 || label == 0) {
    QZErrorHandler::Warning("Problem parsing Rgroup labels at line: %s", line.c_str());
    return;
  }
  // The label overrides what the type and mapping fields gave: the atom becomes element 0 and the
  // label replaces its map index.
  atom.SetAtomicNum(0);
  atom.SetMapIdx(label);
  record.rgroup = label;
  if (pieces.size() > 2) {
    QZErrorHandler::Warning("Ignored unsupported multiple Rgroup labels at line: %s", line.c_str());
  }
}

// Applies the key=value items of one atom line. It relies on SetElement having set the atomic
// number, and it returns nothing: a malformed item costs the items after it, but the atom and the
// properties already applied stay.
void ReadAtomProperties(const std::vector<std::string>& items, const std::string& line,
                        QZMDLAtomRecord& record, QZMDLTableFacts& facts) {
  QZAtomBase& atom = *record.atom;
  for (const std::string& item : items) {
    std::vector<std::string> parts;
    QZSystem::QZSplit(parts, item, "=", QZSystem::QZDelimiterRuns::KeepEmpty);
    if (parts.size() != 2) {
      QZErrorHandler::Warning("Problem parsing atom properties at line: %s", line.c_str());
      return;
    }
    const std::string& key = parts[0];
    const std::string& value = parts[1];
    int number = 0;
    unsigned unsignedNumber = 0;
    if (key == "CHG") {
      // A charge outside -15 to 15, or one that does not parse, leaves the atom's charge as it
      // was, with no warning.
      if (ParseInt(value, number) && number >= -15 && number <= 15) atom.SetFormalCharge(number);
    } else if (key == "CFG") {
      if (ParseUnsigned(value, unsignedNumber) && unsignedNumber <= 3) {
        // Values 0 to 3 are stored on the atom, but 1 and 2 alone tell the finishing step that the
        // table states a parity.
        atom.SetUIntData(QZMDLAtomParityTag(), unsignedNumber);
        if (unsignedNumber == 1 || unsignedNumber == 2) facts.parity = true;
      }
    } else if (key == "MASS" && atom.GetAtomicNum() != QZAtomicNum::Dummy) {
      // An accepted mass replaces the isotope that SetElement set for "D" or "T". For a dummy atom
      // the key does not get here but ends in the warning for unrecognized properties.
      if (ParseInt(value, number) && number >= 1 && number <= 273) {
        atom.SetIsotope(static_cast<uint32_t>(number));
      }
    } else if (key == "VAL") {
      if (ParseInt(value, number)) {
        // VAL=-1 is recorded as QZMDLZeroValence and 1 to 14 as themselves. VAL=0 and other
        // numbers leave the record unchanged.
        if (number == -1) record.valence = QZMDLZeroValence;
        if (number >= 1 && number <= 14) record.valence = static_cast<uint8_t>(number);
      }
    } else if (key == "RAD") {
      if (ParseUnsigned(value, unsignedNumber) && unsignedNumber >= 1 && unsignedNumber <= 3) {
        record.radical = static_cast<uint8_t>(unsignedNumber);
      }
    } else if (key == "RGROUPS" && !value.empty() && value[0] == '(') {
      // A value that does not open with "(" goes to the next branch instead and is dropped without
      // a warning.
      ReadRGroups(value, line, atom, record);
    } else if (key == "RGROUPS" || key == "ATTCHPT" || key == "ATTCHORD" || key == "INVRET" ||
               key == "EXACHG" || key == "CLASS" || key == "SEQID") {
      // Not kept by the molecule model.
    } else {
      QZErrorHandler::Warning("Unrecognized atom property in line: %s", line.c_str());
    }
  }
}

// Matches "[C,N]" and, in either letter case, "NOT[C,N]". A bare "[" or "NOT[" is too short to
// count as a list.
bool IsAtomList(const std::string& type) {
  if (type.size() >= 2 && type[0] == '[') return true;
  if (type.size() <= 4) return false;
  return QZEqualsNoCase(std::string_view(type).substr(0, 4), "NOT[");
}

// Turns the type text into an atomic number and, where the symbol table has no element for it,
// into a map index or a name. It runs before the mapping field and the properties are applied, so
// either may replace the map index set here.
void SetElement(const QZV3000AtomLine& parsed, const std::string& line, QZAtomBase& atom) {
  const std::string& type = parsed.type;
  uint32_t z = QZGetAtomicNumFromSymbol(type.c_str());
  // Brings a result outside the element table down to 0, so the number stored below is below
  // QZNumElements.
  if (z >= QZNumElements) z = 0;
  if (z == QZAtomicNum::Hydrogen && type == "D") atom.SetIsotope(2);
  if (z == QZAtomicNum::Hydrogen && type == "T") atom.SetIsotope(3);
  // "R#", "*" and "X" stay plain dummy atoms without a label or name.
  if (z == QZAtomicNum::Dummy && type != "R#" && type != "*" && type != "X") {
    uint32_t label = 0;
    if (QZParseRGroupLabel(type, label)) {
      atom.SetMapIdx(label);
    } else if (type.empty()) {
      QZErrorHandler::Warning("Unrecognized atom symbol in line: %s", line.c_str());
    } else if (IsAtomList(type)) {
      // The elements of the list are not kept; the atom is just named "L".
      atom.SetName("L");
    } else {
      // A name is cut to its first 7 characters, then trimmed: "Polymer1" becomes "Polymer".
      atom.SetName(QZTrim(type.substr(0, 7)));
    }
  }
  atom.SetAtomicNum(z);
}

// Applies the key=value items of one bond line. The caller must have set the bond's order and
// grown the mask to its index, as both are used here. A malformed item ends the reading of the
// line's properties but keeps the bond.
void ReadBondProperties(const std::vector<std::string>& items, const std::string& line,
                        QZBondBase& bond, std::vector<uint8_t>& mask, QZMDLTableFacts& facts,
                        const QZMolBase& mol) {
  // Counted from the bond's index in the molecule, so it can differ from the number the file gives
  // the bond.
  const uint32_t number = bond.GetIdx() + 1;
  for (const std::string& item : items) {
    std::vector<std::string> parts;
    QZSystem::QZSplit(parts, item, "=", QZSystem::QZDelimiterRuns::Collapse);
    if (parts.size() != 2) {
      QZErrorHandler::Warning("Problem parsing bond properties at line: %s", line.c_str());
      return;
    }
    const std::string& key = parts[0];
    unsigned value = 0;
    if (key == "CFG") {
      // CFG=0 and values above 3 are passed over silently, and reading goes on with the next item.
      if (!ParseUnsigned(parts[1], value) || value < 1 || value > 3) continue;
      const uint32_t order = bond.GetOrder();
      if (order == 3) {
        QZErrorHandler::Warning("Invalid bond stereomark ignored on bond number %u of %s", number,
                                mol.GetTitle());
      } else if (order == 1) {
        // CFG=1 is a wedge, 2 wavy and 3 a hash. A wavy bond does not set wedgeOrHash, so a table
        // with wavy marks alone does not report a wedge or hash to the finishing step.
        if (value == 2) {
          QZSetMDLBondMark(bond, QZMDLBondMark::Wavy);
        } else {
          QZSetMDLBondMark(bond, value == 1 ? QZMDLBondMark::Wedge : QZMDLBondMark::Hash);
          facts.wedgeOrHash = true;
        }
      } else if (order == 2) {
        if (value == 2) {
          QZSetMDLBondMark(bond, QZMDLBondMark::DoubleEither);
          // The bond block set this byte to 1 for the double bond. Clearing it withdraws the
          // request to take the configuration from the coordinates, since the file says either one
          // is meant.
          mask[bond.GetIdx()] = 0;
        } else {
          QZErrorHandler::Warning("Invalid double bond stereomark ignored on bond number %u of %s",
                                  number, mol.GetTitle());
        }
      }
    } else if (key == "RXCTR" || key == "ENDPTS" || key == "ATTACH") {
      QZErrorHandler::Warning("The %s bond property is ignored in line %s", item.c_str(),
                              line.c_str());
    } else {
      QZErrorHandler::Warning("Unrecognized bond property in line: %s", line.c_str());
    }
  }
}

// Reads logical lines until one that ends the block; false at the end of input.
bool SkipBlock(qzmolistream& ims, const char* end, bool exact) {
  std::string line;
  for (;;) {
    if (!QZReadV3000Line(ims, line, false)) {
      // QZReadV3000Line also returns false for a line without the V3000 prefix. Such lines are
      // skipped; the block counts as cut off when the stream is at its end and nothing was read.
      if (ims.GetStream().AtEnd() && line.empty()) return false;
      continue;
    }
    // The prefix was stripped by the reader, so end is given without it, as in "END SGROUP".
    if (exact ? line == end : QZStartsWith(line, end)) return true;
  }
}

// Walks the lines after the bond block until "M  END". Collections are read into the molecule,
// template, Sgroup and Rgroup blocks are skipped whole, and other lines with the V3000 prefix,
// such as "M  V30 END CTAB", pass without a word.
bool ReadTrailingBlocks(qzmolistream& ims, char (&line)[QZMDLLineBufferSize], QZMolBase& mol,
                        const QZMDLIndexMap& atoms, const std::vector<QZMDLAtomRecord>& records) {
  bool sgroupReported = false;
  bool rgroupReported = false;
  // Warns and yields false, so a skipped block that hits the end of input can end the table in one
  // return.
  const auto cutOff = [&mol](const char* block) {
    QZErrorHandler::Warning("End of input in the V3000 %s block of \"%s\"", block, mol.GetTitle());
    return false;
  };
  while (ReadBufferLine(ims, line)) {
    const std::string text(line);
    if (QZStartsWith(text, "M  V30 LINKNODE")) continue;
    if (QZStartsWith(text, "M  V30 BEGIN COLLECTION")) {
      if (!QZReadMDLV3000Collections(ims, mol, atoms, records)) return false;
    } else if (QZStartsWith(text, "M  V30 BEGIN TEMPLATE")) {
      QZErrorHandler::Warning("Unsupported SCSR Template information ignored");
      if (!SkipBlock(ims, "END TEMPLATE", true)) return cutOff("TEMPLATE");
    } else if (text == "M  V30 BEGIN SGROUP") {
      // The flag keeps this to one warning per table, however many Sgroup blocks follow; Rgroup
      // blocks work the same way.
      if (!sgroupReported) QZErrorHandler::Warning("Unsupported Sgroup information ignored");
      sgroupReported = true;
      if (!SkipBlock(ims, "END SGROUP", false)) return cutOff("SGROUP");
    } else if (QZStartsWith(text, "M  V30 BEGIN RGROUP")) {
      if (!rgroupReported) QZErrorHandler::Warning("Unsupported Rgroup definitions ignored");
      rgroupReported = true;
      if (!SkipBlock(ims, "END RGROUP", false)) return cutOff("RGROUP");
    } else if (QZStartsWith(text, "M  END")) {
      // Must be tested before the prefix check below, which "M  END" would fail.
      return true;
    } else if (!QZStartsWith(text, "M  V30 ")) {
      QZErrorHandler::Warning("Line in the V3000 table of \"%s\" that is no V3000 line: \"%s\"",
                              mol.GetTitle(), text.c_str());
      return false;
    }
  }
  // A missing "M  END" is tolerated: by now the atoms and bonds are complete, so the table still
  // counts as read.
  QZErrorHandler::Warning("End of input before \"M  END\" of \"%s\"", mol.GetTitle());
  return true;
}

// Why a V3000 block ended before its count of lines: the end of input, or the line in their place.
bool BlockEndsEarly(const char* block, const std::string& line, const QZMolBase& mol,
                    uint32_t read, uint32_t count) {
  if (line.empty()) {
    QZErrorHandler::Warning("End of input in the V3000 %s block of \"%s\" after %u of %u lines",
                            block, mol.GetTitle(), read, count);
  } else {
    QZErrorHandler::Warning("The V3000 %s block of \"%s\" ends after %u of %u lines at \"%s\"",
                            block, mol.GetTitle(), read, count, line.c_str());
  }
  return false;
}

// The line that closes a block: "M  V30 END ATOM" or "M  V30 END BOND".
bool ReadBlockEnd(qzmolistream& ims, const char* end, const QZMolBase& mol) {
  // This also catches a count that is too small: with a count of 2 and three atom lines, the third
  // stands where the end line is expected, and the table fails.
  std::string line;
  if (ims.GetStream().GetLine(line) && QZStartsWith(line, end)) return true;
  QZErrorHandler::Warning("\"%s\" missing in \"%s\", found \"%s\"", end, mol.GetTitle(),
                          line.c_str());
  return false;
}

}  // namespace

// Each line is read, checked and numbered before its atom is made, so a bad line adds no atom.
// Atoms made from earlier lines stay in the molecule when false is returned.
bool QZReadMDLV3000AtomBlock(qzmolistream& ims, QZMolBase& mol, uint32_t atomCount,
                             QZMDLIndexMap& atoms, std::vector<QZMDLAtomRecord>& records,
                             QZMDLTableFacts& facts) {
  std::string line;
  if (!ims.GetStream().GetLine(line) || !QZStartsWith(line, "M  V30 BEGIN ATOM")) {
    QZErrorHandler::Warning("Invalid V3000 atom block format! %s", mol.GetTitle());
    return false;
  }
  atoms.Clear();
  QZV3000AtomLine parsed;
  // p is also the position of the atom's record, because each completed pass appends exactly one.
  // Atoms numbered 10, 20 and 30 in the file thus map to records 0, 1 and 2.
  for (uint32_t p = 0; p < atomCount; ++p) {
    if (!QZReadV3000Line(ims, line, true)) return BlockEndsEarly("ATOM", line, mol, p, atomCount);
    QZParseV3000AtomLine(line, parsed);
    if (parsed.problem) {
      QZErrorHandler::Warning("Invalid V3000 atom block format at line: %s", line.c_str());
      return false;
    }
    // Numbers need not be consecutive or in order, but they must be at least 1 and unique. The
    // bond block relies on 0 being absent from the map.
    if (parsed.number < 1) {
      QZErrorHandler::Warning("Invalid V3000 atom index, %d!", parsed.number);
      return false;
    }
    const uint32_t number = static_cast<uint32_t>(parsed.number);
    if (atoms.Contains(number)) {
      QZErrorHandler::Warning("Invalid V3000 duplicate atom index, %d!", parsed.number);
      return false;
    }
    if (!atoms.Add(number, p)) {
      QZErrorHandler::Warning("Error recording atom index, %d!", parsed.number);
      return false;
    }
    // An offset of 0 means that the line has no properties; a real one lies behind the prefix and
    // so cannot be 0.
    const std::vector<std::string> items =
        parsed.properties ? QZSplitV3000Properties(line.substr(parsed.properties))
                          : std::vector<std::string>();
    QZAtomBase* atom = mol.NewAtom(0u);
    if (!atom) return false;
    records.push_back(QZMDLAtomRecord{atom, 0, 0, 0, 0});
    SetElement(parsed, line, *atom);
    mol.SetCoords(atom, parsed.xyz);
    // The map index is settled by the last writer. For type "R1" with mapping 7 and "RGROUPS=(1
    // 3)" it is first 1, then 7, and finally 3.
    if (parsed.mapping > 0) atom->SetMapIdx(static_cast<uint32_t>(parsed.mapping));
    // A negative mapping is reported but does not reject the atom; 0 means no mapping and changes
    // nothing.
    if (parsed.mapping < 0) {
      QZErrorHandler::Warning("Problem parsing atom-atom mapping in line: %s", line.c_str());
    }
    ReadAtomProperties(items, line, records.back(), facts);
  }
  return ReadBlockEnd(ims, "M  V30 END ATOM", mol);
}

// Checks each bond line, makes the bond between the atoms found through the index map, and then
// sets its type, mask byte and properties. Any endpoint that has no atom line fails the table.
bool QZReadMDLV3000BondBlock(qzmolistream& ims, QZMolBase& mol, const QZMDLIndexMap& atoms,
                             std::vector<QZMDLAtomRecord>& records, uint32_t bondCount,
                             QZMDLIndexMap& bonds, std::vector<uint8_t>& bondMask,
                             QZMDLTableFacts& facts) {
  std::string line;
  if (!ims.GetStream().GetLine(line) || !QZStartsWith(line, "M  V30 BEGIN BOND")) {
    QZErrorHandler::Warning("Invalid V3000 bond block begin format!");
    return false;
  }
  bonds.Clear();
  QZV3000BondLine parsed;
  for (uint32_t p = 0; p < bondCount; ++p) {
    if (!QZReadV3000Line(ims, line, true)) return BlockEndsEarly("BOND", line, mol, p, bondCount);
    QZParseV3000BondLine(line, parsed);
    if (parsed.problem) {
      QZErrorHandler::Warning("Invalid V3000 bond block format at line: %s", line.c_str());
      return false;
    }
    if (parsed.number < 1) {
      QZErrorHandler::Warning("Invalid V3000 bond index, %d!", parsed.number);
      return false;
    }
    if (bonds.Contains(static_cast<uint32_t>(parsed.number))) {
      QZErrorHandler::Warning("Invalid V3000 duplicate bond index, %d!", parsed.number);
      return false;
    }
    if (!bonds.Add(static_cast<uint32_t>(parsed.number), p)) {
      QZErrorHandler::Warning("Error recording bond index, %d!", parsed.number);
      return false;
    }
    const std::vector<std::string> items =
        parsed.properties ? QZSplitV3000Properties(line.substr(parsed.properties))
                          : std::vector<std::string>();
    // Read before a negative type is set to 0, which stays a single bond.
    const bool zeroOrder = parsed.type == 0 || parsed.type == QZMDLDativeBondType;
    if (parsed.type < 0) {
      QZErrorHandler::Warning("Invalid V3000 bond type at line: %s", line.c_str());
      // The type is changed after the warning, and zeroOrder is already false, so the bond keeps
      // the defaults below.
      parsed.type = 0;
    }
    if (parsed.first < 0 || parsed.second < 0) {
      QZErrorHandler::Warning("Invalid V3000 atom endpoint(s) at line: %s", line.c_str());
      return false;
    }
    // order is what the bond is made with, intType the type noted on it. Type 2 gives 2 and 2,
    // type 4 gives 1 and Aromatic, and higher types other than the dative one stay 1 and 1.
    uint32_t order = 1;
    uint32_t intType = 1;
    if (parsed.type >= 1 && parsed.type <= 3) {
      order = intType = static_cast<uint32_t>(parsed.type);
    } else if (zeroOrder) {
      // Type 0 is not in the format's own list, but how writers give the zero-order bonds of metal
      // complexes, which the V2000 table states in "M  ZBO" lines; a dative bond is one too.
      order = intType = 0;
    } else if (parsed.type == 4) {
      intType = QZBondOrder::Aromatic;
      facts.aromaticBond = true;
    }
    // A second endpoint of 0 is not tested here; it fails at the lookup below, since no atom can
    // have the number 0.
    if (parsed.first == 0 || parsed.first == parsed.second) {
      QZErrorHandler::Warning("Illegal bond specification for \"%s\": \"%s\"", mol.GetTitle(),
                              line.c_str());
      return false;
    }
    const uint32_t first = static_cast<uint32_t>(parsed.first);
    const uint32_t second = static_cast<uint32_t>(parsed.second);
    // Goes from the file's number to the record position and from there to the atom. Contains
    // comes first so that Find is asked only for numbers in the map.
    QZAtomBase* begin = atoms.Contains(first) ? records[atoms.Find(first)].atom : nullptr;
    QZAtomBase* end = atoms.Contains(second) ? records[atoms.Find(second)].atom : nullptr;
    const QZFileBond made =
        begin && end && begin != end ? QZAddFileBond(mol, begin, end, order) : QZFileBond();
    // Unknown endpoints and a bond that could not be made both arrive here as a null bond.
    if (!made.bond) {
      QZErrorHandler::Warning("Invalid V3000 bond block format or unable to create bond!");
      return false;
    }
    // For a bond reported as repeated the rest of the line is dropped, so its type and marks are
    // not applied and a dative bond is not counted twice.
    if (made.repeated) continue;
    if (parsed.type == QZMDLDativeBondType) ++records[atoms.Find(second)].datives;
    QZBondBase* bond = made.bond;
    bond->SetIntType(intType);
    // Bond indices can run past the size the mask started with: index 3 with an empty mask grows
    // it to 4 bytes, the new ones 0.
    if (bondMask.size() <= bond->GetIdx()) bondMask.resize(bond->GetIdx() + 1, 0);
    // Must come before the properties are read, as CFG=2 sets the byte back to 0.
    if (order == 2) bondMask[bond->GetIdx()] = 1;
    ReadBondProperties(items, line, *bond, bondMask, facts, mol);
  }
  return ReadBlockEnd(ims, "M  V30 END BOND", mol);
}

bool QZReadMDLV3000(qzmolistream& ims, char (&line)[QZMDLLineBufferSize], QZMolBase& mol,
                    uint32_t flavor) {
  if (!ReadBufferLine(ims, line) || !QZStartsWith(line, "M  V30 BEGIN CTAB")) {
    QZErrorHandler::Warning("Invalid V3000 connection table format!");
    return false;
  }
  // The first number is the atom count, the second the bond count and the fifth a flag. The third
  // and fourth must parse but are not used.
  unsigned counts[5] = {0, 0, 0, 0, 0};
  if (!ReadBufferLine(ims, line) || !QZStartsWith(line, "M  V30 COUNTS") ||
      !ParseCounts(line, counts)) {
    QZErrorHandler::Warning("Invalid V3000 connection table count line!");
    return false;
  }
  mol.SetBoolData(QZMDLParityTag(), counts[4] != 0);
  try {
    std::vector<QZMDLAtomRecord> records;
    // A stated count of 4000000000 reserves room for 65538 records; beyond that the vector grows
    // as lines arrive.
    records.reserve(std::min(counts[0], kReserveLimit) + 2);
    QZMDLIndexMap atoms;
    QZMDLIndexMap bonds;
    QZMDLTableFacts facts;
    // With a count of 0 the block is not read at all. If its begin and end lines are present, the
    // trailing reader passes over them as ordinary V3000 lines.
    if (counts[0] > 0 && !QZReadMDLV3000AtomBlock(ims, mol, counts[0], atoms, records, facts)) {
      return false;
    }
    std::vector<uint8_t> mask;
    // A separate try, so that running out of memory among the bonds is reported as such and not by
    // the outer handler.
    try {
      mask.assign(mol.GetMaxBondIdx(), 0);
      if (counts[1] > 0 &&
          !QZReadMDLV3000BondBlock(ims, mol, atoms, records, counts[1], bonds, mask, facts)) {
        return false;
      }
    } catch (const std::bad_alloc&) {
      QZErrorHandler::Warning(
          "Unable to allocate enough memory for reading all the bonds from V3000 record: %s",
          mol.GetTitle());
      return false;
    }
    // The finishing step gets a bare pointer, so the mask must cover the molecule's bond indices
    // even when there was no bond block. The maximum keeps it from shrinking.
    mask.resize(std::max<size_t>(mask.size(), mol.GetMaxBondIdx()), 0);
    QZMDLFinishConnectionTable(mol, records.data(), records.size(), mask.data(), facts,
                               QZMDLVersion::V3000, flavor);
    if (!ReadTrailingBlocks(ims, line, mol, atoms, records)) return false;
    // Either flag suffices to leave the stereo outside the file's collections ungrouped. This must
    // wait until the collections have been read, as they decide what is already in a group.
    if (!(flavor & (QZIFlavor::MDL::NoV3000StereoGroup | QZIFlavor::MDL::NoPerception))) {
      QZMDLGroupUngroupedStereo(mol, false);
    }
    return true;
  } catch (const std::bad_alloc&) {
    QZErrorHandler::Warning(
        "Unable to allocate enough memory for reading all the atoms from V3000 record: %s",
        mol.GetTitle());
    return false;
  }
}

}  // namespace QZChem
