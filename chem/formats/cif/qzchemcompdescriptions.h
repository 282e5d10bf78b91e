// The "_chem_comp." descriptions of the mmCIF writer: the rows of a stored table, kept as read for
// the residue names still in use, and descriptions made from the molecule for the other names.
#ifndef QZ_CHEM_FORMATS_CIF_QZCHEMCOMPDESCRIPTIONS_H
#define QZ_CHEM_FORMATS_CIF_QZCHEMCOMPDESCRIPTIONS_H

#include <set>     // for std::set
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Block

namespace QZChem {

// One row of "_chem_comp." made from a residue of the molecule.
struct QZChemCompDescription {
  std::string id;           // the trimmed residue name
  std::string type;         // "L-peptide linking", "RNA linking", "DNA linking" or "non-polymer"
  std::string monomerFlag;  // "y" for amino acids, else empty
  std::string name;
  std::string synonyms;
  std::string formula;  // "C3 H7 N O2"
  double weight = 0.0;
};

// gemmi 0.5 keeps no component descriptions in its structure, so they travel beside it. A stored
// row keeps every column of its table and each value as the CIF text it was read as, so that a
// written file describes its components byte for byte as the file it came from.
class QZChemCompDescriptions {
 public:
  // The rows of the block's "_chem_comp." table (a loop or pairs); none when it has no id column.
  void TakeStored(gemmi::cif::Block& block);
  // Drops every description whose id is not among names (exact comparison); the others keep
  // their order.
  void Prune(const std::set<std::string>& names);
  // The ids described, stored ones first.
  std::vector<std::string> Ids() const;
  void Add(const QZChemCompDescription& description) { made_.push_back(description); }
  // Replaces the block's "_chem_comp." table: the stored rows in their columns, then the made
  // ones; a column that a row has no value for holds "?".
  void Write(gemmi::cif::Block& block) const;

 private:
  std::vector<std::string> storedTags_;  // without the category prefix
  std::vector<std::vector<std::string>> storedRows_;
  size_t storedIdColumn_ = 0;
  std::vector<QZChemCompDescription> made_;
};

}  // namespace QZChem

#endif
