// The helix and strand ranges of PDB HELIX and SHEET records, stored as secondary-structure codes
// in the residue records of the atoms they cover; the residue keys and runs of atoms the reader
// notes for them as it stores the atoms.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBSECONDARY_H
#define QZ_CHEM_FORMATS_PDB_QZPDBSECONDARY_H

#include <cstddef>      // for size_t
#include <cstdint>      // for int32_t, uint32_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <tuple>        // for std::tie
#include <vector>       // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The fields by which a range names a residue: chain, number, insertion code and the three
// characters of the residue name. Keys order as QZResidueLess orders residues of one model, no
// fragment and no entity: chain (a blank after every other), number, insertion code (as a signed
// character), name; comparing two costs a few integer comparisons instead of string ones.
class QZPDBResidueKey {
 public:
  // name holds at least three characters, of which the first three count.
  QZPDBResidueKey(char chain, int32_t number, char insert, std::string_view name)
      : chain_(chain == ' ' ? 256u : static_cast<unsigned char>(chain)),
        number_(number),
        insert_(static_cast<signed char>(insert)),
        name_(static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 16 |
              static_cast<uint32_t>(static_cast<unsigned char>(name[1])) << 8 |
              static_cast<unsigned char>(name[2])) {}

  bool operator<(const QZPDBResidueKey& other) const { return Fields() < other.Fields(); }

 private:
  std::tuple<uint32_t, int32_t, int32_t, uint32_t> Fields() const {
    return std::tie(chain_, number_, insert_, name_);
  }

  uint32_t chain_ = 0;  // the byte, or 256 for a blank
  int32_t number_ = 0;
  int32_t insert_ = 0;
  uint32_t name_ = 0;  // the three bytes, first highest
};

// The atoms of a read as runs of consecutive atoms of one key, noted as the reader stores them:
// a range covers all of a run or none of it, so the ranges are applied to runs, not atoms.
class QZPDBResidueRuns {
 public:
  struct Run {
    size_t first;  // the index of the run's first atom in the read's atom list
    QZPDBResidueKey key;
  };

  // The read's next atom starts a run of key.
  void Start(const QZPDBResidueKey& key) {
    runs_.push_back({atoms_, key});
    ++atoms_;
  }
  // The read's next atom is of the last run's key; there is a run.
  void Extend() { ++atoms_; }
  const std::vector<Run>& Runs() const { return runs_; }
  // The number of atoms noted; a run ends where the next begins or at this count.
  size_t Atoms() const { return atoms_; }

 private:
  std::vector<Run> runs_;
  size_t atoms_ = 0;
};

// Applies the records in file order (a later range overwrites an earlier one) to atoms, the
// atoms of the read in molecule order, each with the residue record runs noted its key from. The
// range residues carry no model number: a range covers its residues in every model. Sets the
// molecule's secondary-structure perceived bit when any atom changed.
void QZReadPDBSecondaryStructure(QZMolBase& mol, const std::vector<QZAtomBase*>& atoms,
                                 const QZPDBResidueRuns& runs,
                                 const std::vector<std::string>& records);

}  // namespace QZChem

#endif
