#include "chem/formats/mol2/qzmol2writer.h"

#include <algorithm>  // for std::min, std::max
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/mol2/qzmol2flavors.h"        // for QZChem::QZOFlavor::MOL2
#include "chem/formats/mol2/qzmol2losses.h"         // for QZChem::QZWarnMOL2Losses, ...
#include "chem/formats/mol2/qzmol2typecharges.h"    // for QZChem::QZFindMOL2ChargesReadOtherwise
#include "chem/formats/mol2/qztripostypes.h"       // for QZChem::QZGetTriposAtomTypeIndex, ...
#include "chem/formats/qzmolannotations.h"         // for QZChem::QZGetMolComment
#include "chem/formats/qzoutputline.h"  // for QZChem::QZOneLine
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzelements.h"                 // for QZChem::QZGetElementSymbol
#include "chem/model/qzgeometryhelpers.h"          // for QZChem::QZFloatPoint, QZGetFloatPoint
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/perception/qzexplicithydrogens.h"   // for QZChem::QZAddExplicitHydrogens
#include "chem/perception/qzformalcharges.h"       // for QZChem::QZHasPartialCharges
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZGetAtomResidue, ...
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex
#include "foundation/qzcharclass.h"                // for QZSystem::QZToLower
#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "foundation/qzstringprintf.h"             // for QZSystem::QZStringPrintf

namespace QZChem {

namespace {

using QZPlatform::qzflush;
using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;
using QZSystem::QZStringPrintf;

constexpr uint32_t kLargestAtomicNumber = 118;

struct WriteOptions {
  bool fiveDecimals = false;
  bool forcefield = false;
};

const char* ChargeFormat(const WriteOptions& options) {
  return options.fiveDecimals ? " %10.5f" : " %10.4f";
}

bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; }

// A name as one field of a line: fields are split at white space, so a blank or control byte
// inside a name (a residue name padded as PDB columns are, "00 1") would shift the columns after
// it, and an empty name would leave its column out. The name is trimmed and each such byte inside
// it becomes '_'; a name of none else is written as none.
std::string FieldOf(const std::string& name, const char* none) {
  size_t first = 0;
  size_t end = name.size();
  while (first < end && IsBlankByte(name[first])) ++first;
  while (end > first && IsBlankByte(name[end - 1])) --end;
  if (first == end) return none;
  std::string field = name.substr(first, end - first);
  for (char& c : field) {
    if (IsBlankByte(c)) c = '_';
  }
  return field;
}

// The substructure counters of the ATOM section: s counts runs of equal residue records from 1,
// u the runs without residue data from 0.
class SubstructureColumns {
 public:
  explicit SubstructureColumns(bool forcefield) : forcefield_(forcefield) {}

  std::string Next(const QZAtomBase& atom) {
    const QZResidue& residue = QZGetAtomResidue(atom);
    if (!previous_ || !QZResiduesEqual(residue, QZGetAtomResidue(*previous_))) {
      ++run_;
      if (!QZAtomHasResidueData(atom)) ++unnamed_;
      runResidueNumber_ = residue.ResidueNumber;
    }
    previous_ = &atom;
    return Columns(atom);
  }

  // The columns of the current run for an atom of it (a hydrogen line repeats its parent's).
  std::string Columns(const QZAtomBase& atom) const {
    if (!QZAtomHasResidueData(atom)) return QZStringPrintf(" %5d <%d>    ", run_, unnamed_);
    const QZResidue& residue = QZGetAtomResidue(atom);
    const char* standard = QZGetStandardResidueName(residue);
    const std::string name = standard ? standard : FieldOf(residue.Name, "UNL");
    if (forcefield_) return QZStringPrintf(" %5d %s    ", run_, name.c_str());
    return QZStringPrintf(" %5d %s%-4d", run_, name.c_str(), runResidueNumber_);
  }

 private:
  bool forcefield_;
  const QZAtomBase* previous_ = nullptr;
  int run_ = 0;
  int unnamed_ = -1;
  int runResidueNumber_ = 0;
};

// The Forcefield flavor writes nothing unless every atom has a type and a name.
bool ForcefieldReady(const QZMolBase& mol) {
  bool ready = true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetType()[0] == '\0') {
      QZErrorHandler::Warning("Unable to write Forcefield-flavor MOL2 file: missing type for atom %d",
                              static_cast<int>(atom->GetIdx()));
      ready = false;
    } else if (atom->GetName()[0] == '\0') {
      QZErrorHandler::Warning("Unable to write Forcefield-flavor MOL2 file: missing name for atom %d",
                              static_cast<int>(atom->GetIdx()));
      ready = false;
    }
  }
  return ready;
}

uint32_t SumImplicitHydrogens(const QZMolBase& mol) {
  uint32_t sum = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) sum += atom->GetImplicitHCount();
  return sum;
}

// The positions of the implicit hydrogens in the order they are written (by parent, then one
// after the other): made explicit on a copy, which places them in a 3D molecule and leaves them
// on their parent elsewhere.
std::vector<QZFloatPoint> HydrogenPositions(const QZMolBase& mol) {
  QZGraphMolecule copy;
  copy.CopyFrom(mol);
  const uint32_t heavy = copy.NumAtoms();
  QZAddExplicitHydrogens(copy, false, true);
  std::vector<QZFloatPoint> positions;
  uint32_t number = 0;
  for (QZIterHandle<QZAtomBase> atom(copy.GetAtoms()); atom; ++atom) {
    if (++number > heavy) positions.push_back(QZGetFloatPoint(copy, *atom));
  }
  return positions;
}

void WriteMolecule(qzmolostream& oms, const QZMolBase& mol, uint32_t hydrogens,
                   uint32_t substructures) {
  oms << "@<TRIPOS>MOLECULE" << '\n';
  const char* title = mol.GetTitle();
  // A line break in the title or the comment would end its line and break the record.
  oms << (title[0] != '\0' ? QZOneLine(title) : "*****") << '\n';
  oms << QZStringPrintf("%5u %5u %5u", mol.NumAtoms() + hydrogens, mol.NumBonds() + hydrogens,
                        substructures)
      << "     0     0" << '\n';
  oms << (substructures > 1 ? "PROTEIN" : "SMALL") << '\n';
  oms << (QZHasPartialCharges(mol) ? "USER_CHARGES" : "NO_CHARGES") << '\n';
  oms << "" << '\n';
  const char* comment = QZGetMolComment(mol);
  if (comment[0] != '\0') oms << QZOneLine(comment) << '\n';
}

void WriteAtoms(qzmolostream& oms, const QZMolBase& mol, uint32_t hydrogens,
                const WriteOptions& options, std::vector<uint32_t>& serials) {
  oms << "@<TRIPOS>ATOM" << '\n';
  const char* chargeFormat = ChargeFormat(options);
  uint32_t serial = 0;
  SubstructureColumns columns(options.forcefield);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    mol.GetCoords(*atom, xyz);
    serials[atom->GetIdx()] = ++serial;
    const char* symbol = QZGetElementSymbol(atom->GetAtomicNum());
    const std::string name = FieldOf(atom->GetName(), symbol[0] != '\0' ? symbol : "Du");
    oms << QZStringPrintf("  %5u %-8s %9.4f %9.4f %9.4f %-5s", serial, name.c_str(), xyz[0],
                          xyz[1], xyz[2], QZGetMOL2TypeColumn(**atom))
        << columns.Next(**atom) << QZStringPrintf(chargeFormat, atom->GetPartialCharge())
        << '\n';
  }
  if (hydrogens == 0) return;
  const std::vector<QZFloatPoint> positions = HydrogenPositions(mol);
  size_t next = 0;
  SubstructureColumns parentColumns(options.forcefield);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const std::string substructure = parentColumns.Next(**atom);
    for (uint32_t h = 0; h < atom->GetImplicitHCount(); ++h) {
      // The copy makes as many hydrogens as the counts say; the guard only keeps a mismatch from
      // reading past the positions.
      const QZFloatPoint at =
          next < positions.size() ? positions[next++] : QZGetFloatPoint(mol, *atom);
      oms << QZStringPrintf("  %5u H        %9.4f %9.4f %9.4f H    ", ++serial, at.xyz[0],
                            at.xyz[1], at.xyz[2])
          << substructure << "     0.0000" << '\n';
    }
  }
}

// An N.4 nitrogen carries its +1 in the type for every reader, and so does the pair of O.co2
// oxygens of a carboxylate its -1; a record whose charges are all of these kinds needs no charge
// records.
bool ChargeInType(const QZAtomBase& atom) {
  const int charge = atom.GetFormalCharge();
  if (charge == 1) return QZTriposTypeIndexFromName(QZGetMOL2TypeColumn(atom)) == QZTriposType::N4;
  if (charge != -1) return false;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (QZIsMOL2CarboxylateBond(**bond, QZGetMOL2TypeColumn)) return true;
  }
  return false;
}

const char* StoredBondType(const QZBondBase& bond) { return bond.GetType(); }

// Open Babel takes formal charges from these records (a line "N 1" for atom N, then "charge C"),
// since the Tripos types carry only some of them. (RDKit 2022.09 refuses a charged record that has
// them; it guesses the charges from the valences without them.)
void WriteChargeAttributes(qzmolostream& oms, const std::vector<const QZAtomBase*>& atoms,
                           const std::vector<uint32_t>& serials) {
  if (atoms.empty()) return;
  oms << "@<TRIPOS>UNITY_ATOM_ATTR" << '\n';
  for (const QZAtomBase* atom : atoms) {
    oms << QZStringPrintf("%u 1", serials[atom->GetIdx()]) << '\n'
        << QZStringPrintf("charge %d", atom->GetFormalCharge()) << '\n';
  }
}

void WriteBonds(qzmolostream& oms, const QZMolBase& mol, uint32_t hydrogens,
                const std::vector<uint32_t>& serials,
                const char* (*bondColumn)(const QZBondBase& bond)) {
  oms << "@<TRIPOS>BOND" << '\n';
  uint32_t number = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t a = serials[bond->GetBgnIdx()];
    const uint32_t b = serials[bond->GetEndIdx()];
    oms << QZStringPrintf("  %4u %4u %4u ", ++number, std::min(a, b), std::max(a, b))
        << bondColumn(**bond) << '\n';
  }
  if (hydrogens == 0) return;
  uint32_t parent = 0;
  uint32_t hydrogen = mol.NumAtoms();
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    ++parent;
    for (uint32_t h = 0; h < atom->GetImplicitHCount(); ++h) {
      oms << QZStringPrintf("  %4u %4u %4u 1", ++number, parent, ++hydrogen) << '\n';
    }
  }
}

char ChainCharacter(const QZResidue& residue) {
  const char chain = residue.ChainId.empty() ? ' ' : residue.ChainId[0];
  return IsBlankByte(chain) ? 'A' : chain;
}

void WriteSubstructures(qzmolostream& oms, const QZMolBase& mol, bool forcefield) {
  oms << "@<TRIPOS>SUBSTRUCTURE" << '\n';
  const QZAtomBase* previous = nullptr;
  int number = 0;
  int unnamed = -1;
  uint32_t serial = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    ++serial;
    const QZResidue& residue = QZGetAtomResidue(**atom);
    if (previous && QZResiduesEqual(residue, QZGetAtomResidue(*previous))) continue;
    previous = *atom;
    ++number;
    const char* standard = QZGetStandardResidueName(residue);
    const char chain = ChainCharacter(residue);
    if (standard) {
      oms << QZStringPrintf(" %5d %s%-4d %5u RESIDUE 1 %c     %s", number, standard,
                            residue.ResidueNumber, serial, chain, standard);
    } else if (!QZAtomHasResidueData(**atom)) {
      oms << QZStringPrintf(" %5d <%d>     %5u GROUP 0 A     ****", number, ++unnamed, serial);
    } else if (forcefield) {
      oms << QZStringPrintf(" %5d %s     %5u GROUP   0 %c     ****", number,
                            FieldOf(residue.Name, "UNL").c_str(), serial, chain);
    } else {
      oms << QZStringPrintf(" %5d %s%-4d %5u GROUP   0 %c     ****", number,
                            FieldOf(residue.Name, "UNL").c_str(), residue.ResidueNumber, serial,
                            chain);
    }
    oms << '\n';
  }
}

// What one record is written from.
struct Record {
  const QZMolBase& mol;
  uint32_t substructures;  // 0: no SUBSTRUCTURE section
  uint32_t hydrogens;      // implicit hydrogens, written as atoms
  WriteOptions options;
};

void WriteRecord(qzmolostream& oms, const Record& record,
                 const std::vector<const QZAtomBase*>& chargeRecords) {
  std::vector<uint32_t> serials(record.mol.GetMaxAtomIdx(), 0);
  WriteMolecule(oms, record.mol, record.hydrogens, record.substructures);
  WriteAtoms(oms, record.mol, record.hydrogens, record.options, serials);
  WriteChargeAttributes(oms, chargeRecords, serials);
  WriteBonds(oms, record.mol, record.hydrogens, serials,
             chargeRecords.empty() ? QZGetMOL2BondColumn : StoredBondType);
  if (record.substructures != 0) WriteSubstructures(oms, record.mol, record.options.forcefield);
}

// The atoms that get a charge record: none when the types carry every charge, our reader takes the
// others from them rightly and no neutral atom's charge is left to its valence; else every charged
// atom and, with "charge 0", the neutral ones a reader would charge (a record with charge records
// states all its charges, and readers guess none then).
std::vector<const QZAtomBase*> ChargeRecordAtoms(const Record& record, bool explicitH) {
  std::vector<uint8_t> neutralStated(record.mol.GetMaxAtomIdx(), 0);
  bool needed = false;
  for (QZIterHandle<QZAtomBase> atom(record.mol.GetAtoms()); atom; ++atom) {
    if (atom->GetFormalCharge() != 0 && !ChargeInType(**atom)) needed = true;
    if (QZMOL2ValenceLeavesChargeOpen(**atom)) {
      neutralStated[atom->GetIdx()] = 1;
      needed = true;
    }
  }
  if (!needed) {
    const QZMOL2RecordText text{QZGetMOL2TypeColumn, ChargeFormat(record.options),
                                QZGetMOL2BondColumn};
    const std::vector<const QZAtomBase*> wrong =
        QZFindMOL2ChargesReadOtherwise(record.mol, text, explicitH);
    if (wrong.empty()) return wrong;
    for (const QZAtomBase* atom : wrong) neutralStated[atom->GetIdx()] = 1;
  }
  std::vector<const QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(record.mol.GetAtoms()); atom; ++atom) {
    if (atom->GetFormalCharge() != 0 || neutralStated[atom->GetIdx()]) atoms.push_back(*atom);
  }
  return atoms;
}

}  // namespace

const char* QZGetMOL2TypeColumn(const QZAtomBase& atom) {
  const uint32_t element = atom.GetAtomicNum();
  const char* type = atom.GetType();
  const bool dummy = type[0] == '\0' || (QZSystem::QZToLower(type[0]) == 'd' &&
                                          QZSystem::QZToLower(type[1]) == 'u' && type[2] == '\0');
  return dummy && element >= 1 && element <= kLargestAtomicNumber ? QZGetElementSymbol(element)
                                                                  : type;
}

const char* QZGetMOL2BondColumn(const QZBondBase& bond) {
  return QZIsMOL2CarboxylateBond(bond, QZGetMOL2TypeColumn) ? "ar" : bond.GetType();
}

uint32_t QZCountSubstructures(const QZMolBase& mol) {
  uint32_t count = 0;
  const QZAtomBase* previous = nullptr;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!previous || !QZResiduesEqual(QZGetAtomResidue(**atom), QZGetAtomResidue(*previous))) {
      ++count;
    }
    previous = *atom;
  }
  return count;
}

const char* QZGetStandardResidueName(const QZResidue& residue) {
  constexpr uint32_t kCysteineVariants[] = {25, 26};
  constexpr uint32_t kHistidineVariants[] = {29, 30, 31};
  constexpr uint32_t kWater = 113;
  const uint32_t index = QZResidueNameToIndex(residue.Name);
  if (index >= 1 && index <= 20) return QZResidueIndexToName(index);
  for (const uint32_t variant : kCysteineVariants) {
    if (index == variant) return "CYS";
  }
  for (const uint32_t variant : kHistidineVariants) {
    if (index == variant) return "HIS";
  }
  return index == kWater ? "HOH" : nullptr;
}

bool QZWriteMOL2(qzmolostream& oms, const QZMolBase& mol, bool forceSubstructures) {
  const uint32_t flavor = oms.GetFlavor(QZFormat::MOL2);
  WriteOptions options;
  options.fiveDecimals = (flavor & QZOFlavor::MOL2::FiveDecimalCharges) != 0;
  options.forcefield = (flavor & QZOFlavor::MOL2::Forcefield) != 0;
  if (options.forcefield && !ForcefieldReady(mol)) return false;

  Record record{mol, QZCountSubstructures(mol), SumImplicitHydrogens(mol), options};
  if (!forceSubstructures && record.substructures == 1 && !options.forcefield) {
    record.substructures = 0;
  }
  const bool allHydrogensRead = oms.GetFormat() == QZFormat::MOL2H;
  const std::vector<const QZAtomBase*> chargeRecords = ChargeRecordAtoms(record, allHydrogensRead);
  if (!allHydrogensRead) {
    const bool chargesStated = !chargeRecords.empty();
    const QZMOL2RecordText text{QZGetMOL2TypeColumn, ChargeFormat(options),
                                chargesStated ? StoredBondType : QZGetMOL2BondColumn};
    if (!QZCheckMOL2HydrogensKept(mol, text, chargesStated)) return false;
  }
  QZWarnMOL2Losses(mol);
  WriteRecord(oms, record, chargeRecords);
  // One flush per record: with one per line, a file of 10^5 molecules cost millions of system
  // calls.
  oms << qzflush;
  return true;
}

}  // namespace QZChem
