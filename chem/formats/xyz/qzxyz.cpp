#include "chem/formats/xyz/qzxyz.h"

#include <cctype>  // for std::isdigit
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/io/qzmolstream.h"              // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"            // for QZChem::QZGetAtomicNumFromSymbol, ...
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/perception/qzformalcharges.h"  // for QZChem::QZHasPartialCharges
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
unsigned ElementOf(const std::string& field) {
  const unsigned element = QZGetAtomicNumFromSymbol(field.c_str());
  if (element != 0 || !std::isdigit(static_cast<unsigned char>(field[0]))) return element;
  unsigned number = 0;
  return QZSystem::QZParseUnsigned(field, number) ? number : 0;
}

bool ReadAtom(QZMolBase& mol, const std::string& line, std::vector<std::string>& fields) {
  fields.clear();
  QZSystem::QZSplit(fields, line, " \t", QZSystem::QZDelimiterRuns::Collapse);
  if (fields.size() < 4) return false;
  QZAtomBase* atom = mol.NewAtom(0u);
  const unsigned element = ElementOf(fields[0]);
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
  if (fields.size() > 4 && QZSystem::QZParseDouble(fields[4], charge)) {
    atom->SetPartialCharge(charge);
  }
  return true;
}

std::string Label(const QZAtomBase& atom, bool writeSymbols) {
  const uint32_t element = atom.GetAtomicNum();
  if (writeSymbols) {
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
  for (unsigned i = 0; i < count; ++i) {
    if (!input.GetLine(line) || line.empty() || !ReadAtom(mol, line, fields)) return false;
  }
  return true;
}

void QZWriteXYZ(qzmolostream& oms, const QZMolBase& mol, bool writeCharges, bool writeSymbols,
                bool doublePrecision) {
  const bool charges = writeCharges && QZHasPartialCharges(mol);
  oms << std::to_string(mol.NumAtoms()) << qzendl;
  oms << mol.GetTitle() << qzendl;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3] = {0.0, 0.0, 0.0};
    mol.GetCoords(*atom, xyz);
    const std::string label = Label(**atom, writeSymbols);
    std::string line = QZSystem::QZStringPrintf(
        doublePrecision ? "%-3s %23.18f %23.18f %23.18f" : "%-3s %10.5f %10.5f %10.5f",
        label.c_str(), xyz[0], xyz[1], xyz[2]);
    if (charges) line += QZSystem::QZStringPrintf(" %6.3f", atom->GetPartialCharge());
    oms << line << qzendl;
  }
}

}  // namespace QZChem
