// The section parser of MOL2 records (QZParseMOL2Record).
#include <climits>  // for INT_MAX, INT_MIN
#include <cstdlib>  // for std::strtof, std::strtol
#include <cstring>  // for std::strcmp, std::strncmp
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/mol2/qzmol2reader.h"

#include "chem/formats/mol2/qzmol2flavors.h"       // for QZChem::QZIFlavor::MOL2
#include "chem/formats/mol2/qztripostypes.h"    // for QZChem::QZTriposTypeIndexFromName
#include "chem/formats/qzmolannotations.h"      // for QZChem::QZSetMolComment
#include "chem/formats/qzrangechecktext.h"      // for QZSystem::QZRangeCheckTooLargeText
#include "chem/io/qzformat.h"                   // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzelements.h"              // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzrepeatedbonds.h"         // for QZChem::QZAddFileBond
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qzcharclass.h"             // for QZSystem::QZIsWhiteSpace, QZToLower
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// Lines are read into this buffer: a longer line is cut at 511 characters and its rest skipped.
constexpr size_t kLineBuffer = 512;
// A section header is taken character by character for this many characters, then read as a line.
constexpr size_t kHeaderLead = 11;
constexpr char kNextRecord[] = "@<TRIPOS>MO";

// Steps through a line as scanf's conversions would, one field after the other; the first field
// that is missing ends the scan, and the fields after it keep their reset values.
class LineScanner {
 public:
  explicit LineScanner(const char* line) : at_(line) {}

  // A decimal integer, clamped to the int range.
  bool Int(int& value) {
    char* end = nullptr;
    const long number = std::strtol(at_, &end, 10);
    if (end == at_) return false;
    value = number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
    at_ = end;
    return true;
  }
  // A number that runs into other text ("0.0000C.ar") is no number: the field ends the scan.
  bool Float(float& value) {
    char* end = nullptr;
    const float number = std::strtof(at_, &end);
    if (end == at_ || (*end != '\0' && !QZSystem::QZIsWhiteSpace(*end))) return false;
    value = number;
    at_ = end;
    return true;
  }
  // A token up to the next white space, into text unless text is null. A stored token longer than
  // QZMOL2FieldLimit sets the overflow mark and is not stored.
  bool Token(std::string* text) {
    while (QZSystem::QZIsWhiteSpace(*at_)) ++at_;
    if (*at_ == '\0') return false;
    const char* start = at_;
    while (*at_ != '\0' && !QZSystem::QZIsWhiteSpace(*at_)) ++at_;
    const size_t length = static_cast<size_t>(at_ - start);
    if (!text) return true;
    if (length > QZMOL2FieldLimit) {
      overflow_ = true;
      return false;
    }
    text->assign(start, length);
    return true;
  }
  bool Overflow() const { return overflow_; }

 private:
  const char* at_;
  bool overflow_ = false;
};

struct AtomFields {
  std::string name;
  float xyz[3] = {0.0f, 0.0f, 0.0f};
  std::string type;
  int substructureId = 0;
  std::string substructureName;
  float charge = 0.0f;
};

enum class AtomLineScan { Read, LongField, Incomplete };

// "%*d %s %g %g %g %s %d %s %g" in substructure mode, else the substructure id is skipped as a
// token. The substructure and charge columns may be missing; a line that ends before its type, or
// whose coordinates are no numbers, is incomplete (a cut line read on would pass for a molecule).
AtomLineScan ScanAtomLine(const char* line, bool substructureMode, AtomFields& fields) {
  LineScanner scan(line);
  int serial = 0;
  const bool complete = scan.Int(serial) && scan.Token(&fields.name) &&
                        scan.Float(fields.xyz[0]) && scan.Float(fields.xyz[1]) &&
                        scan.Float(fields.xyz[2]) && scan.Token(&fields.type);
  (void)(complete &&
         (substructureMode ? scan.Int(fields.substructureId) : scan.Token(nullptr)) &&
         scan.Token(&fields.substructureName) && scan.Float(fields.charge));
  if (scan.Overflow()) return AtomLineScan::LongField;
  return complete ? AtomLineScan::Read : AtomLineScan::Incomplete;
}

// "%*d %d %d %s". False when the type is too long.
bool ScanBondLine(const char* line, int& origin, int& target, std::string& type) {
  LineScanner scan(line);
  int serial = 0;
  (void)(scan.Int(serial) && scan.Int(origin) && scan.Int(target) && scan.Token(&type));
  return !scan.Overflow();
}

bool IsLonePair(const QZAtomBase& atom) {
  return QZTriposTypeIndexFromName(atom.GetType()) == QZTriposType::LonePair;
}

class MOL2Parser {
 public:
  MOL2Parser(qzmolistream& ims, QZMolBase& mol, QZMOL2RecordFacts& facts)
      : ims_(ims),
        input_(ims.GetStream()),
        mol_(mol),
        facts_(facts),
        substructureMode_((ims.GetFlavor(QZFormat::MOL2) & QZIFlavor::MOL2::Substructures) != 0) {}

  bool Parse() {
    for (bool firstLine = true;; firstLine = false) {
      const int next = ims_.PeekChar();
      if (next < 0) return moleculeSeen_;
      if (next > 127) {
        ims_.ReadChar();
        ReportRefusedChar(next);
        return false;
      }
      if (next != '@') {
        if (!input_.GetLineBuffer(line_, sizeof line_)) return moleculeSeen_;
        // A record that follows another begins with the rest of the header line that ended it.
        if (firstLine && std::strncmp(line_, "LECULE", 6) == 0) {
          if (!ReadMolecule()) return false;
        }
        continue;
      }
      bool nextRecord = false;
      if (!ReadHeader(nextRecord)) return false;
      if (nextRecord) return true;
      if (!ReadSection()) return false;
    }
  }

 private:
  // The reader looks at single characters only as plain ASCII.
  static void ReportRefusedChar(int c) {
    QZErrorHandler::Warning("Unable to read MOL2 file because of %s ",
                            QZSystem::QZRangeCheckTooLargeText(c, 127).c_str());
  }

  // The first 11 characters one by one, then the rest of the line behind them.
  bool ReadHeader(bool& nextRecord) {
    size_t length = 0;
    for (; length < kHeaderLead; ++length) {
      const int c = ims_.PeekChar();
      if (c < 0) break;
      ims_.ReadChar();
      if (c > 127) {
        ReportRefusedChar(c);
        return false;
      }
      line_[length] = static_cast<char>(c);
    }
    line_[length] = '\0';
    if (moleculeSeen_ && std::strcmp(line_, kNextRecord) == 0) {
      nextRecord = true;
      return true;
    }
    return input_.GetLineBuffer(line_ + length, sizeof line_ - length);
  }

  bool ReadSection() {
    const char* name = line_ + 1;
    if (std::strncmp(name, "<TRIPOS>", 8) == 0) name += 8;
    if (std::strncmp(name, "MOLECULE", 8) == 0) return ReadMolecule();
    if (std::strncmp(name, "ATOM", 4) == 0) return ReadAtoms();
    if (std::strncmp(name, "BOND", 4) == 0) return ReadBonds();
    if (std::strncmp(name, "UNITY_ATOM_ATTR", 15) == 0) return ReadAtomAttributes();
    return true;
  }

  // Records of an atom number and an attribute count, each followed by that many "name value"
  // lines, up to the next section; of the attributes only "charge" is kept, as the atom's formal
  // charge, and a "charge 0" too states the charges of the record. Records for atoms that are not
  // there are passed over.
  bool ReadAtomAttributes() {
    int atomNumber = 0;
    int remaining = 0;
    while (ims_.PeekChar() >= 0 && ims_.PeekChar() != '@') {
      if (!ReadLine()) return false;
      LineScanner scan(line_);
      if (remaining > 0) {
        --remaining;
        std::string attribute;
        int value = 0;
        if (scan.Token(&attribute) && attribute == "charge" && scan.Int(value) &&
            atomNumber >= 1 && atomNumber <= static_cast<int>(atoms_.size())) {
          atoms_[atomNumber - 1]->SetFormalCharge(value);
          facts_.chargesStated = true;
        }
      } else if (!scan.Int(atomNumber) || !scan.Int(remaining)) {
        remaining = 0;
      }
    }
    return true;
  }

  bool ReadLine() { return input_.GetLineBuffer(line_, sizeof line_); }

  bool ReadMolecule() {
    if (!ReadLine()) return false;
    moleculeSeen_ = true;
    std::string title(line_);
    const size_t first = title.find_first_not_of(' ');
    title = first == std::string::npos ? std::string()
                                       : title.substr(first, title.find_last_not_of(' ') - first + 1);
    if (title != "*****") mol_.SetTitle(title);

    if (!ReadLine()) return false;
    atomCount_ = 0;
    bondCount_ = 0;
    LineScanner counts(line_);
    if (!counts.Int(atomCount_)) {
      QZErrorHandler::Warning("Malformed atom and bond count block in MOL2 format = (%s)", line_);
      return false;
    }
    counts.Int(bondCount_);  // a missing bond count stays 0
    // Molecule type, charge type, status bits, comment; the section may end before any of them,
    // at a header or at the end of the input.
    for (int extra = 1; extra <= 4; ++extra) {
      if (ims_.PeekChar() < 0 || !ReadLine()) break;
      if (extra == 4) QZSetMolComment(mol_, line_);
      if (ims_.PeekChar() == '@') break;
    }
    return true;
  }

  bool ReadAtoms() {
    if (atomCount_ < 0) {
      QZErrorHandler::Warning("Invalid number of atoms in MOL2 format = (%s)", line_);
      return false;
    }
    if (!moleculeSeen_ || atomCount_ == 0) return true;
    atoms_.clear();
    // The count comes from the file: the table grows with the lines that are really there.
    atoms_.reserve(static_cast<size_t>(atomCount_ < kReserveLimit ? atomCount_ : kReserveLimit));
    for (int i = 0; i < atomCount_; ++i) {
      if (!ReadLine()) return false;
      AtomFields fields;
      switch (ScanAtomLine(line_, substructureMode_, fields)) {
        case AtomLineScan::LongField:
          return RefuseLongField("atom", i + 1);
        case AtomLineScan::Incomplete:
          QZErrorHandler::Warning(
              "Unable to read MOL2 record of %s: atom line %d (%s) needs a number, a name, three "
              "coordinates and a type",
              ims_.GetStreamName().c_str(), i + 1, line_);
          return false;
        case AtomLineScan::Read:
          break;
      }
      atoms_.push_back(NewAtom(fields));
    }
    return true;
  }

  QZAtomBase* NewAtom(const AtomFields& fields) {
    const unsigned element = substructureMode_
                                 ? QZGetAtomicNumFromAtomName(fields.name.c_str())
                                 : QZGetMOL2AtomicNumber(fields.type, fields.name.c_str());
    QZAtomBase* atom = mol_.NewAtom(element);
    atom->SetName(fields.name);
    if (substructureMode_) {
      atom->SetType(fields.type);
      if (!fields.substructureName.empty() && fields.substructureName != "<0>") {
        QZResidue residue;
        residue.Name = fields.substructureName;
        residue.ResidueNumber = fields.substructureId;
        QZSetAtomResidue(*atom, residue);
      }
    } else {
      const bool known = QZTriposTypeIndexFromName(fields.type.c_str()) != 0;
      atom->SetType(known ? fields.type.c_str() : "Du");
      // The one-letter types D and T; "Du" is the dummy type, no deuterium.
      if (element == 1 && fields.type.size() == 1) {
        const char first = QZSystem::QZToLower(fields.type[0]);
        if (first == 'd') atom->SetIsotope(2);
        if (first == 't') atom->SetIsotope(3);
      }
    }
    atom->SetPartialCharge(fields.charge);
    mol_.SetCoords(atom, fields.xyz);
    return atom;
  }

  bool ReadBonds() {
    if (bondCount_ < 0) {
      QZErrorHandler::Warning("Invalid number of bonds in MOL2 format = (%s)", line_);
      return false;
    }
    if (!moleculeSeen_ || atoms_.empty() || bondCount_ == 0) return true;
    const int atomCount = static_cast<int>(atoms_.size());
    for (int i = 0; i < bondCount_; ++i) {
      if (!ReadLine()) return false;
      int origin = 0;
      int target = 0;
      std::string type;
      if (!ScanBondLine(line_, origin, target, type)) return RefuseLongField("bond", i + 1);
      if (origin < 1 || origin > atomCount || target < 1 || target > atomCount ||
          origin == target || QZIsMOL2NotConnected(type)) {
        continue;
      }
      QZAtomBase* begin = atoms_[origin - 1];
      QZAtomBase* end = atoms_[target - 1];
      const QZFileBond made = QZAddFileBond(mol_, begin, end, 0);
      if (!made.bond || made.repeated) continue;
      QZBondBase* bond = made.bond;
      const uint32_t intType = QZGetMOL2IntBondType(type);
      bond->SetIntType(intType);
      bond->SetType(type);
      // A lone pair's "du" line places it beside its atom; it is no bond (a dative one is kept).
      if (intType == 0 && (IsLonePair(*begin) || IsLonePair(*end))) mol_.DeleteBond(bond);
    }
    return true;
  }

  // Text fields are bounded; a longer one is not cut (the cut text would pass for a real name or
  // type) but refuses the record.
  bool RefuseLongField(const char* what, int number) const {
    QZErrorHandler::Warning(
        "Unable to read MOL2 record of %s: a field of %s line %d is longer than %d characters",
        ims_.GetStreamName().c_str(), what, number, static_cast<int>(QZMOL2FieldLimit));
    return false;
  }

  // Room reserved at once for the atom table; more grows as atom lines come.
  static constexpr int kReserveLimit = 1 << 16;

  qzmolistream& ims_;
  QZPlatform::qzistream& input_;
  QZMolBase& mol_;
  QZMOL2RecordFacts& facts_;
  const bool substructureMode_;
  int atomCount_ = -1;  // -1 until a MOLECULE section was read
  int bondCount_ = -1;
  bool moleculeSeen_ = false;
  std::vector<QZAtomBase*> atoms_;  // by MOL2 atom number minus one
  char line_[kLineBuffer] = {};
};

}  // namespace

bool QZParseMOL2Record(qzmolistream& ims, QZMolBase& mol, QZMOL2RecordFacts& facts) {
  facts = QZMOL2RecordFacts();
  return MOL2Parser(ims, mol, facts).Parse();
}

unsigned QZGetMOL2AtomicNumber(const std::string& type, const char* name) {
  if (!type.empty()) {
    char symbol[3] = {type[0], '\0', '\0'};
    if (type.size() > 1 && type[1] != '.') symbol[1] = type[1];
    const unsigned element = QZGetAtomicNumFromSymbol(symbol);
    if (element != 0) return element;
  }
  return QZGetAtomicNumFromAtomName(name);
}

uint32_t QZGetMOL2IntBondType(const std::string& type) {
  const char first = type.empty() ? '\0' : type[0];
  const char second = type.size() > 1 ? QZSystem::QZToLower(type[1]) : '\0';
  switch (first) {
    case '2':
      return 2;
    case '3':
      return 3;
    case '4':
      return 4;
    case 'a':
    case 'A':
      return second == 'r' ? 5 : 1;
    case 'd':
    case 'D':
      return second == 'u' ? 0 : 1;
    default:
      return 1;
  }
}

bool QZIsMOL2NotConnected(const std::string& type) {
  return type.size() >= 2 && QZSystem::QZToLower(type[0]) == 'n' &&
         QZSystem::QZToLower(type[1]) == 'c';
}

}  // namespace QZChem
