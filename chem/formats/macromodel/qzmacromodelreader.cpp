// The MacroModel reader (QZReadMacroModel, QZReadMacroModelAtoms, QZParseMacroModelInt).
#include <cstdlib>        // for std::strtof
#include <cstring>        // for std::strlen, std::memcpy
#include <string>         // for std::string
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include "chem/formats/macromodel/qzmacromodel.h"
#include "chem/formats/macromodel/qzmacromodeltypes.h"  // for QZChem::QZFindMacroModelTypeMeaning
#include "chem/formats/qzdrawingdimension.h"  // for QZChem::QZSetDimensionOfReadCoordinates
#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"                      // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzrepeatedbonds.h"                 // for QZChem::QZAddFileBond
#include "chem/perception/qzatombondqueries.h"          // for QZChem::QZGetFirstNbrAtom
#include "chem/perception/residue/qzresidue.h"          // for QZChem::QZResidue, ...
#include "chem/perception/residue/qzresidueatomorder.h"  // for QZChem::QZOrderAtomsByResidue
#include "chem/perception/residue/qzresiduetables.h"    // for QZChem::QZResidueNameToIndex
#include "foundation/qzerrorhandler.h"                  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

// The 0-based offset of the title in the header line.
constexpr size_t kTitleColumn = 7;
// Header lines are read with at most 80 characters, atom lines with at most 132.
constexpr size_t kHeaderBuffer = 81;
constexpr size_t kAtomBuffer = 133;
// The last amino-acid index (those with a one-letter code) and the nucleotides A, C, G, T, U.
constexpr uint32_t kLastAminoAcidIndex = 33;
constexpr uint32_t kNucleotideIndices[] = {35, 36, 37, 39, 40};

struct Connection {
  size_t from;
  size_t to;
  unsigned order;
};

// The 1-based columns first to last of a line known to reach column last.
std::string Columns(const char* line, size_t first, size_t last) {
  return std::string(line + first - 1, last - first + 1);
}

// "%g" of an 11- or 9-character field; 0 when it holds no number.
float ReadFloat(const char* line, size_t first, size_t last) {
  const std::string field = Columns(line, first, last);
  return std::strtof(field.c_str(), nullptr);
}

// The element of a PDB-aligned atom name of four columns: " C  " carbon (one letter after a
// blank), "HG  " mercury (two letters from the first column); 0 for any other name.
uint32_t ElementFromAtomName(const char* name) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  char symbol[3] = {'\0', '\0', '\0'};
  if (name[0] == ' ' && letter(name[1]) && !letter(name[2])) {
    symbol[0] = name[1];
  } else if (letter(name[0]) && letter(name[1]) && !letter(name[2])) {
    symbol[0] = name[0];
    symbol[1] = static_cast<char>(name[1] >= 'A' && name[1] <= 'Z' ? name[1] - 'A' + 'a' : name[1]);
  } else {
    return 0;
  }
  return QZGetAtomicNumFromSymbol(symbol);
}

bool IsHetero(const std::string& name) {
  const uint32_t index = QZResidueNameToIndex(name);
  if (index >= 1 && index <= kLastAminoAcidIndex) return false;
  for (const uint32_t nucleotide : kNucleotideIndices) {
    if (index == nucleotide) return false;
  }
  return true;
}

class AtomLineReader {
 public:
  AtomLineReader(const qzmolistream& ims, QZMolBase& mol, std::vector<QZAtomBase*>& atoms)
      : ims_(ims), mol_(mol), atoms_(atoms) {}

  void Read(const char* line) {
    const size_t length = std::strlen(line);
    const size_t number = atoms_.size() + 1;
    const int type = QZParseMacroModelInt(line + 1, 3);
    QZMacroModelTypeMeaning meaning{0, 0, 0};
    if (!QZFindMacroModelTypeMeaning(type, meaning)) {
      // Elements without a type of their own (mercury, platinum, ...) are written with type 0
      // and their element in the atom name.
      meaning.atomicNumber = length >= 128 ? ElementFromAtomName(line + 124) : 0;
      if (meaning.atomicNumber == 0) {
        QZErrorHandler::Warning("unknown macromodel atomtype #%d\n", type);
      }
    }
    QZAtomBase* atom = mol_.NewAtom(meaning.atomicNumber);
    if (meaning.implicitHydrogens) atom->SetImplicitHCount(meaning.implicitHydrogens);
    if (meaning.formalCharge) atom->SetFormalCharge(meaning.formalCharge);
    atom->SetIntType(type);
    atoms_.push_back(atom);

    for (size_t j = 0; j < QZMacroModelConnections && length >= 8 * j + 12; ++j) {
      const char order = line[11 + 8 * j];
      if (order == '0') continue;
      const auto nbr = static_cast<unsigned>(QZParseMacroModelInt(line + 5 + 8 * j, 5));
      if (nbr <= number) continue;  // each bond once, from its lower-numbered atom
      if (order < '1' || order > '9') {
        // Taken as a number it would be a bond order of its character code.
        QZErrorHandler::Warning(
            "MacroModel record \"%s\" of %s, atom line %u: bond order '%c' to atom %u is no "
            "digit; no bond",
            mol_.GetTitle(), ims_.GetStreamName().c_str(), static_cast<unsigned>(number), order,
            nbr);
        continue;
      }
      connections_.push_back({number - 1, nbr - 1, static_cast<unsigned>(order - '0')});
    }

    float xyz[3] = {0.0f, 0.0f, 0.0f};
    if (length >= 64) xyz[0] = ReadFloat(line, 54, 64);
    if (length >= 76) xyz[1] = ReadFloat(line, 66, 76);
    if (length >= 88) xyz[2] = ReadFloat(line, 78, 88);
    mol_.SetCoords(atom, xyz);
    if (length < 88) return;
    if (length >= 109) atom->SetPartialCharge(ReadFloat(line, 101, 109));
    if (length >= 123) ReadResidue(*atom, line);
    if (length >= 128) atom->SetName(Columns(line, 125, 128));
  }

  // The connections to atoms that exist become bonds.
  void MakeBonds() {
    for (const Connection& connection : connections_) {
      if (connection.to < atoms_.size()) {
        QZAddFileBond(mol_, atoms_[connection.from], atoms_[connection.to], connection.order);
      }
    }
  }

 private:
  static void ReadResidue(QZAtomBase& atom, const char* line) {
    std::string name = Columns(line, 120, 123);
    if (name[3] == ' ') name.resize(3);
    if (name.compare(0, 3, "   ") == 0) return;
    QZResidue residue;
    residue.Name = name;
    residue.ChainId = std::string(1, line[95]);
    residue.ResidueNumber = QZParseMacroModelInt(line + 89, 5);
    residue.HetAtom = IsHetero(name);
    QZSetAtomResidue(atom, residue);
  }

  const qzmolistream& ims_;
  QZMolBase& mol_;
  std::vector<QZAtomBase*>& atoms_;
  std::vector<Connection> connections_;
};

// Serial numbers by residue order: the rank of each atom when the atoms are sorted by residue
// (atoms without residue data as the default residue), the molecule's own order kept.
void NumberResidueSerials(QZMolBase& mol) {
  QZGraphMolecule copy;
  copy.CopyFrom(mol);
  int serial = 0;
  for (QZIterHandle<QZAtomBase> atom(copy.GetAtoms()); atom; ++atom) {
    QZResidue residue = QZGetAtomResidue(**atom);
    residue.SerialNumber = ++serial;
    QZSetAtomResidue(**atom, residue);
  }
  QZOrderAtomsByResidue(copy);
  std::unordered_map<int, int> rank;
  int position = 0;
  for (QZIterHandle<QZAtomBase> atom(copy.GetAtoms()); atom; ++atom) {
    rank[QZGetAtomResidue(**atom).SerialNumber] = ++position;
  }
  int j = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    ++j;
    if (!QZAtomHasResidueData(**atom)) continue;
    QZResidue residue = QZGetAtomResidue(**atom);
    const auto found = rank.find(j);
    residue.SerialNumber = found == rank.end() ? 0 : found->second;
    QZSetAtomResidue(**atom, residue);
  }
}

// Other writers give the single-bonded oxygen of a nitro group or N-oxide type 20, which reads as
// an oxonium: one bond cannot carry O+, so it is the O- of an N+ whose fourth bond shows it.
void ChargeNitroOxygens(QZMolBase& mol) {
  constexpr int kOxoniumType = 20;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!atom->IsOxygen() || atom->GetIntType() != kOxoniumType || atom->GetFormalCharge() != 1 ||
        atom->GetExplicitDegree() != 1 || atom->GetExplicitValence() != 1) {
      continue;
    }
    QZAtomBase* nitrogen = QZGetFirstNbrAtom(**atom);
    if (!nitrogen || !nitrogen->IsNitrogen() || nitrogen->GetFormalCharge() != 0 ||
        nitrogen->GetExplicitValence() != 4) {
      continue;
    }
    atom->SetFormalCharge(-1);
    nitrogen->SetFormalCharge(1);
  }
}

}  // namespace

int QZParseMacroModelInt(const char* text, int width) {
  int value = 0;
  bool negative = false;
  for (int i = 0; i < width && text[i] != '\0'; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      // Saturates rather than overflowing on a field of many digits.
      value = value > 100000000 ? value : value * 10 + (c - '0');
    } else if (c == '-') {
      negative = true;
    }
  }
  return negative ? -value : value;
}

bool QZReadMacroModelAtoms(qzmolistream& ims, QZMolBase& mol, std::vector<QZAtomBase*>& atoms,
                           int count) {
  if (count < 0) {
    QZErrorHandler::Warning("Unable to read MacroModel record \"%s\" of %s: atom count %d",
                            mol.GetTitle(), ims.GetStreamName().c_str(), count);
    return false;
  }
  QZPlatform::qzistream& input = ims.GetStream();
  AtomLineReader reader(ims, mol, atoms);
  char line[kAtomBuffer];
  for (int i = 0; count == 0 || i < count; ++i) {
    const bool got = input.GetLineBuffer(line, sizeof line);
    if (count == 0 && (!got || std::strlen(line) <= 3)) break;
    if (!got || std::strlen(line) <= 3) return false;
    reader.Read(line);
  }
  reader.MakeBonds();
  if (QZHasResidues(mol)) NumberResidueSerials(mol);
  return true;
}

bool QZReadMacroModel(qzmolistream& ims, QZMolBase& mol) {
  mol.SetDimension(3);
  char header[kHeaderBuffer];
  if (!ims.GetStream().GetLineBuffer(header, sizeof header)) return false;
  const size_t length = std::strlen(header);
  if (length < 6) return false;
  const int count = QZParseMacroModelInt(header + 1, 5);
  // The title starts in column 8 (other writers put it there; ours writes a blank first).
  if (length > kTitleColumn) {
    std::string title(header + kTitleColumn);
    const size_t first = title.find_first_not_of(' ');
    if (first != std::string::npos) {
      mol.SetTitle(title.substr(first, title.find_last_not_of(' ') - first + 1));
    }
  }
  std::vector<QZAtomBase*> atoms;
  if (!QZReadMacroModelAtoms(ims, mol, atoms, count)) return false;
  ChargeNitroOxygens(mol);
  QZSetDimensionOfReadCoordinates(mol);
  return true;
}

}  // namespace QZChem
