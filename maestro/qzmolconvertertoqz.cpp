// MaestroMol records to toolkit molecules: atoms with residue records and the ligand flag, bonds,
// typed properties and the selected perception steps.
#include <algorithm>  // for std::min, std::max
#include <cstddef>    // for size_t
#include <limits>     // for std::numeric_limits
#include <string>     // for std::string, std::to_string
#include <utility>    // for std::move, std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzdimension.h"             // for QZChem::QZCountCoordinateDimensions
#include "chem/model/qzelements.h"              // for QZChem::QZNumElements
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzrepeatedbonds.h"         // for QZChem::QZWarnRepeatedBond
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "chem/perception/qzbondorders3d.h"     // for QZChem::QZAssignBondOrdersFrom3D
#include "chem/perception/qzconnectivity.h"     // for QZChem::QZDetermineConnectivity
#include "chem/perception/qzformalcharges.h"    // for QZChem::QZAssignFormalChargesFromValence
#include "chem/perception/qzstatedcharges.h"    // for QZChem::QZChargeOvervalentAtoms, ...
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZChem::QZSetAtomResidue
#include "maestro/qzmaestroatomtable.h"         // for QZMaestro::MaestroAtomNumberReader
#include "maestro/qzmaestroconvertscratch.h"    // for QZMaestro::MaestroConvertScratch
#include "maestro/qzmaestroerrors.h"            // for QZMaestro::MaestroConvertError
#include "maestro/qzmaestrosdnames.h"           // for QZMaestro::AddMaestroPropertiesAsSDData
#include "maestro/qzmaestrostereoproperties.h"  // for QZMaestro::ApplyMaestroStereoProperties
#include "maestro/qzmaestrotypeddata.h"         // for QZMaestro::ApplyProperties
#include "maestro/qzmolconverter.h"

namespace QZMaestro {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZMolBase;

// The record's default, taken once: a record holds four texts. Not a function's static, which
// every atom's call would test.
const int32_t kRecordDefaultSecondaryStructure = QZChem::QZResidue().SecondaryStructure;

// Maestro numbers secondary structure 1 (helix) and 2 (strand); the toolkit keeps the codes that
// its own helix and strand perception stores. A negative value means the file gave none, which
// leaves the record's default.
int32_t SecondaryStructureCode(int32_t maestroCode) {
  if (maestroCode < 0) return kRecordDefaultSecondaryStructure;
  return maestroCode == 1 ? 10 : maestroCode == 2 ? 32 : 0;
}

// The texts of an atom, where the record or the table keeps them.
struct AtomTexts {
  const std::string& atom_name;
  const std::string& residue_name;
  const std::string& chain_id;
  const std::string& insert_code;
};

// Every field the file gives is set, so that one record serves atom after atom; the others keep
// the defaults it was made with.
// Atoms of one residue follow each other: texts that stay the same are not copied again.
__attribute__((always_inline)) inline void ReadResidue(const MaestroAtom& source,
                                                       const AtomTexts& texts,
                                                       QZChem::QZResidue& residue) {
  // An empty name replaces the default as well.
  if (residue.Name != texts.residue_name) residue.Name = texts.residue_name;
  residue.ResidueNumber = source.residue_number;
  if (residue.ChainId != texts.chain_id) residue.ChainId = texts.chain_id;
  residue.InsertCode = texts.insert_code.empty() ? ' ' : texts.insert_code[0];
  residue.BFactor = static_cast<float>(source.bfactor);
  residue.Occupancy = static_cast<float>(source.occupancy);
  residue.SecondaryStructure = SecondaryStructureCode(source.secondary_structure);
}

std::string AtomPlace(const MaestroMol& record, size_t index) {
  return "Entry '" + record.title + "': atom " + std::to_string(index + 1);
}

// The toolkit's element and mass numbers are unsigned: a negative one would wrap to a huge value,
// and an atom whose file gave no number would pass for a dummy atom. Checked in line for every
// atom; the message is made only for an atom that fails.
[[noreturn]] void ThrowBadAtomNumbers(const MaestroMol& record, size_t index,
                                      const MaestroAtom& atom) {
  if (!atom.has_atomic_number) {
    throw MaestroConvertError(AtomPlace(record, index) +
                              " has no atomic number (\"i_m_atomic_number\")");
  }
  const int32_t number = atom.atomic_number;
  if (number < 0 || static_cast<uint32_t>(number) >= QZChem::QZNumElements) {
    throw MaestroConvertError(AtomPlace(record, index) + " has atomic number " +
                              std::to_string(number) + ", not one of 0 to " +
                              std::to_string(QZChem::QZNumElements - 1));
  }
  throw MaestroConvertError(AtomPlace(record, index) + " has mass number " +
                            std::to_string(atom.isotope));
}

void CheckAtomNumbers(const MaestroMol& record, size_t index, const MaestroAtom& atom) {
  if (atom.has_atomic_number && static_cast<uint32_t>(atom.atomic_number) < QZChem::QZNumElements &&
      atom.isotope >= 0)
    return;
  ThrowBadAtomNumbers(record, index, atom);
}

// In line in the loop over the atoms, which passes here for every atom.
__attribute__((always_inline)) inline QZAtomBase* AddAtom(QZMolBase& mol, const MaestroMol& record,
                                                          size_t index, const MaestroAtom& source,
                                                          const AtomTexts& texts,
                                                          QZChem::QZResidue& residue) {
  QZAtomBase* atom = mol.NewAtom(static_cast<uint32_t>(source.atomic_number));
  // An atom without a name reads as named "" without an entry of its own.
  if (!texts.atom_name.empty()) atom->SetName(texts.atom_name);
  // Molecules keep a charge in 16 bits or fewer: the graph atom keeps the low 16 bits of a larger
  // one (another charge), the lean atom refuses what does not fit its bits. A new atom is neutral,
  // so most atoms need no call.
  const int32_t charge = source.formal_charge;
  if (charge < std::numeric_limits<int16_t>::min() || charge > std::numeric_limits<int16_t>::max() ||
      (charge != 0 && !atom->SetFormalCharge(charge))) {
    throw MaestroConvertError(AtomPlace(record, index) + " has formal charge " +
                              std::to_string(source.formal_charge) +
                              ", more than the molecule can hold");
  }
  if (source.isotope != 0) atom->SetIsotope(static_cast<uint32_t>(source.isotope));
  if (source.partial_charge != 0.0) atom->SetPartialCharge(source.partial_charge);  // NaN is set
  ReadResidue(source, texts, residue);
  QZChem::QZSetAtomResidue(*atom, residue);
  if (source.is_ligand_atom) atom->SetBoolDataByName("is_ligand_atom", true);
  return atom;
}

bool IsAtomIndex(int32_t index, size_t numAtoms) {
  return index >= 0 && static_cast<size_t>(index) < numAtoms;
}

std::string BondText(const MaestroBond& bond) {
  return "atom1=" + std::to_string(bond.atom1_index) + " atom2=" + std::to_string(bond.atom2_index);
}

// The atom pairs of the bonds made so far, each kept with its lower atom. Files may list every bond
// from both of its atoms, so each row is looked up: among that atom's few pairs here rather than
// through the molecule's bond iterators, which cost several times as much.
class AtomPairs {
 public:
  AtomPairs(size_t numAtoms, size_t numBonds, MaestroConvertScratch& scratch)
      : last_(scratch.lastPair), pairs_(scratch.pairs) {
    last_.assign(numAtoms, MaestroAtomPair::kNoPair);
    pairs_.clear();
    pairs_.reserve(numBonds);
  }

  enum class Row { kNew, kMirrored, kRepeated };

  // kMirrored when the pair was added before from its other atom, kRepeated when from this one.
  Row Add(size_t atom1, size_t atom2) {
    const size_t low = std::min(atom1, atom2);
    const size_t high = std::max(atom1, atom2);
    const bool fromLow = atom1 == low;
    for (size_t k = last_[low]; k != MaestroAtomPair::kNoPair; k = pairs_[k].next) {
      if (pairs_[k].high != high) continue;
      return pairs_[k].fromLow == fromLow ? Row::kRepeated : Row::kMirrored;
    }
    pairs_.push_back({high, last_[low], fromLow});
    last_[low] = pairs_.size() - 1;
    return Row::kNew;
  }

 private:
  std::vector<size_t>& last_;
  std::vector<MaestroAtomPair>& pairs_;
};

// Indices are checked here, not when the record is read: records also come from Python. A bond
// from an atom to itself is refused as well, since it would make the atom a ring of one. A bond
// listed twice keeps its first order; only a row that repeats an earlier one from the same atom is
// worth a warning, as listing a bond from both its atoms is the format's habit. The bonds are made
// in one call once every row is read.
template <typename Rows>
void AddBonds(QZMolBase& mol, const Rows& rows, const std::vector<QZAtomBase*>& atoms,
              MaestroConvertScratch& scratch) {
  AtomPairs made(atoms.size(), rows.NumBonds(), scratch);
  std::vector<QZChem::QZBondRequest>& bonds = scratch.bonds;
  bonds.clear();
  bonds.reserve(rows.NumBonds());
  for (size_t row = 0; row < rows.NumBonds(); ++row) {
    const MaestroBond bond = rows.Bond(row);
    if (!IsAtomIndex(bond.atom1_index, atoms.size()) ||
        !IsAtomIndex(bond.atom2_index, atoms.size()))
      throw MaestroConvertError("Bond index out of range: " + BondText(bond) +
                                " num_atoms=" + std::to_string(atoms.size()));
    if (bond.atom1_index == bond.atom2_index)
      throw MaestroConvertError("Bond joins an atom to itself: " + BondText(bond));
    const size_t begin = static_cast<size_t>(bond.atom1_index);
    const size_t end = static_cast<size_t>(bond.atom2_index);
    switch (made.Add(begin, end)) {
      case AtomPairs::Row::kNew:
        bonds.push_back({atoms[begin], atoms[end], static_cast<uint32_t>(bond.order)});
        break;
      case AtomPairs::Row::kRepeated:
        QZChem::QZWarnRepeatedBond(mol, *atoms[begin], *atoms[end]);
        break;
      case AtomPairs::Row::kMirrored:
        break;
    }
  }
  if (!bonds.empty()) mol.NewBonds(bonds.data(), bonds.size());
}

// What an entry states of its chemistry, which decides how much of it perception derives.
enum class EntryChemistry {
  kComplete,       // every atom's implicit hydrogens and the formal charges: nothing is derived
  kHydrogenAtoms,  // it writes hydrogen atoms, and so its hydrogens and charges
  kCharges,        // no hydrogen atoms, but its formal charges, zeros included
  kSkeleton,       // neither: heavy atoms only, as from a crystal structure
};

// What the atoms of an entry state, gathered as they are added.
class StatedAtoms {
 public:
  explicit StatedAtoms(std::vector<std::pair<size_t, int32_t>>& hydrogens) : hydrogens_(hydrogens) {
    hydrogens_.clear();
  }

  void Add(size_t index, const MaestroAtom& atom) {
    hydrogenAtoms_ = hydrogenAtoms_ || atom.atomic_number == 1;
    charges_ = charges_ || atom.has_formal_charge;
    allCounts_ = allCounts_ && atom.implicit_hydrogens >= 0;
    if (atom.implicit_hydrogens >= 0) hydrogens_.push_back({index, atom.implicit_hydrogens});
  }

  EntryChemistry Chemistry() const {
    if (allCounts_ && charges_) return EntryChemistry::kComplete;
    if (hydrogenAtoms_) return EntryChemistry::kHydrogenAtoms;
    return charges_ ? EntryChemistry::kCharges : EntryChemistry::kSkeleton;
  }

  // The implicit hydrogens that the entry gives, over what perception made of the atom.
  void SetHydrogens(const MaestroMol& record, const std::vector<QZAtomBase*>& atoms) const {
    for (const auto& [index, count] : hydrogens_) {
      if (!atoms[index]->SetImplicitHCount(static_cast<uint32_t>(count)))
        throw MaestroConvertError(AtomPlace(record, index) + " has " + std::to_string(count) +
                                  " implicit hydrogens, more than the molecule can hold");
    }
  }

 private:
  bool hydrogenAtoms_ = false;
  bool charges_ = false;
  bool allCounts_ = true;
  std::vector<std::pair<size_t, int32_t>>& hydrogens_;  // the atoms that give their count
};

// An entry that gives every atom's implicit hydrogens and its charges (as our writer does) is
// taken as it is, and an atom whose row gives its count keeps that count. Otherwise an entry that
// writes hydrogen atoms has written its chemistry: every atom keeps the charge the file gives and
// gets only the hydrogens that its charged state still lacks (the carbons of a polar-hydrogen
// file), and only a valence that no neutral atom has becomes a charge. An entry without hydrogens
// that states its charges keeps them all and gets the hydrogens of each atom's charged state: an
// uncharged amine stays neutral. Only a heavy-atom skeleton that states neither gets the
// near-neutral-pH model (protonated amines, bare acid oxygens) except where the record gives a
// charge (one made in code may), and the charges derived from the resulting valences.
void AssignHydrogensAndCharges(QZMolBase& mol, QZMaestroPerception perception,
                               const MaestroMol& record, const StatedAtoms& stated,
                               const std::vector<QZAtomBase*>& atoms) {
  const EntryChemistry chemistry = stated.Chemistry();
  const bool skeleton = chemistry == EntryChemistry::kSkeleton;
  if (chemistry != EntryChemistry::kComplete && (perception & PERCEPTION_IMPLICIT_HYDROGENS)) {
    if (skeleton)
      QZChem::QZAssignNearNeutralImplicitHCounts(mol);
    else
      QZChem::QZAssignChargedStateImplicitHCounts(mol);
  }
  stated.SetHydrogens(record, atoms);
  if (perception & PERCEPTION_FORMAL_CHARGES) {
    if (skeleton)
      QZChem::QZAssignFormalChargesFromValence(mol);
    else if (chemistry == EntryChemistry::kHydrogenAtoms)
      QZChem::QZChargeOvervalentAtoms(mol);
  }
}

// The steps run in bit order: rings before bond orders, which read ring membership, and hydrogen
// counts before formal charges, which are derived from the full valence.
void Perceive(QZMolBase& mol, QZMaestroPerception perception, uint32_t dimension,
              const MaestroMol& record, const StatedAtoms& stated,
              const std::vector<QZAtomBase*>& atoms) {
  if ((perception & PERCEPTION_CONNECTIVITY) && dimension == 3)
    QZChem::QZDetermineConnectivity(mol, true);
  if (perception & PERCEPTION_RINGS) QZChem::QZPerceiveRings(mol);
  if (perception & PERCEPTION_BOND_ORDERS) QZChem::QZAssignBondOrdersFrom3D(mol);
  AssignHydrogensAndCharges(mol, perception, record, stated, atoms);
}

// The atoms and bonds of a record, row by row.
class RecordRows {
 public:
  explicit RecordRows(const MaestroMol& record) : record_(record) {}
  size_t NumAtoms() const { return record_.atoms.size(); }
  const MaestroAtom& Atom(size_t row) { return record_.atoms[row]; }
  AtomTexts Texts(size_t row) const {
    const MaestroAtom& atom = record_.atoms[row];
    return {atom.atom_name, atom.residue_name, atom.chain_id, atom.insert_code};
  }
  size_t NumBonds() const { return record_.bonds.size(); }
  MaestroBond Bond(size_t row) const { return record_.bonds[row]; }
  void ApplyAtomProperties(const QZMaestroTagConverter& tags, const MaestroMol& record,
                           QZMolBase& mol, const std::vector<QZAtomBase*>&,
                           MaestroTagCache&) const {
    ApplyProperties(tags, record, mol);
  }

 private:
  const MaestroMol& record_;
};

// The atoms and bonds of maeparser's tables, row by row: the numbers of each atom row are read into
// one record atom, over and over, its texts are read where the columns keep them, and its own
// properties are stored from the columns.
class TableRows {
 public:
  explicit TableRows(const MaestroEntryTables& tables)
      : tables_(tables), numbers_(tables.atoms.fields) {}
  size_t NumAtoms() const { return tables_.atoms.rows; }
  const MaestroAtom& Atom(size_t row) {
    numbers_.Read(row, atom_);
    return atom_;
  }
  AtomTexts Texts(size_t row) const {
    const MaestroFieldColumns& fields = tables_.atoms.fields;
    return {Text(fields.atom_name, row), Text(fields.residue_name, row), Text(fields.chain, row),
            Text(fields.insert_code, row)};
  }
  size_t NumBonds() const { return tables_.bonds.rows; }
  MaestroBond Bond(size_t row) const { return tables_.bonds.Row(row); }
  void ApplyAtomProperties(const QZMaestroTagConverter& tags, const MaestroMol& record,
                           QZMolBase& mol, const std::vector<QZAtomBase*>& atoms,
                           MaestroTagCache& cache) const {
    ApplyProperties(tags, record, tables_.atoms, mol, atoms, cache);
  }

 private:
  // The row's text, empty without a column or a value ("<>").
  const std::string& Text(MaestroFieldColumns::Column<std::string> column, size_t row) const {
    return column && column->isDefined(row) ? column->data()[row] : none_;
  }

  const MaestroEntryTables& tables_;
  const MaestroAtomNumberReader numbers_;
  MaestroAtom atom_;
  const std::string none_;  // a member, not a function's static, which each call would test
};

// The entry's title and properties from the record, its atoms and bonds from rows. The coordinates
// are set in one call once every atom is made, which costs a fraction of a call per atom.
template <typename Rows>
void ConvertRecord(const QZMaestroTagConverter& tags, QZMaestroPerception perception,
                   QZMolBase& mol, const MaestroMol& record, Rows rows,
                   MaestroConvertScratch& scratch) {
  mol.ClearForRefill();
  // The atom list then grows once, not by doubling into fresh pages.
  mol.ReserveAtoms(static_cast<uint32_t>(
      std::min<size_t>(rows.NumAtoms(), std::numeric_limits<uint32_t>::max())));
  mol.SetTitle(record.title);
  // Atoms made after a clear are numbered 0, 1, 2, ... in creation order, so atom i of the molecule
  // is atom i of the record.
  std::vector<QZAtomBase*>& atoms = scratch.atoms;
  atoms.clear();
  atoms.reserve(rows.NumAtoms());
  std::vector<float>& coords = scratch.coords;
  coords.resize(3 * rows.NumAtoms());
  QZChem::QZResidue residue;
  StatedAtoms stated(scratch.hydrogens);
  for (size_t i = 0; i < rows.NumAtoms(); ++i) {
    const MaestroAtom& atom = rows.Atom(i);
    CheckAtomNumbers(record, i, atom);
    atoms.push_back(AddAtom(mol, record, i, atom, rows.Texts(i), residue));
    coords[3 * i] = static_cast<float>(atom.x);
    coords[3 * i + 1] = static_cast<float>(atom.y);
    coords[3 * i + 2] = static_cast<float>(atom.z);
    stated.Add(i, atom);
  }
  if (!atoms.empty()) mol.SetCoords(coords.data());
  AddBonds(mol, rows, atoms, scratch);
  const uint32_t dimension = QZChem::QZCountCoordinateDimensions(mol);
  mol.SetDimension(dimension);
  if (tags.GetTags() != TAG_NONE) {
    rows.ApplyAtomProperties(tags, record, mol, atoms, scratch.tags);
    // The same properties as SD data, which the other formats' writers carry.
    AddMaestroPropertiesAsSDData(tags, record, mol);
  }
  Perceive(mol, perception, dimension, record, stated, atoms);
  // After perception, which may add bonds from 3D distances and change their orders.
  ApplyMaestroStereoProperties(record, atoms, mol);
}

// Whatever stops the conversion (a bad index or number, a property, perception, memory), the
// caller never sees a part of the entry as if it were the entry.
template <typename Rows>
void ConvertRecordOrClear(const QZMaestroTagConverter& tags, QZMaestroPerception perception,
                          QZMolBase& mol, const MaestroMol& record, Rows rows,
                          MaestroConvertScratch& scratch) {
  try {
    ConvertRecord(tags, perception, mol, record, std::move(rows), scratch);
  } catch (...) {
    scratch.ReleaseIfLarge();
    mol.Clear();
    throw;
  }
  scratch.ReleaseIfLarge();
}

}  // namespace

void MolConverter::ConvertToQZ(QZMolBase& mol, const MaestroMol& record) const {
  MaestroConvertScratch scratch;
  ConvertRecordOrClear(tags_, perception_, mol, record, RecordRows(record), scratch);
}

void MolConverter::ConvertToQZ(QZMolBase& mol, const MaestroMol& entry,
                               const MaestroEntryTables& tables) const {
  MaestroConvertScratch scratch;
  ConvertToQZ(mol, entry, tables, scratch);
}

void MolConverter::ConvertToQZ(QZMolBase& mol, const MaestroMol& entry,
                               const MaestroEntryTables& tables,
                               MaestroConvertScratch& scratch) const {
  ConvertRecordOrClear(tags_, perception_, mol, entry, TableRows(tables), scratch);
}

}  // namespace QZMaestro
