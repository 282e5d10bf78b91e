/*
 * Reads a V2000 connection table into a molecule: atom block, bond block, atom lists and property
 * lines, in that order. Atom and bond lines set first values, while a record per atom, a mask per
 * bond and a few table-wide flags collect what the finishing step needs. Property lines override
 * those values, so finishing comes last. Atoms are addressed by line number through the records,
 * bonds by row number through a vector with a null entry for a repeated row. A false return leaves
 * what was read so far in the molecule.
 */
#include "chem/formats/mdl/qzmdlv2000.h"

#include <algorithm>  // for std::max
#include <new>        // for std::bad_alloc
#include <vector>     // for std::vector

#include "chem/formats/mdl/qzmdlfinish.h"  // for QZChem::QZMDLAtomRecord, QZMDLFinishConnectionTable
#include "chem/formats/mdl/qzmdlparity.h"  // for QZChem::QZMDLBondMark, QZMDLAtomParityTag
#include "chem/formats/mdl/qzmdlread.h"    // for QZChem::QZReadRDRecord
#include "chem/formats/qzmolannotations.h"  // for QZChem::QZSetAtomComment
#include "chem/io/qzmolstream.h"           // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"    // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzelements.h"         // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"          // for QZChem::QZBondOrder
#include "chem/model/qzrepeatedbonds.h"    // for QZChem::QZAddFileBond
#include "chem/model/qzsddata.h"           // for QZChem::QZMDLParityTag
#include "foundation/qzerrorhandler.h"     // for QZSystem::QZErrorHandler
#include "foundation/qzscratch.h"          // for QZSystem::QZScratchArray
#include "foundation/qzstringutil.h"       // for QZSystem::QZTrimBlanks
#include "foundation/qztags.h"             // for QZSystem::QZTagRegistry

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZTrimBlanks;

namespace {

// Reads the next line into line and expands it; false at the end of input.
bool ReadFixedLine(qzmolistream& ims, char (&line)[QZMDLLineBufferSize], std::string_view& view) {
  // The raw line needs a buffer of its own because the expansion writes into line. view points
  // into line, so the next read with the same buffer overwrites what an earlier view shows.
  char raw[QZMDLLineBufferSize];
  if (!ims.GetStream().GetLineBuffer(raw, sizeof raw)) return false;
  view = std::string_view(line, QZExpandMDLTabs(raw, line));
  return true;
}

// The charge is 4 minus the code: 3 gives 1, 5 gives -1, and -1 gives 5. Code 4 falls to 0 here
// because ReadAtomLine takes it as a radical first.
constexpr int ChargeOfCode(int code) {
  switch (code) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    case 5: return -1;
    case 6: return -2;
    case 7: return -3;
    case -1: return 5;
    default: return 0;
  }
}

// Symbol, coordinates and the atom-line columns after them.
bool ReadAtomLine(std::string_view line, QZMDLAtomRecord& record) {
  QZAtomBase& atom = *record.atom;
  // Padded with blanks so that the tests below can look at fixed positions; " C" and "C" both end
  // up as 'C' and two blanks.
  char symbol[4] = {' ', ' ', ' ', '\0'};
  if (line.size() > 31) {
    std::string_view field = QZMDLField(line, 32, 3);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    for (size_t i = 0; i < field.size() && i < 3; ++i) symbol[i] = field[i];
  }
  uint32_t z = 0;
  // A symbol of three characters, such as "R12", is not looked up: z stays 0 and the atom keeps
  // the number it was made with.
  if (symbol[2] == ' ') {
    // The blank asked for at symbol[1] keeps "Dy" out of the deuterium case, as it keeps "Tl" out
    // of the tritium case below.
    if (symbol[0] == 'D' && symbol[1] == ' ') {
      z = 1;
      atom.SetIsotope(2);
    } else if (symbol[0] == 'T' && symbol[1] == ' ') {
      z = 1;
      atom.SetIsotope(3);
    } else {
      z = QZGetAtomicNumFromSymbol(symbol);
    }
    atom.SetAtomicNum(z);
  }
  if (z == QZAtomicNum::Dummy) {
    uint32_t label = 0;
    // "R12" sets map index 12, and the text is also kept as the atom's name below.
    if (QZParseRGroupLabel(std::string_view(symbol, 3), label)) atom.SetMapIdx(label);
    const std::string_view name = QZTrimBlanks(std::string_view(symbol, 3));
    if (!name.empty() && name != "*" && name != "R#") atom.SetName(std::string(name));
  }
  const char* problem = nullptr;
  // Three fields of ten characters need 30. On a shorter line a substr could start past the end,
  // which makes string_view throw.
  if (line.size() < 30) {
    problem = "is too short for its coordinates";
  } else if (!QZMDLCoordinateIsNumber(line.substr(0, 10)) ||
             !QZMDLCoordinateIsNumber(line.substr(10, 10)) ||
             !QZMDLCoordinateIsNumber(line.substr(20, 10))) {
    problem = "has coordinates that are no numbers";
  }
  if (problem) {
    QZErrorHandler::Warning("V2000 atom line %u of \"%s\" %s: \"%s\"", atom.GetIdx() + 1,
                            atom.GetParent()->GetTitle(), problem, std::string(line).c_str());
    return false;
  }
  const float coords[3] = {QZParseMDLCoordinate(line.substr(0, 10)),
                           QZParseMDLCoordinate(line.substr(10, 10)),
                           QZParseMDLCoordinate(line.substr(20, 10))};
  atom.GetParent()->SetCoords(&atom, coords);
  if (z != QZAtomicNum::Dummy) {
    const int difference = QZMDLFixedInt(line, 35, 2);
    if (difference != 0) {
      // The column holds a difference, not a mass: with a default mass of 12, a 1 gives isotope
      // 13. A sum of 0 or less is dropped, since it cannot be an unsigned mass.
      const int mass = static_cast<int>(QZGetDefaultIsotopeMass(z)) + difference;
      if (mass > 0) atom.SetIsotope(static_cast<uint32_t>(mass));
    }
  }
  const int chargeCode = QZMDLFixedInt(line, 37, 3);
  // Code 4 is a radical without charge and goes to the record for the finishing step; a code that
  // yields 0 sets nothing.
  if (chargeCode == 4) {
    record.radical = 2;
  } else if (const int charge = ChargeOfCode(chargeCode)) {
    atom.SetFormalCharge(charge);
  }
  const int parity = QZMDLFixedInt(line, 40, 3);
  if (parity > 0) atom.SetUIntData(QZMDLAtomParityTag(), static_cast<unsigned>(parity));
  const int hydrogens = QZMDLFixedInt(line, 43, 3);
  // The column holds the count plus one: 1 states no hydrogens, 5 states four, and 0 states
  // nothing.
  if (hydrogens >= 1 && hydrogens <= 5) {
    // The stated count stands: the implicit-hydrogen step leaves it as it is.
    atom.SetImplicitHCount(static_cast<uint32_t>(hydrogens - 1));
    record.valence = QZMDLZeroValence;
  }
  const int valence = QZMDLFixedInt(line, 49, 3);
  // Comes after the hydrogen column, so a stated valence replaces the QZMDLZeroValence put there.
  if (valence >= 1 && valence <= 15) record.valence = static_cast<uint8_t>(valence);
  const int map = QZMDLFixedInt(line, 61, 3);
  // A positive number here replaces a map index taken from an R label above.
  if (map > 0) atom.SetMapIdx(static_cast<uint32_t>(map));
  return true;
}

// Type and stereo columns of a bond line; the bond exists with order 0. Returns the type.
int ReadBondTypeAndStereo(std::string_view line, QZBondBase& bond, uint8_t* mask,
                          QZMDLTableFacts& facts, const QZMolBase& mol) {
  const int type = QZMDLFixedInt(line, 7, 3);
  const int stereo = QZMDLFixedInt(line, 10, 3);
  // The bond's number in the molecule, which falls behind the file's row number once a repeated
  // row was passed.
  const uint32_t number = bond.GetIdx() + 1;
  switch (type) {
    case 2: case 3:
      bond.SetIntType(static_cast<uint32_t>(type));
      bond.SetOrder(static_cast<uint32_t>(type));
      break;
    case 4:
      // The integer type carries the aromatic mark while the order is 1; the flag passes the fact
      // on to the finishing step.
      bond.SetIntType(QZBondOrder::Aromatic);
      bond.SetOrder(1);
      facts.aromaticBond = true;
      break;
    case QZMDLDativeBondType:
      // Not in the V2000 list, but written so by other programs as in the V3000 table.
      bond.SetIntType(0);
      bond.SetOrder(0);
      break;
    default:
      // Type 1 and unlisted types become single bonds. The stereo tests below go by the type as
      // read, so an unlisted type gets no wedge or hash.
      bond.SetIntType(1);
      bond.SetOrder(1);
      break;
  }
  if (type == 1) {
    if (stereo == 1 || stereo == 6) {
      QZSetMDLBondMark(bond, stereo == 1 ? QZMDLBondMark::Wedge : QZMDLBondMark::Hash);
      facts.wedgeOrHash = true;
    } else if (stereo == 4) {
      QZSetMDLBondMark(bond, QZMDLBondMark::Wavy);
    }
  } else if (type == 2) {
    if (stereo == 3) {
      QZSetMDLBondMark(bond, QZMDLBondMark::DoubleEither);
    } else if (stereo == 4) {
      QZErrorHandler::Warning("Invalid double either stereomark corrected on bond number %u of %s",
                              number, mol.GetTitle());
      QZSetMDLBondMark(bond, QZMDLBondMark::DoubleEither);
    } else {
      if (stereo != 0) {
        QZErrorHandler::Warning("Invalid double bond stereomark ignored on bond number %u of %s",
                                number, mol.GetTitle());
      }
      // Marks a double bond that may take its configuration from the coordinates. An either bond
      // keeps 0, because its mark says the configuration is open.
      mask[bond.GetIdx()] = 1;
    }
  } else if (type > 2 && stereo != 0) {
    QZErrorHandler::Warning("Invalid bond stereomark ignored on bond number %u of %s", number,
                            mol.GetTitle());
  }
  return type;
}

bool ReadBonds(qzmolistream& ims, char (&buffer)[QZMDLLineBufferSize], QZMolBase& mol,
               QZMDLAtomRecord* records, uint32_t atomCount, uint32_t bondCount,
               uint8_t* mask, QZMDLTableFacts& facts, std::vector<QZBondBase*>& bonds) {
  std::string_view line;
  bonds.reserve(bondCount);
  for (uint32_t i = 0; i < bondCount; ++i) {
    if (!ReadFixedLine(ims, buffer, line)) {
      QZErrorHandler::Warning("End of input in the bond block of \"%s\" after %u of %u bonds",
                              mol.GetTitle(), i, bondCount);
      return false;
    }
    // A number whose three columns are incomplete counts as 0, which inRange rejects. "  1  2  1"
    // joins atoms 1 and 2 with type 1.
    const int first = line.size() >= 3 ? QZMDLFixedInt(line, 1, 3) : 0;
    const int second = line.size() >= 6 ? QZMDLFixedInt(line, 4, 3) : 0;
    const auto inRange = [atomCount](int n) { return n >= 1 && static_cast<uint32_t>(n) <= atomCount; };
    QZAtomBase* begin = inRange(first) ? records[first - 1].atom : nullptr;
    QZAtomBase* end = inRange(second) ? records[second - 1].atom : nullptr;
    if (!begin || !end || begin == end) {
      QZErrorHandler::Warning("Illegal bond specification for \"%s\": \"%s\"", mol.GetTitle(),
                              std::string(line).c_str());
      return false;
    }
    // The type fills columns 7 to 9, so nine characters are the least a row may have; the stereo
    // columns may be absent.
    if (line.size() <= 8) {
      QZErrorHandler::Warning("V2000 bond line %u of \"%s\" is too short for its type: \"%s\"",
                              i + 1, mol.GetTitle(), std::string(line).c_str());
      return false;
    }
    // Order 0 is a placeholder; ReadBondTypeAndStereo sets the order and type once the row proves
    // to be no repeat.
    const QZFileBond made = QZAddFileBond(mol, begin, end, 0);
    if (!made.bond) return false;
    // A repeated row's number names no bond of its own, so property lines naming it change nothing.
    if (made.repeated) {
      // The null entry keeps bonds[i] in step with row i + 1. If row 2 repeats row 1, row 3 is
      // still bonds[2], although in a molecule that began empty it is the second bond.
      bonds.push_back(nullptr);
      continue;
    }
    if (ReadBondTypeAndStereo(line, *made.bond, mask, facts, mol) == QZMDLDativeBondType) {
      // Counted on the second atom of the row, so the order of the two atoms matters for this
      // type.
      ++records[second - 1].datives;
    }
    bonds.push_back(made.bond);
  }
  return true;
}

// The (atom or bond number, value) entries of a property line, numbers outside 1..count left out.
// The fields are read in place: a table may hold many such lines.
template <class Apply>
void ForEachEntry(std::string_view line, uint32_t count, Apply apply) {
  // Skips the six characters of a key such as "M  CHG"; the next token is the number of pairs. "M
  // CHG  2   1   1   4  -1" calls apply(0, 1) and apply(3, -1).
  const std::string_view fields = line.size() > 6 ? line.substr(6) : std::string_view();
  size_t cursor = 0;
  const std::string_view entriesField = QZMDLNextToken(fields, cursor);
  if (entriesField.empty()) return;
  const int entries = QZMDLDigitInt(entriesField);
  for (int i = 0; i < entries; ++i) {
    const std::string_view numberField = QZMDLNextToken(fields, cursor);
    const std::string_view valueField = QZMDLNextToken(fields, cursor);
    // A stated count larger than the pairs present stops here, before apply could get half a pair.
    if (valueField.empty()) return;
    const int number = QZMDLDigitInt(numberField);
    // A bad number costs its own pair, not the rest of the line, and apply can use its zero-based
    // index unchecked.
    if (number < 1 || static_cast<uint32_t>(number) > count) continue;
    apply(static_cast<uint32_t>(number - 1), QZMDLDigitInt(valueField));
  }
}

}  // namespace

// "R12" gives 12, while "R#" and "R0" fail. number is written on success alone, so a caller's
// preset value survives a failure.
bool QZParseRGroupLabel(std::string_view text, uint32_t& number) {
  if (text.size() < 2 || (text[0] != 'R' && text[0] != 'r')) return false;
  const std::string_view rest = text.substr(1);
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0) return false;
  // Other text after the digits is refused, except the blank of a one-digit label padded to three
  // characters: "R1 " passes as 1.
  if (digits < rest.size() && !(digits == 1 && rest[1] == ' ')) return false;
  // Nine digits stay below 2^32, so the sum below cannot overflow.
  if (digits > 9) return false;
  uint32_t value = 0;
  for (size_t i = 0; i < digits; ++i) value = value * 10 + static_cast<uint32_t>(rest[i] - '0');
  if (value == 0) return false;
  number = value;
  return true;
}

// An entry of 0 changes nothing here; the property reader has already set the charges to 0 before
// the first such line.
void QZReadMDLChargeLine(const std::string& line, QZMDLAtomRecord* records, uint32_t count) {
  ForEachEntry(line, count, [records](uint32_t atom, int charge) {
    if (charge != 0) records[atom].atom->SetFormalCharge(charge);
  });
}

// The value is the mass itself, unlike the difference in the atom line, so no default mass is
// added.
void QZReadMDLIsotopeLine(const std::string& line, QZMDLAtomRecord* records, uint32_t count) {
  ForEachEntry(line, count, [records](uint32_t atom, int mass) {
    if (mass > 0) records[atom].atom->SetIsotope(static_cast<uint32_t>(mass));
  });
}

void QZReadMDLRadicalLine(const std::string& line, QZMDLAtomRecord* records, uint32_t count) {
  ForEachEntry(line, count, [records](uint32_t atom, int radical) {
    if (radical >= 1 && radical <= 3) records[atom].radical = static_cast<uint8_t>(radical);
  });
}

void QZReadMDLZeroOrderLine(const std::string& line, const std::vector<QZBondBase*>& bonds,
                            uint8_t* mask) {
  const uint32_t count = static_cast<uint32_t>(bonds.size());
  ForEachEntry(line, count, [&bonds, mask](uint32_t number, int order) {
    if (order != 0 || !bonds[number]) return;
    QZBondBase& bond = *bonds[number];
    bond.SetIntType(0);
    bond.SetOrder(0);
    // The mask goes by the bond's index in the molecule, whereas number is the file row; the two
    // differ after a repeated row.
    mask[bond.GetIdx()] = 0;  // no double bond left to take a configuration from coordinates
  });
}

// The first nonzero label of an atom stands, and later ones are dropped with a warning. A label of
// 0 counts as none, so another may still follow.
void QZReadMDLRGroupLine(const std::string& line, QZMDLAtomRecord* records, uint32_t count) {
  ForEachEntry(line, count, [records, &line](uint32_t atom, int rgroup) {
    if (rgroup < 0) return;
    if (records[atom].rgroup != 0) {
      QZErrorHandler::Warning("Ignored unsupported multiple Rgroup labels at line: %s",
                              line.c_str());
      return;
    }
    records[atom].rgroup = static_cast<uint32_t>(rgroup);
  });
}

// Expects the stream right behind the atom lists. False makes the caller give up the table; a
// missing "M  END" is reported but keeps it.
bool QZReadMDLV2000Properties(qzmolistream& ims, QZMolBase& mol, QZMDLAtomRecord* records,
                              uint32_t count, const std::vector<QZBondBase*>& bonds,
                              uint8_t* mask) {
  bool chargesCleared = false;
  bool isotopesCleared = false;
  bool sgroupReported = false;
  std::string line;
  while (ims.GetStream().GetLine(line)) {
    if (line.compare(0, 3, "A  ") == 0) {
      const int atom = QZMDLDigitInt(QZMDLField(line, 4, 3));
      std::string alias;
      if (!ims.GetStream().GetLine(alias) || alias.empty()) {
        QZErrorHandler::Warning("V2000 alias line of \"%s\" without its text: \"%s\"",
                                mol.GetTitle(), line.c_str());
        return true;
      }
      // The text line is already taken at this point, so an alias for an atom outside the table is
      // dropped without upsetting the lines after it.
      if (atom >= 1 && static_cast<uint32_t>(atom) <= count) {
        QZSetAtomComment(records[atom - 1].atom, alias);
      }
      continue;
    }
    if (line.compare(0, 3, "G  ") == 0) {
      // The second line of the entry must go too, or text starting with "M  " would be read as a
      // property.
      if (!ims.GetStream().SkipLine()) return false;
      continue;
    }
    if (line.compare(0, 3, "M  ") != 0) continue;
    const std::string key = line.substr(3, 3);
    if (key == "END") return true;
    if (key == "V30") {
      // A V3000 table whose counts line lost its version tag: read as V2000 it would be empty.
      QZErrorHandler::Warning("V3000 line in the V2000 table of \"%s\": \"%s\"", mol.GetTitle(),
                              line.c_str());
      return false;
    }
    if (key == "CHG" || key == "RAD") {
      // The first CHG or RAD line replaces the charges and radicals of the whole atom block, not
      // just of the atoms it names. With charge 1 on atom 1 from its atom line, "M  CHG  1   2
      // -1" leaves atom 1 at 0 and atom 2 at -1. The shared flag keeps a later RAD line from
      // wiping charges set by CHG.
      if (!chargesCleared) {
        for (uint32_t i = 0; i < count; ++i) {
          records[i].atom->SetFormalCharge(0);
          records[i].radical = 0;
        }
        chargesCleared = true;
      }
      if (key == "CHG") {
        QZReadMDLChargeLine(line, records, count);
      } else {
        QZReadMDLRadicalLine(line, records, count);
      }
    } else if (key == "ISO") {
      // Isotopes have a flag of their own: the first ISO line drops the masses from the atom
      // block, and further ISO lines add to it.
      if (!isotopesCleared) {
        for (uint32_t i = 0; i < count; ++i) records[i].atom->SetIsotope(0);
        isotopesCleared = true;
      }
      QZReadMDLIsotopeLine(line, records, count);
    } else if (key == "RGP") {
      QZReadMDLRGroupLine(line, records, count);
    } else if (key == "ZBO") {
      QZReadMDLZeroOrderLine(line, bonds, mask);
    } else if (key == "STY" && !sgroupReported) {
      QZErrorHandler::Warning("Unsupported Sgroup information ignored");
      sgroupReported = true;
    }
  }
  QZErrorHandler::Warning("End of input before \"M  END\" of \"%s\"", mol.GetTitle());
  return true;
}

bool QZReadMDLV2000(qzmolistream& ims, char (&line)[QZMDLLineBufferSize], QZMolBase& mol,
                    uint32_t flavor) {
  char counts[QZMDLLineBufferSize];
  // line is reused below for the atom and bond rows, so the counts line is expanded into its own
  // buffer.
  const std::string_view view(counts, QZExpandMDLTabs(line, counts));
  if (view.size() < 6) QZReadRDRecord(ims.GetStream());
  int atoms = 0;
  int bonds = 0;
  if (!QZMDLCountField(view, 1, 3, atoms) || !QZMDLCountField(view, 4, 3, bonds) ||
      view.find("V3000") != std::string_view::npos) {
    // A blank line, another line in its place, or a V3000 counts line whose tag moved.
    QZErrorHandler::Warning("The counts line of \"%s\" does not parse: \"%s\"", mol.GetTitle(),
                            counts);
    return false;
  }
  const uint32_t atomCount = static_cast<uint32_t>(atoms);
  const uint32_t bondCount = static_cast<uint32_t>(bonds);
  // Without the clamp a negative field would become a huge unsigned count, and the skipping below
  // would run to the end of input.
  const uint32_t listCount = static_cast<uint32_t>(std::max(0, QZMDLFixedInt(view, 7, 3)));
  const bool chiral = QZMDLFixedInt(view, 15, 3) == 1;
  mol.SetBoolData(QZMDLParityTag(), chiral);

  try {
    QZSystem::QZScratchArray<QZMDLAtomRecord> records(atomCount);
    QZMDLTableFacts facts;
    std::string_view atomLine;
    for (uint32_t i = 0; i < atomCount; ++i) {
      if (!ReadFixedLine(ims, line, atomLine)) {
        QZErrorHandler::Warning("End of input in the atom block of \"%s\" after %u of %u atoms",
                                mol.GetTitle(), i, atomCount);
        return false;
      }
      // The atom is made before its line is parsed, so records[i] stands for atom line i + 1 and
      // ReadAtomLine can store into the molecule at once.
      records[i] = QZMDLAtomRecord{mol.NewAtom(0u), 0, 0, 0, 0};
      if (!records[i].atom) return false;
      if (!ReadAtomLine(atomLine, records[i])) return false;
      // Other parity values stay on the atom but do not raise the table-wide flag.
      if (QZGetAtomMDLParity(*records[i].atom) == QZMDLAtomParity::Odd ||
          QZGetAtomMDLParity(*records[i].atom) == QZMDLAtomParity::Even) {
        facts.parity = true;
      }
    }
    std::vector<uint8_t> mask;
    try {
      // Entries go by bond index in the molecule, so there is room for bonds already present and
      // for one per row; repeated rows leave some unused.
      mask.assign(static_cast<size_t>(mol.GetMaxBondIdx()) + bondCount, 0);
    } catch (const std::bad_alloc&) {
      QZErrorHandler::Warning(
          "Unable to allocate enough memory for reading all the bonds from V2000 record: %s",
          mol.GetTitle());
      return false;
    }
    std::vector<QZBondBase*> bonds;
    if (!ReadBonds(ims, line, mol, records.Data(), atomCount, bondCount, mask.data(), facts,
                   bonds)) {
      return false;
    }
    for (uint32_t i = 0; i < listCount; ++i) {
      // The lists are not interpreted, but they must be passed over so that the property reader
      // starts on its own first line.
      if (!ims.GetStream().SkipLine()) {
        QZErrorHandler::Warning("End of input in the atom lists of \"%s\"", mol.GetTitle());
        return false;
      }
    }
    if (!QZReadMDLV2000Properties(ims, mol, records.Data(), atomCount, bonds, mask.data())) {
      return false;
    }
    // Must follow the property lines, which can still change charges, radicals, R-groups and the
    // mask passed in here.
    QZMDLFinishConnectionTable(mol, records.Data(), atomCount, mask.data(), facts,
                               QZMDLVersion::V2000, flavor);
    return true;
  } catch (const std::bad_alloc&) {
    QZErrorHandler::Warning(
        "Unable to allocate enough memory for reading all the atoms from V2000 record: %s",
        mol.GetTitle());
    return false;
  }
}

}  // namespace QZChem
