// The metadata update: the mmCIF writer merges the stored text with what it regenerates, and the
// non-coordinate part of its text becomes the stored metadata.
#include "chem/formats/cif/qzcifupdate.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/cif/qzcifmetadata.h"  // for QZChem::QZCIFMetadata
#include "chem/formats/cif/qzcifoptions.h"   // for QZChem::QZCIFOptions
#include "chem/formats/cif/qzmmcifwriter.h"  // for QZChem::QZMakeMMCIFText
#include "chem/formats/qzmolannotations.h"   // for QZChem::QZSetCIFBlockText
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase

namespace QZChem {

// The order matters: the writer takes its input from mol, so this set's text is stored there
// first, and the set is then rebuilt from the writer's output.
bool QZCIFMetadata::Update(QZMolBase& mol, const QZCIFOptions& options) {
  QZSetCIFBlockText(mol, WriteText());
  std::string text;
  // On failure categories_ stays as it was, while mol already holds the text stored above.
  if (!QZMakeMMCIFText(mol, text, options)) return false;
  categories_.clear();
  QZDeleteCIFBlockData(mol);
  QZDeletePDBData(mol);
  categories_ = QZCIFMetadata(text).categories_;
  // These three steps edit the rebuilt categories, so they come after the parse and before the
  // final store, which writes their result to mol.
  SyncEntryIDs(mol);
  if (QZCIFCategory* entities = GetCategory("_entity.")) entities->SortRowsByNumber("id");
  PruneChemCompAttributes(options);
  return QZSetCIFBlockText(mol, WriteText());
}

// The title of mol is the one source of the ID. Categories without an entry_id attribute are left
// alone, and rows that already match are not rewritten.
void QZCIFMetadata::SyncEntryIDs(const QZMolBase& mol) {
  std::string id = mol.GetTitle();
  SetEntryID(id);
  for (auto& entry : categories_) {
    QZCIFCategory& category = entry.second;
    if (!category.HasAttribute("entry_id")) continue;
    const std::vector<std::string> values = category.GetValues("entry_id", false);
    for (unsigned row = 0; row < values.size(); ++row) {
      if (values[row] != id) category.SetLoopValue("entry_id", row, id, "?");
    }
  }
}

// Does nothing unless PerceiveChemComp is on; absent categories and attributes are skipped.
void QZCIFMetadata::PruneChemCompAttributes(const QZCIFOptions& options) {
  if (!options.IsOn(QZCIFOptionSlot::PerceiveChemComp)) return;
  const auto remove = [this](const char* category, std::initializer_list<const char*> names) {
    QZCIFCategory* found = GetCategory(category);
    if (!found) return;
    for (const char* name : names) {
      if (found->HasAttribute(name)) found->RemoveAttribute(name);
    }
  };
  remove("_chem_comp_atom.", {"type_energy"});
  remove("_chem_comp_bond.", {"value_dist_esd", "value_dist_nucleus", "value_dist_nucleus_esd"});
}

// The set is a temporary, so the outcome survives only in what Update stores on mol.
bool QZUpdateStoredCIFMetadata(QZMolBase& mol, const QZCIFOptions& options) {
  return QZCIFMetadata(mol).Update(mol, options);
}

}  // namespace QZChem
