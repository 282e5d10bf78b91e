/*
 * Reads and writes molecules as XYZ text. Reading takes the atom count and the title, then turns
 * each atom line into a new atom, stopping at the first line that fails. Writing mirrors that
 * layout, with the label style, charge column and precision chosen by the caller.
 */
#include "chem/formats/qzoutputline.h"  // for QZChem::QZOneLine
#include "chem/formats/xyz/qzxyz.h"

#include <cctype>  // for std::isdigit
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/io/qzmolstream.h"              // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"            // for QZChem::QZGetAtomicNumFromSymbol, ...
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/perception/qzformalcharges.h"  // for QZChem::QZHasPartialCharges
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qzparse.h"               // for QZSystem::QZParseDouble, QZParseUnsigned
#include "foundation/qzsplit.h"               // for QZSystem::QZSplit
#include "foundation/qzstringprintf.h"        // for QZSystem::QZStringPrintf
#include "foundation/qzstringutil.h"          // for QZSystem::QZTrim

namespace QZChem {

namespace {

using QZPlatform::qzendl;
using QZSystem::QZIterHandle;

// The element of the first field: a symbol, else an atomic number in decimal; 0 for neither.
// False, with a warning, for a number beyond the element table.
bool ElementOf(const qzmolistream& ims, const std::string& field, unsigned line,
               unsigned& element) {
  // The symbol lookup goes first; a field that matches no symbol and does not start with a digit
  // returns true with element 0, which tells ReadAtom to keep the text as a name.
  element = QZGetAtomicNumFromSymbol(field.c_str());
  if (element != 0 || !std::isdigit(static_cast<unsigned char>(field[0]))) return true;
  unsigned number = 0;
  if (!QZSystem::QZParseUnsigned(field, number)) {
    // "12C" starts with a digit but is no number, so it ends up as a name, while a string of
    // digits too long to parse is set to QZNumElements so that the range check below rejects it.
    if (field.find_first_not_of("0123456789") != std::string::npos) return true;  // a name
    number = QZNumElements;  // too many digits for a number
  }
  if (number >= QZNumElements) {
    QZSystem::QZErrorHandler::Warning(
        "Unable to read XYZ record of %s: atom line %u has atomic number %s, beyond the element "
        "table (0 to %u)",
        ims.GetStreamName().c_str(), line, field.c_str(), QZNumElements - 1);
    return false;
  }
  element = number;
  return true;
}

bool ReadAtom(const qzmolistream& ims, QZMolBase& mol, const std::string& line, unsigned number,
              std::vector<std::string>& fields) {
  fields.clear();
  QZSystem::QZSplit(fields, line, " \t", QZSystem::QZDelimiterRuns::Collapse);
  // Element and three coordinates are the minimum; a fifth field is optional.
  if (fields.size() < 4) return false;
  unsigned element = 0;
  if (!ElementOf(ims, fields[0], number, element)) return false;
  // The atom joins mol before its coordinates are parsed, so a line with an unreadable coordinate
  // still leaves an atom behind although the read fails.
  QZAtomBase* atom = mol.NewAtom(0u);
  if (element != 0) {
    atom->SetAtomicNum(element);
  } else {
    atom->SetName(fields[0]);
  }
  double xyz[3] = {0.0, 0.0, 0.0};
  for (size_t i = 0; i < 3; ++i) {
    if (!QZSystem::QZParseDouble(fields[i + 1], xyz[i])) return false;
  }
  mol.SetCoords(atom, xyz);
  double charge = 0.0;
  // A fifth field that is no number is ignored rather than failing the line.
  if (fields.size() > 4 && QZSystem::QZParseDouble(fields[4], charge)) {
    atom->SetPartialCharge(charge);
  }
  return true;
}

std::string Label(const QZAtomBase& atom, bool writeSymbols) {
  const uint32_t element = atom.GetAtomicNum();
  if (writeSymbols) {
    // An element without a symbol falls back to its number, except element 0, which is written as
    // "X"; without writeSymbols it is written as "0".
    const char* symbol = QZGetElementSymbol(element);
    if (symbol[0] != '\0') return symbol;
    if (element == 0) return "X";
  }
  return std::to_string(element);
}

}  // namespace

bool QZReadXYZ(qzmolistream& ims, QZMolBase& mol) {
  mol.SetDimension(3);
  QZPlatform::qzistream& input = ims.GetStream();
  std::string line;
  unsigned count = 0;
  if (!input.GetLine(line) || !QZSystem::QZParseUnsigned(line, count)) return false;
  if (!input.GetLine(line)) return false;
  mol.SetTitle(QZSystem::QZTrim(line));
  std::vector<std::string> fields;
  // A count of 0 skips the loop and succeeds with a title and no atoms. The atom number passed on
  // starts at 1 and serves the warning in ElementOf.
  for (unsigned i = 0; i < count; ++i) {
    if (!input.GetLine(line) || line.empty() || !ReadAtom(ims, mol, line, i + 1, fields)) {
      return false;
    }
  }
  return true;
}

void QZWriteXYZ(qzmolostream& oms, const QZMolBase& mol, bool writeCharges, bool writeSymbols,
                bool doublePrecision) {
  // Decided once for the whole molecule, so that every atom line has the same columns.
  const bool charges = writeCharges && QZHasPartialCharges(mol);
  oms << std::to_string(mol.NumAtoms()) << qzendl;
  // The title has to stay on one line, since a reader takes the lines after it as atoms.
  oms << QZOneLine(mol.GetTitle()) << qzendl;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3] = {0.0, 0.0, 0.0};
    mol.GetCoords(*atom, xyz);
    const std::string label = Label(**atom, writeSymbols);
    // The literal spaces between the formats keep fields apart even when a value outgrows its
    // width, which the split in ReadAtom needs. In "%10.5f", -1.5 becomes "-1.50000" with two
    // blanks before it.
    std::string line = QZSystem::QZStringPrintf(
        doublePrecision ? "%-3s %23.18f %23.18f %23.18f" : "%-3s %10.5f %10.5f %10.5f",
        label.c_str(), xyz[0], xyz[1], xyz[2]);
    if (charges) line += QZSystem::QZStringPrintf(" %6.3f", atom->GetPartialCharge());
    oms << line << qzendl;
  }
}

}  // namespace QZChem
