// The MacroModel writer (QZWriteMacroModel).
#include <cctype>  // for std::toupper
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/macromodel/qzmacromodel.h"
#include "chem/formats/macromodel/qzmacromodelholds.h"  // for QZChem::QZMacroModelHolds
#include "chem/formats/macromodel/qzmacromodeltypes.h"  // for QZChem::QZFindMacroModelTypeMeaning
#include "chem/formats/qzoutputline.h"  // for QZChem::QZOneLine
#include "chem/formats/qzwritestereo.h"  // for QZChem::QZFindUnspecifiedStereoBondTheCoordinatesShow
#include "chem/io/qzmolstream.h"                      // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzelements.h"                    // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZGetAtomResidue, ...
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qzstringprintf.h"                // for QZSystem::QZStringPrintf

namespace QZChem {

namespace {

using QZPlatform::qzendl;
using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;
using QZSystem::QZStringPrintf;

// The residue one-letter codes of column 95, by residue name; names that share a residue index
// (TRP and TRY, HIS and HID) share a code.
struct ResidueCode {
  const char* name;
  char code;
};
constexpr ResidueCode kResidueCodes[] = {
    {"ALA", 'A'}, {"ARG", 'R'}, {"ASN", 'N'}, {"ASP", 'D'}, {"GLN", 'Q'}, {"GLU", 'E'},
    {"GLY", 'G'}, {"ILE", 'I'}, {"LEU", 'L'}, {"LYS", 'K'}, {"MET", 'M'}, {"PHE", 'F'},
    {"PRO", 'P'}, {"SER", 'S'}, {"THR", 'T'}, {"TRP", 'W'}, {"TRY", 'W'}, {"TYR", 'Y'},
    {"VAL", 'V'}, {"CYS", 'C'}, {"CSS", 'C'}, {"CYX", 'C'}, {"CSX", 'C'}, {"CYH", 'C'},
    {"CSH", 'C'}, {"HIS", 'H'}, {"HID", 'H'}, {"HIE", 'H'}, {"HIP", 'H'}, {"ASX", 'B'},
    {"GLX", 'Z'}, {"  A", 'a'}, {"ADE", 'a'}, {"  C", 'b'}, {"CYT", 'b'}, {"  G", 'c'},
    {"GUA", 'c'}, {"  T", 'p'}, {"THY", 'p'}, {"  U", 'd'}, {"URA", 'd'}, {"1MA", 'e'},
    {"2MG", 'h'}, {"5MC", 'f'}, {"5MU", 'l'}, {"7MG", 'j'}, {"H2U", 'm'}, {"M2G", 'i'},
    {"OMC", 'g'}, {"OMG", 'k'}, {"PSU", 'n'}, {" YG", 'o'}, {"YG ", 'o'}, {"ACE", '8'},
    {"FOR", '9'}, {"HSE", 'J'}, {"HYP", 'O'}, {"HYL", 'U'}, {"ORN", '1'}, {"PCA", '7'},
    {"SAR", '2'}, {"TAU", '3'}, {"HOH", '0'}, {"WAT", '0'}, {"H2O", '0'}, {"D2O", '0'},
    {"DOD", '0'}, {"DIS", '0'}, {"OD2", '0'}, {"OH2", '0'}, {"SOL", '0'}, {"TIP", '0'}};

char ResidueCodeOf(const std::string& name) {
  const uint32_t index = QZResidueNameToIndex(name);
  for (const ResidueCode& row : kResidueCodes) {
    const bool same = index != 0 ? QZResidueNameToIndex(row.name) == index
                                 : name.compare(0, 3, row.name) == 0 && name.size() <= 3;
    if (same) return row.code;
  }
  return 'X';
}

// " C  " for a one-letter symbol, "CL  " for a two-letter one, " UNK" without one.
std::string ElementAtomName(uint32_t atomicNumber) {
  const std::string symbol = QZGetElementSymbol(atomicNumber);
  if (symbol.empty()) return " UNK";
  if (symbol.size() == 1) return " " + symbol + "  ";
  std::string upper;
  for (const char c : symbol) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.substr(0, 2) + "  ";
}

// " %11.6f", or the column's extreme when the text would not fit its 12 characters.
std::string Coordinate(float value, bool& clamped) {
  std::string text = QZStringPrintf(" %11.6f", static_cast<double>(value));
  if (text.size() <= 12) return text;
  clamped = true;
  return value > 0 ? " 9999.999999" : " -999.999999";
}

std::string AtomLine(const QZMolBase& mol, const QZAtomBase& atom, uint32_t number,
                     const std::vector<uint32_t>& numbers) {
  std::string line = QZStringPrintf(" %3d", atom.GetIntType());
  int written = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* nbr = bond->GetNbr(&atom);
    line += QZStringPrintf(" %5u %c", numbers[nbr->GetIdx()],
                           static_cast<char>('0' + bond->GetOrder()));
    ++written;
  }
  for (; written < QZMacroModelConnections; ++written) line += "     0 0";

  float xyz[3] = {0.0f, 0.0f, 0.0f};
  mol.GetCoords(&atom, xyz);
  bool clamped = false;
  for (const float value : xyz) line += Coordinate(value, clamped);
  if (clamped) {
    QZErrorHandler::Warning("MacroModel atom %u: a coordinate beyond -999.999999 to 9999.999999 "
                            "is written as that limit",
                            number);
  }

  const bool hasResidue = QZAtomHasResidueData(atom);
  const QZResidue& residue = QZGetAtomResidue(atom);
  const int residueNumber = hasResidue ? residue.ResidueNumber : 1;
  const char code = hasResidue ? ResidueCodeOf(residue.Name) : 'X';
  const char chain =
      hasResidue ? (residue.ChainId.empty() ? ' ' : residue.ChainId[0]) : 'A';
  const std::string residueName = hasResidue ? residue.Name.substr(0, 4) : "MOL";
  // An atom of a type without a meaning (0: no type of its element) keeps its element only in
  // the name column.
  QZMacroModelTypeMeaning meaning{0, 0, 0};
  const bool nameCarriesElement =
      !hasResidue || !QZFindMacroModelTypeMeaning(atom.GetIntType(), meaning);
  const std::string atomName = nameCarriesElement ? ElementAtomName(atom.GetAtomicNum())
                                                  : std::string(atom.GetName()).substr(0, 4);
  const size_t chargeColumn = line.size() + 12;  // behind " %5d%c%c   0"
  line += QZStringPrintf(" %5d%c%c   0%9.5f          %-4s %-4s", residueNumber, code, chain,
                         atom.GetPartialCharge(), residueName.c_str(), atomName.c_str());
  // Columns 110-118 repeat the charge of columns 101-109.
  line.replace(chargeColumn + 9, 9, line, chargeColumn, 9);
  return line;
}

// A record keeps stereo only in the coordinates, so a double bond left without cis/trans stereo
// reads back with the stereo they show: said once, naming the first such bond.
void WarnOfUnmarkableCisTrans(const QZMolBase& mol, const std::vector<uint32_t>& numbers) {
  const QZBondBase* bond = QZFindUnspecifiedStereoBondTheCoordinatesShow(mol);
  if (!bond) return;
  QZErrorHandler::Warning(
      "MacroModel: '%s' is written without the unspecified cis/trans stereo of the double bond "
      "between atoms %u and %u, which a record cannot mark (a reader takes it from the "
      "coordinates).",
      mol.GetTitle(), numbers[bond->GetBgnIdx()], numbers[bond->GetEndIdx()]);
}

}  // namespace

bool QZWriteMacroModel(qzmolostream& oms, const QZMolBase& mol) {
  if (!QZMacroModelHolds(mol)) return false;
  oms << QZStringPrintf(" %5u  %.70s", mol.NumAtoms(), QZOneLine(mol.GetTitle()).c_str()) << qzendl;
  std::vector<uint32_t> numbers(mol.GetMaxAtomIdx(), 0);
  uint32_t number = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) numbers[atom->GetIdx()] = ++number;
  WarnOfUnmarkableCisTrans(mol, numbers);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    oms << AtomLine(mol, **atom, numbers[atom->GetIdx()], numbers) << qzendl;
  }
  return true;
}

}  // namespace QZChem
