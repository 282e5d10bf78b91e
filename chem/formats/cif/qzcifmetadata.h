// QZCIFMetadata: the non-coordinate content of one CIF data block (entry, entities, components,
// experiment, cell, symmetry ...) as an ordered set of categories, read from a CIF text, edited, and
// written back as the text of one data block.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFMETADATA_H
#define QZ_CHEM_FORMATS_CIF_QZCIFMETADATA_H

#include <map>     // for std::map
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzcifcategory.h"  // for QZChem::QZCIFCategory

namespace QZChem {

class QZCIFOptions;
class QZMolBase;

class QZCIFMetadata {
 public:
  QZCIFMetadata() = default;
  // The first block of text without the coordinate categories "_atom_site." and "_atom_type.";
  // the block name and "_entry.id" follow the block's name (empty when none was read).
  explicit QZCIFMetadata(const std::string& text);
  // The CIF text stored on mol (warning "Unable to read CIF metadata for: <title>, invalid
  // content" when it does not parse), with the block name and "_entry.id" following mol's title.
  explicit QZCIFMetadata(const QZMolBase& mol);

  // False for an invalid category name (debug message) or a category the set holds already.
  bool AddCategory(const QZCIFCategory& category);
  bool RemoveCategory(const std::string& name);
  bool HasCategory(const std::string& name) const;
  // Null when the set does not hold it.
  QZCIFCategory* GetCategory(const std::string& name);
  const QZCIFCategory* GetCategory(const std::string& name) const;
  // In byte-wise order.
  std::vector<std::string> GetCategoryNames() const;
  const std::string& GetBlockName() const { return blockName_; }

  // Blanks of name become underscores (in the caller's text too); the result is the block name and
  // the value of "_entry.id".
  void SetEntryID(std::string& name);
  // Adds the items of the first data block of text, except those of the excluded categories; a
  // second loop of a category is skipped (debug message). False for a text that does not parse or
  // has no data block; what was added before stays.
  bool Parse(const std::string& text, std::string& blockName,
             const std::vector<std::string>& excluded);
  // One data block: "data_" and the block name (as QZWritableCIFBlockName makes it), a line "#" after it, between categories and at the
  // end; a category of one row as pairs, of more rows as a loop; empty categories left out.
  std::string WriteText() const;

  // Brings the set and the metadata stored on mol together after mol was edited: mol is written as
  // mmCIF with this set as its stored text and the options' groups regenerated, the set becomes
  // that text's metadata (entry ids from the title, entities ordered by id, component columns the
  // options no longer vouch for dropped), and it replaces mol's stored CIF text and PDB data.
  // False when mol cannot be written; its stored text is then this set's text from before.
  bool Update(QZMolBase& mol, const QZCIFOptions& options);
  // The entry id, and every "entry_id" value that differs from it, become mol's title (blanks
  // turned into underscores).
  void SyncEntryIDs(const QZMolBase& mol);
  // With -perceive_chem_comp, the component columns the writer does not regenerate go:
  // "type_energy" of "_chem_comp_atom." and the three deviation and nucleus columns of
  // "_chem_comp_bond.".
  void PruneChemCompAttributes(const QZCIFOptions& options);

 private:
  std::map<std::string, QZCIFCategory> categories_;
  std::string blockName_;
};

}  // namespace QZChem

#endif
