#include "chem/formats/pdb/qzpdbwriter.h"

#include <algorithm>  // for std::adjacent_find, std::max, std::sort, std::stable_sort
#include <cstdint>    // for INT32_MAX
#include <initializer_list>  // for std::initializer_list
#include <memory>     // for std::unique_ptr, std::make_unique
#include <optional>   // for std::optional
#include <string>     // for std::string
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <utility>    // for std::pair

#include "chem/formats/cif/qzcifpdbheader.h"     // for QZChem::QZExtractPDBHeaderFromMMCIF
#include "chem/formats/pdb/qzpdbcompliance.h"   // for QZChem::QZMakePDBCompliant
#include "chem/formats/pdb/qzpdbflavors.h"      // for QZChem::QZOFlavor::PDB
#include "chem/formats/pdb/qzpdbkeptapart.h"    // for QZChem::QZNamePDBAtomsKeptApart
#include "chem/formats/pdb/qzpdbresiduelinks.h"  // for QZChem::QZIsPDBBackboneLink, QZInPDBPolymerResidue
#include "chem/formats/pdb/qzpdbstatedcharges.h"  // for QZChem::QZPDBOvervalenceCharge
#include "chem/formats/pdb/qzpdbtext.h"         // for QZChem::QZAppendPDBInt, ...
#include "chem/formats/pdb/qzpdbwrittennames.h"  // for QZChem::QZChoosePDBAtomNames, ...
#include "chem/formats/qzanisou.h"              // for QZChem::QZGetAnisouArray
#include "chem/formats/qzmolannotations.h"      // for QZChem::QZGetPDBDataPairs, QZHasPDBData
#include "chem/formats/qzoutputline.h"  // for QZChem::QZOneLine
#include "chem/formats/qzradicalloss.h"    // for QZChem::QZWarnRadicalsLost
#include "chem/io/qzformat.h"                   // for QZChem::QZGetFormatName
#include "chem/io/qzmolstream.h"                // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzsddatapair.h"            // for QZChem::QZSDDataPair
#include "chem/perception/qzcovalentradius.h"   // for QZChem::QZGetCovalentRadius
#include "chem/perception/qzformalcharges.h"    // for QZChem::QZFormalChargeFromValence
#include "chem/perception/qzimplicith.h"        // for QZChem::QZGetDefaultImplicitHCount
#include "chem/perception/qznbrs.h"             // for QZChem::QZNbrs
#include "chem/perception/qznearestnbrs.h"      // for QZChem::QZNearestNbrs
#include "chem/perception/qzioncharges.h"       // for QZChem::QZGetBareIonCharge
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZGetAtomResidue
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex, ...
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

namespace WriteFlavor = QZOFlavor::PDB;
using QZSystem::QZErrorHandler;

// Lines are collected and handed to the stream in blocks of about this size.
constexpr size_t kFlushSize = 1 << 16;
constexpr size_t kConectEntriesPerLine = 4;
constexpr size_t kMasterLength = 80;

class LineSink {
 public:
  explicit LineSink(qzmolostream& oms) : oms_(oms) {}
  ~LineSink() { Flush(); }
  LineSink(const LineSink&) = delete;
  LineSink& operator=(const LineSink&) = delete;

  void Add(const std::string& line) {
    text_ += line;
    text_ += '\n';
    if (text_.size() >= kFlushSize) Flush();
  }
  void Flush() {
    if (text_.empty()) return;
    oms_ << text_;
    text_.clear();
  }

 private:
  qzmolostream& oms_;
  std::string text_;
};

char ChainCharacter(const QZResidue& residue) {
  return residue.ChainId.empty() ? ' ' : residue.ChainId[0];
}

// Columns 7-27 of an atom, ANISOU or TER record: serial, atom name, alternate location, residue
// name, chain, residue number and insertion code.
void AppendIdentity(std::string& line, int32_t serial, const std::string& name,
                    const QZResidue& residue) {
  QZAppendPDBInt(line, serial, 5);
  line += ' ';
  QZAppendPDBLeft(line, name, 4);
  QZAppendPDBCharacter(line, residue.AlternateLocation);
  QZAppendPDBLeft(line, residue.Name, 3);
  line += ' ';
  QZAppendPDBCharacter(line, ChainCharacter(residue));
  QZAppendPDBInt(line, residue.ResidueNumber, 4);
  QZAppendPDBCharacter(line, residue.InsertCode);
}

void AppendCoordinates(std::string& line, const QZMolBase& mol, const QZAtomBase& atom) {
  double xyz[3] = {0.0, 0.0, 0.0};
  mol.GetCoords(&atom, xyz);
  for (const double value : xyz) {
    if (QZAppendPDBFixed(line, value, 8, 3)) continue;
    QZErrorHandler::Warning(
        "Coordinate %g of atom %u does not fit the PDB coordinate columns, written as %s", value,
        atom.GetIdx(), line.substr(line.size() - 8).c_str());
  }
}

void AppendElementColumns(std::string& line, const QZAtomBase& atom, uint32_t flavor) {
  if (!(flavor & (WriteFlavor::ElementColumn | WriteFlavor::ChargeColumn))) return;
  QZPadPDBLine(line, 76);
  line += QZPDBElementText(atom);
  if (!(flavor & WriteFlavor::ChargeColumn)) return;
  const int charge = atom.GetFormalCharge();
  if (charge >= 1 && charge <= 9) {
    line += static_cast<char>('0' + charge);
    line += '+';
  } else if (charge >= -9 && charge <= -1) {
    line += static_cast<char>('0' - charge);
    line += '-';
  }
}

// Whether a TER record closes the chain before an atom (its residue record, null for none) that
// follows one written with the residue record previous (null when it had none): at a change of
// fragment, and before the atoms without residue records. A reader numbers its fragments by
// these records.
bool ChainEndsBefore(const QZResidue* previous, const QZResidue* residue) {
  return previous && (!residue || residue->FragmentNumber != previous->FragmentNumber);
}

class AtomWriter {
 public:
  AtomWriter(LineSink& sink, const QZMolBase& mol, const std::vector<std::string>& names,
             QZPDBSerials& serials, uint32_t flavor)
      : sink_(sink), mol_(mol), names_(names), serials_(serials), flavor_(flavor) {}

  QZPDBAtomRecords Run() {
    recordSerials_ = RecordSerialsAreUsable();
    nextSerial_ = recordSerials_ ? FirstPlainSerial() : 1;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) {
      if (QZAtomHasResidueData(**atom)) {
        WriteResidueAtom(**atom);
      } else {
        WritePlainAtom(**atom);
      }
    }
    // The last model stays open: its CONECT records follow inside it, where a reader that ends
    // a molecule at ENDMDL still finds them.
    bool modelOpen = false;
    if (previousHadResidue_) {
      CloseChain(false);
      modelOpen = previous_.ModelNumber != 0;
    }
    return {terCount_, modelOpen};
  }

 private:
  // Atoms without a residue record number on after every serial the residue records hold, so
  // that CONECT records name them unambiguously.
  int32_t FirstPlainSerial() const {
    int32_t highest = 0;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) {
      if (QZAtomHasResidueData(**atom)) {
        highest = std::max(highest, QZGetAtomResidue(**atom).SerialNumber);
      }
    }
    return highest < INT32_MAX ? highest + 1 : 1;
  }

  // The residue records' serials name the atoms when each is positive and none repeats; otherwise
  // (components and built molecules leave them 0) the atoms are numbered in the order written, so
  // that CONECT records can name them at all.
  bool RecordSerialsAreUsable() const {
    std::vector<int32_t> seen;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) {
      if (!QZAtomHasResidueData(**atom)) continue;
      const int32_t serial = QZGetAtomResidue(**atom).SerialNumber;
      if (serial <= 0) return false;
      seen.push_back(serial);
    }
    std::sort(seen.begin(), seen.end());
    return std::adjacent_find(seen.begin(), seen.end()) == seen.end();
  }

  void WriteTer(const QZResidue& residue) {
    std::string line = "TER   ";
    QZAppendPDBInt(line, static_cast<int64_t>(lastSerial_) + 1, 5);
    // A TER record takes a serial of its own.
    if (!recordSerials_) ++nextSerial_;
    line += "      ";
    QZAppendPDBLeft(line, residue.Name, 3);
    line += ' ';
    QZAppendPDBCharacter(line, ChainCharacter(residue));
    QZAppendPDBInt(line, residue.ResidueNumber, 4);
    QZAppendPDBCharacter(line, residue.InsertCode);
    sink_.Add(line);
    ++terCount_;
  }

  // A TER record for the previous residue and, when closeModel, the end of its model.
  void CloseChain(bool closeModel) {
    WriteTer(previous_);
    if (closeModel && previous_.ModelNumber != 0) {
      sink_.Add("ENDMDL");
      lastModel_ = 0;
    }
  }

  void WriteResidueAtom(const QZAtomBase& atom) {
    const QZResidue residue = QZGetAtomResidue(atom);
    if (ChainEndsBefore(previousHadResidue_ ? &previous_ : nullptr, &residue)) CloseChain(false);
    if (residue.ModelNumber != lastModel_) {
      if (anyWritten_ && lastModel_ != 0) sink_.Add("ENDMDL");
      if (residue.ModelNumber != 0) {
        std::string line = "MODEL     ";
        QZAppendPDBInt(line, residue.ModelNumber, 4);
        sink_.Add(line);
      }
      lastModel_ = residue.ModelNumber;
    }
    const std::string& name = names_[atom.GetIdx()];
    std::string line = residue.HetAtom ? "HETATM" : "ATOM  ";
    const int32_t serial = recordSerials_ ? residue.SerialNumber : nextSerial_++;
    AppendIdentity(line, serial, name, residue);
    // Serial and residue numbers too wide for their columns take the blanks before the
    // coordinates; the coordinates stay in columns 31-54 as long as those suffice.
    QZPadPDBLine(line, 30);
    AppendCoordinates(line, mol_, atom);
    QZAppendPDBFixed(line, (flavor_ & WriteFlavor::RadiusAsOccupancy) ? atom.GetRadius()
                                                                 : residue.Occupancy, 6, 2);
    if (flavor_ & WriteFlavor::ChargeAsBFactor) {
      QZAppendPDBFixed(line, atom.GetPartialCharge(), 7, 3);
    } else {
      QZAppendPDBFixed(line, residue.BFactor, 6, 2);
      line += ' ';
    }
    AppendElementColumns(line, atom, flavor_);
    sink_.Add(line);
    serials_[atom.GetIdx()] = serial;
    lastSerial_ = serial;
    WriteAnisou(atom, serial, residue, name);
    previous_ = residue;
    previousHadResidue_ = true;
    anyWritten_ = true;
  }

  void WriteAnisou(const QZAtomBase& atom, int32_t serial, const QZResidue& residue,
                   const std::string& name) {
    int u[6];
    if (!QZGetAnisouArray(u, atom)) return;
    std::string line = "ANISOU";
    AppendIdentity(line, serial, name, residue);
    line += ' ';
    for (const int value : u) QZAppendPDBInt(line, value, 7);
    line += "        ";
    AppendElementColumns(line, atom, flavor_);
    sink_.Add(line);
  }

  void WritePlainAtom(const QZAtomBase& atom) {
    if (ChainEndsBefore(previousHadResidue_ ? &previous_ : nullptr, nullptr)) CloseChain(true);
    previousHadResidue_ = false;
    const int32_t serial = nextSerial_++;
    std::string line = "ATOM  ";
    QZAppendPDBInt(line, serial, 5);
    line += ' ';
    QZAppendPDBLeft(line, names_[atom.GetIdx()], 4);
    line += " UNL     1    ";
    AppendCoordinates(line, mol_, atom);
    if (flavor_ & WriteFlavor::RadiusAsOccupancy) {
      QZAppendPDBFixed(line, atom.GetRadius(), 6, 2);
    } else {
      line += "  0.00";
    }
    if (flavor_ & WriteFlavor::ChargeAsBFactor) {
      QZAppendPDBFixed(line, atom.GetPartialCharge(), 7, 3);
    } else {
      line += "  0.00 ";
    }
    AppendElementColumns(line, atom, flavor_);
    sink_.Add(line);
    serials_[atom.GetIdx()] = serial;
    lastSerial_ = serial;
    anyWritten_ = true;
  }

  LineSink& sink_;
  const QZMolBase& mol_;
  const std::vector<std::string>& names_;
  QZPDBSerials& serials_;
  const uint32_t flavor_;
  QZResidue previous_;
  bool previousHadResidue_ = false;
  bool anyWritten_ = false;
  int32_t lastModel_ = 0;
  bool recordSerials_ = true;
  // The serial of the next atom numbered here: every atom's when the records' serials are not
  // used, else those of atoms without a residue record.
  int32_t nextSerial_ = 1;
  int32_t lastSerial_ = 0;
  uint32_t terCount_ = 0;
};

bool IsHetero(const QZAtomBase& atom) {
  return QZAtomHasResidueData(atom) && QZGetAtomResidue(atom).HetAtom;
}

// Amino acids, nucleotides and water: residues whose bonds a reader knows from the names alone.
bool HasKnownBonds(const QZAtomBase& atom) {
  if (!QZAtomHasResidueData(atom)) return false;
  const uint32_t index = QZResidueNameToIndex(QZGetAtomResidue(atom).Name);
  return QZIsAminoAcidResidueIndex(index) || index == QZResidueIndex::Water ||
         (index >= QZResidueIndex::FirstRNA && index <= QZResidueIndex::LastDNA);
}

// Whether a reader's distance rule finds the bond: its atoms lie farther apart than 0.4 A and
// within their covalent radii plus 0.45 A. Atoms without coordinates in their source (written at
// the origin) and elements without a radius (atomic number 0, the noble gases) fail it.
bool DistanceGivesBond(const QZMolBase& mol, const QZAtomBase& a, const QZAtomBase& b) {
  const double first = QZGetCovalentRadius(a.GetAtomicNum());
  const double second = QZGetCovalentRadius(b.GetAtomicNum());
  if (first == 0.0 || second == 0.0) return false;
  const double radii = first + second;
  double p[3];
  double q[3];
  mol.GetCoords(&a, p);
  mol.GetCoords(&b, q);
  const double squared = (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                         (p[2] - q[2]) * (p[2] - q[2]);
  return squared > 0.4 * 0.4 && squared <= (radii + 0.45) * (radii + 0.45);
}

// The bonds the PDB convention lists in CONECT records: those of heterogens and of metals, the
// links between residues other than the polymer's own (disulfides, cross-links), and the bonds of
// atoms in ATOM records of residues whose bonds no name tells (UNK, or a ligand's own name); and
// any bond that the distances would not give back.
bool ConventionLists(const QZMolBase& mol, const QZAtomBase& a, const QZAtomBase& b) {
  if (IsHetero(a) || IsHetero(b) || a.IsMetal() || b.IsMetal()) return true;
  if (!DistanceGivesBond(mol, a, b)) return true;
  if (!HasKnownBonds(a) || !HasKnownBonds(b)) return true;
  if (!QZAtomHasResidueData(a) || !QZAtomHasResidueData(b) || QZSameResidue(a, b)) return false;
  return !QZIsPDBBackboneLink(a, b);
}

// The repeats of the bond in its atoms' CONECT entries: its order when the flavor lists orders,
// else 1 when the flavor lists the bond, else 0.
uint32_t EntriesOfBond(const QZMolBase& mol, const QZBondBase& bond, uint32_t flavor) {
  const uint32_t order = bond.GetOrder();
  if ((flavor & WriteFlavor::BondOrders) && order >= 2 && order <= 4) return order;
  if (flavor & WriteFlavor::CONECTAll) return 1;
  const bool listed = (flavor & WriteFlavor::CONECTHetero) &&
                      ConventionLists(mol, *bond.GetBgn(), *bond.GetEnd());
  return listed ? 1 : 0;
}

// The atoms that some CONECT record names, by atom index: the ends of the bonds listed, and the
// atoms named so that distances join no atoms the molecule leaves unbonded. A reader perceives no
// distance bond between two such atoms (a file that lists bonds of both would list the one
// between them), so their bonds are listed too.
std::vector<bool> NamedAtoms(const QZMolBase& mol, uint32_t flavor) {
  std::vector<bool> named(mol.GetMaxAtomIdx(), false);
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (EntriesOfBond(mol, **bond, flavor) == 0) continue;
    named[bond->GetBgn()->GetIdx()] = true;
    named[bond->GetEnd()->GetIdx()] = true;
  }
  QZNamePDBAtomsKeptApart(mol, named);
  return named;
}

// (partner serial, repeats) of one atom's CONECT entries, sorted by serial.
std::vector<std::pair<int32_t, uint32_t>> ConectPartners(const QZMolBase& mol,
                                                         const QZAtomBase& atom,
                                                         const QZPDBSerials& serials,
                                                         const std::vector<bool>& named,
                                                         uint32_t flavor) {
  std::vector<std::pair<int32_t, uint32_t>> partners;
  const int32_t own = serials[atom.GetIdx()];
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* partner = bond->GetNbr(&atom);
    if (!partner) continue;
    const int32_t serial = serials[partner->GetIdx()];
    if (serial == own || (!(flavor & WriteFlavor::CONECTBothWays) && serial < own)) continue;
    uint32_t entries = EntriesOfBond(mol, **bond, flavor);
    if (entries == 0 && named[atom.GetIdx()] && named[partner->GetIdx()]) entries = 1;
    if (entries > 0) partners.emplace_back(serial, entries);
  }
  std::stable_sort(partners.begin(), partners.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return partners;
}

std::string ConectStart(int32_t serial) {
  std::string line = "CONECT";
  QZAppendPDBInt(line, serial, 5);
  return line;
}

uint32_t CountKeys(const QZMolBase& mol, std::initializer_list<const char*> keys, bool prefix) {
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetPDBDataPairs(mol)); pair; ++pair) {
    for (const char* key : keys) {
      const std::string text(key);
      if (prefix ? pair->key.compare(0, text.size(), text) == 0 : pair->key == text) {
        ++count;
        break;
      }
    }
  }
  return count;
}

}  // namespace

void QZWritePDBHeaderFromMMCIF(qzmolostream& oms, QZMolBase& mol) {
  // A molecule read from mmCIF carries its header as CIF text only: the PDB records made from it
  // stay on the molecule, as if it had been read from PDB.
  if (!QZHasPDBData(mol) && QZHasCIFBlockData(mol) && !QZExtractPDBHeaderFromMMCIF(mol)) {
    QZErrorHandler::Warning("Failed to extract PDB HEADER from MMCIF data");
  }
  LineSink sink(oms);
  const std::string title = QZOneLine(mol.GetTitle());
  bool written = false;
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetPDBDataPairs(mol)); pair; ++pair) {
    if (pair->key == "MASTER") continue;
    if (!written && pair->key != "HEADER" && pair->key != "COMPND" && !title.empty()) {
      sink.Add("COMPND    " + title);
    }
    sink.Add(pair->key + pair->value);
    written = true;
  }
  if (!written && !title.empty()) sink.Add("COMPND    " + title);
}

QZPDBAtomRecords QZWritePDBAtoms(qzmolostream& oms, const QZMolBase& mol,
                                 const std::vector<std::string>& names, QZPDBSerials& serials,
                                 uint32_t flavor) {
  serials.assign(mol.GetMaxAtomIdx(), 0);
  LineSink sink(oms);
  return AtomWriter(sink, mol, names, serials, flavor).Run();
}

uint32_t QZWritePDBConect(qzmolostream& oms, const QZMolBase& mol, const QZPDBSerials& serials,
                          uint32_t flavor) {
  LineSink sink(oms);
  uint32_t count = 0;
  const std::vector<bool> named = NamedAtoms(mol, flavor);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const auto partners = ConectPartners(mol, **atom, serials, named, flavor);
    const int32_t own = serials[atom->GetIdx()];
    if (partners.empty()) {
      // A named atom in no other record (one without bonds, or a polymer atom whose bonds the
      // distances give) gets a record without partners, which names it.
      if (named[atom->GetIdx()] &&
          ConectPartners(mol, **atom, serials, named, flavor | WriteFlavor::CONECTBothWays)
              .empty()) {
        sink.Add(ConectStart(own));
        ++count;
      }
      continue;
    }
    std::string line = ConectStart(own);
    size_t entries = 0;
    for (const auto& [serial, repeats] : partners) {
      if (entries > 0 && entries + repeats > kConectEntriesPerLine) {
        sink.Add(line);
        line = ConectStart(own);
        entries = 0;
      }
      for (uint32_t i = 0; i < repeats; ++i) QZAppendPDBInt(line, serial, 5);
      entries += repeats;
    }
    sink.Add(line);
    ++count;
  }
  return count;
}

void QZWritePDBMaster(qzmolostream& oms, const QZMolBase& mol, uint32_t conectCount,
                      uint32_t terCount) {
  const uint32_t counts[] = {CountKeys(mol, {"REMARK"}, false),
                             0,
                             CountKeys(mol, {"HET   "}, false),
                             CountKeys(mol, {"HELIX "}, false),
                             CountKeys(mol, {"SHEET "}, false),
                             CountKeys(mol, {"TURN  "}, false),
                             CountKeys(mol, {"SITE  "}, false),
                             CountKeys(mol, {"ORIG", "SCALE", "MTRIX"}, true),
                             mol.NumAtoms(),
                             terCount,
                             conectCount,
                             CountKeys(mol, {"SEQRES"}, false)};
  std::string line = "MASTER";
  bool first = true;
  for (const uint32_t count : counts) {
    QZAppendPDBInt(line, count, first ? 9 : 5);
    first = false;
  }
  if (line.size() > kMasterLength) line.resize(kMasterLength);
  LineSink sink(oms);
  sink.Add(line);
}

namespace {

// The charge the near-neutral model gives an atom of the element alone, its hydrogens filling
// the element's valence (QZGetDefaultImplicitHCount): a nitrogen takes four, as ammonium.
int HydrogenFilledCharge(uint32_t atomicNum) {
  QZGraphMolecule scratch;
  QZAtomBase* lone = scratch.NewAtom(atomicNum);
  lone->SetImplicitHCount(QZGetDefaultImplicitHCount(*lone));
  std::vector<QZAtomBase*> carbons;
  QZFormalChargeFromValence(*lone, carbons);
  return lone->GetFormalCharge();
}

// Farther than any two atoms that DistanceGivesBond joins: two of the largest covalent radius,
// 1.99 A, and the 0.45 A beyond.
constexpr double kFarthestDistanceBond = 4.5;

// An uncharged bare atom (no bonds, no hydrogens: a lone H, Na or Cl) in a file that states no
// charge and in a residue no CONECT record draws: the reader takes it for the ion its element
// forms alone, and a nitrogen that no distance joins to another atom for ammonium (one that
// distances join, as in a file read without its bonds, gets its charge from those bonds). In a
// file with a charge its blank columns mean neutral, and in a residue whose atoms CONECT records
// name (the sodium of a zeolite's framework) it keeps the charge the records draw; hydrogen
// counts name none.
class BareIonTest {
 public:
  BareIonTest(const QZMolBase& mol, uint32_t flavor) : mol_(mol), flavor_(flavor) {}

  bool ReadsAsIon(const QZAtomBase& atom) {
    if (atom.GetDegree() != 0) return false;
    const bool ion = QZGetBareIonCharge(atom) != 0;
    if (!ion && FilledCharge(atom.GetAtomicNum()) == 0) return false;
    if (!drawnResidues_) Survey();
    if (statesCharges_) return false;
    return drawnResidues_->count(Key(atom)) == 0 && (ion || !DistanceJoins(atom));
  }

 private:
  // The residues the CONECT records draw and the fragments a reader numbers, in the order the
  // atoms are written.
  void Survey() {
    drawnResidues_.emplace();
    readFragments_.assign(mol_.GetMaxAtomIdx(), 0);
    std::optional<QZResidue> previous;
    int32_t fragment = 1;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) {
      std::optional<QZResidue> residue;
      if (QZAtomHasResidueData(**atom)) residue = QZGetAtomResidue(**atom);
      if (ChainEndsBefore(previous ? &*previous : nullptr, residue ? &*residue : nullptr)) {
        ++fragment;
      }
      readFragments_[atom->GetIdx()] = fragment;
      previous = residue;
    }
    // A reader draws a residue from the atoms a CONECT record gives a partner; a record without
    // partners, which keeps a lone atom out of the distance bonds, draws nothing.
    named_ = NamedAtoms(mol_, flavor_);
    for (QZSystem::QZIterHandle<QZBondBase> bond(mol_.GetBonds()); bond; ++bond) {
      if (!named_[bond->GetBgn()->GetIdx()] || !named_[bond->GetEnd()->GetIdx()]) continue;
      drawnResidues_->insert(Key(*bond->GetBgn()));
      drawnResidues_->insert(Key(*bond->GetEnd()));
    }
    for (QZSystem::QZIterHandle<QZAtomBase> atom(mol_.GetAtoms()); atom; ++atom) {
      if (atom->GetFormalCharge() != 0) statesCharges_ = true;
    }
  }

  // Whether a reader's distance rule joins the atom to another (DistanceGivesBond); the search is
  // made at the first atom asked about.
  bool DistanceJoins(const QZAtomBase& atom) {
    if (!search_) {
      search_ = std::make_unique<QZNearestNbrs>(mol_, kFarthestDistanceBond,
                                                QZNbrsStrategy::ByAtomCount);
    }
    for (QZSystem::QZIterHandle<QZNbrs> hit(search_->GetNbrs(atom)); hit; ++hit) {
      if (hit->atom1 != &atom && !KeptApart(atom, *hit->atom1) &&
          DistanceGivesBond(mol_, atom, *hit->atom1)) {
        return true;
      }
    }
    return false;
  }

  // Whether the CONECT records keep a reader from joining the two by distance: the bonds of a
  // named atom outside the polymer residues are all listed, and two named atoms get only the
  // bonds listed between them.
  bool KeptApart(const QZAtomBase& a, const QZAtomBase& b) const {
    const bool namedA = named_[a.GetIdx()];
    const bool namedB = named_[b.GetIdx()];
    return (namedA && namedB) || (namedA && !QZInPDBPolymerResidue(a)) ||
           (namedB && !QZInPDBPolymerResidue(b));
  }

  int FilledCharge(uint32_t atomicNum) {
    auto [found, added] = filledCharges_.try_emplace(atomicNum, 0);
    if (added) found->second = HydrogenFilledCharge(atomicNum);
    return found->second;
  }

  // The fields by which the reader tells the residues its CONECT records draw, the fragment as
  // the reader numbers it.
  std::string Key(const QZAtomBase& atom) const {
    const QZResidue residue = QZGetAtomResidue(atom);
    return residue.ChainId + '\t' + std::to_string(residue.ResidueNumber) + residue.InsertCode +
           residue.Name + '\t' + std::to_string(residue.ModelNumber) + '\t' +
           std::to_string(readFragments_[atom.GetIdx()]);
  }

  const QZMolBase& mol_;
  const uint32_t flavor_;
  // Made at the first bare atom: most molecules have none.
  std::optional<std::unordered_set<std::string>> drawnResidues_;
  std::vector<int32_t> readFragments_;  // by atom index
  std::vector<bool> named_;             // by atom index: the atoms CONECT records name
  std::unordered_map<uint32_t, int> filledCharges_;  // by atomic number
  std::unique_ptr<QZNearestNbrs> search_;
  bool statesCharges_ = false;
};

// Whether every uncharged atom reads back uncharged. The charge columns cannot say that an atom
// whose bonds reach a valence its neutral element cannot have (a four-bonded N, a three-bonded
// O) is neutral, nor that a bare atom of its own residue is (BareIonTest): such a molecule is
// refused, as its charges would not read back. An atom with implicit hydrogens reads back with
// fewer of them instead.
bool ChargesReadBack(const QZMolBase& mol, uint32_t flavor) {
  if (!(flavor & WriteFlavor::ChargeColumn)) return true;
  BareIonTest bare(mol, flavor);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetFormalCharge() != 0 || atom->GetImplicitHCount() != 0) continue;
    if (bare.ReadsAsIon(**atom)) {
      QZErrorHandler::Warning(
          "PDB writer: atom %u (atomic number %u) of molecule \"%s\" is an uncharged atom "
          "without bonds or hydrogens alone in its residue, which a reader takes for an ion; the "
          "charge columns cannot state it, so the molecule is not written",
          atom->GetIdx() + 1, atom->GetAtomicNum(), mol.GetTitle());
      return false;
    }
    if (QZPDBOvervalenceCharge(**atom) == 0) continue;
    QZErrorHandler::Warning(
        "PDB writer: atom %u (atomic number %u) of molecule \"%s\" is uncharged with a valence of "
        "%u, which its element has only charged; the charge columns cannot state it and it "
        "would read back charged, so the molecule is not written",
        atom->GetIdx() + 1, atom->GetAtomicNum(), mol.GetTitle(), atom->GetValence());
    return false;
  }
  return true;
}

}  // namespace

bool QZWritePDB(qzmolostream& oms, QZMolBase& mol, uint32_t flavor) {
  if (!QZMakePDBCompliant(mol, flavor)) return false;
  if (!ChargesReadBack(mol, flavor)) return false;
  // Chosen before anything is written, so that a molecule refused here leaves no half record.
  std::vector<std::string> names;
  if (!QZChoosePDBAtomNames(mol, flavor, names)) return false;
  QZWritePDBHeaderFromMMCIF(oms, mol);
  QZPDBSerials serials;
  const QZPDBAtomRecords atoms = QZWritePDBAtoms(oms, mol, names, serials, flavor);
  uint32_t terCount = atoms.terCount;
  uint32_t conectCount = 0;
  if (flavor & WriteFlavor::AnyCONECT) conectCount = QZWritePDBConect(oms, mol, serials, flavor);
  if (atoms.modelOpen) oms << "ENDMDL" << QZPlatform::qzendl;
  if (flavor & WriteFlavor::TERNotEND) {
    oms << "TER" << QZPlatform::qzendl;
    ++terCount;
    QZWritePDBMaster(oms, mol, conectCount, terCount);
  } else {
    QZWritePDBMaster(oms, mol, conectCount, terCount);
    oms << "END" << QZPlatform::qzendl;
  }
  if (!oms.IsValid()) return false;
  QZWarnRadicalsLost(mol, QZGetFormatName(oms.GetFormat()));
  return true;
}

}  // namespace QZChem
