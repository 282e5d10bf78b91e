/*
 * Builds a gemmi structure from an mmCIF block in two halves, so that the bulky atom-site loops
 * never pass through the CIF parser. A caller first cuts the site loops out of the text, then
 * parses what is left and asks whether that block can do without them, and only then has the
 * structure made. The text, the cut loops and the parsed block must belong together, since the
 * models come from the first two and all else from the block.
 */
#include "chem/formats/cif/qzmmcifstructurefromtext.h"

#include <algorithm>  // for std::any_of
#include <exception>  // for std::rethrow_exception
#include <utility>    // for std::move

#include <fast_float/fast_float.h>  // for gemmi's number parsing, before its headers

#include <gemmi/mmcif.hpp>  // for gemmi::make_structure_from_block, gemmi::impl::read_connectivity

#include "chem/formats/cif/qzciftokens.h"            // for QZChem::QZCIFStartsWithNoCase
#include "chem/formats/cif/qzmmcifblockstructure.h"  // for QZChem::QZCheckMMCIFBlockValues
#include "chem/formats/cif/qzmmcifsitesfromtext.h"   // for QZChem::QZBuildMMCIFSitesFromText

namespace QZChem {

namespace {

namespace cif = gemmi::cif;

const char* const kTextSiteCategories[] = {"_atom_site.", "_atom_site_anisotrop."};

// The categories gemmi's builder reads by looking up sites: connections by label find their
// residues, cis peptides and the sequence cross-references their residues and subchains.
const char* const kCategoriesAfterSites[] = {"_struct_conn.", "_struct_mon_prot_cis.",
                                             "_pdbx_sifts_xref_db."};

template <size_t N>
bool TagInCategories(const std::string& tag, const char* const (&categories)[N]) {
  return std::any_of(std::begin(categories), std::end(categories),
                     [&](const char* category) { return QZCIFStartsWithNoCase(tag, category); });
}

// A loop is judged by its first tag alone, which is enough only because QZBlockLeavesSitesToText
// turns down loops that mix late categories with others.
bool IsReadAfterSites(const cif::Item& item) {
  if (item.type == cif::ItemType::Pair) return TagInCategories(item.pair[0], kCategoriesAfterSites);
  return item.type == cif::ItemType::Loop && !item.loop.tags.empty() &&
         TagInCategories(item.loop.tags.front(), kCategoriesAfterSites);
}

// The late categories' items, taken out of block in their order.
cif::Block TakeItemsReadAfterSites(cif::Block& block) {
  cif::Block late(block.name);
  std::vector<cif::Item> kept;
  kept.reserve(block.items.size());
  for (cif::Item& item : block.items) {
    (IsReadAfterSites(item) ? late.items : kept).emplace_back(std::move(item));
  }
  // The old items are moved-from by now, so the kept ones must replace the whole list.
  block.items = std::move(kept);
  return late;
}

// gemmi's builder marks the cis peptides (a mark no molecule keeps), and fails where it cannot
// read a residue's number.
void ReadCisPeptidesAfterSites(cif::Block& late, gemmi::Structure& structure) {
  for (auto row : late.find("_struct_mon_prot_cis.",
                            {"pdbx_PDB_model_num", "auth_asym_id", "auth_seq_id",
                             "?pdbx_PDB_ins_code", "?label_comp_id", "?auth_comp_id"})) {
    // A null value (? or .) counts as absent here; a row needs model, chain, number and at least
    // one of the two residue names.
    if (!row.has2(0) || !row.has2(1) || !row.has2(2) || (!row.has2(4) && !row.has2(5))) continue;
    gemmi::Model* model = structure.find_model(row[0]);
    if (!model) continue;
    // The label name (column 4) wins over the author name (column 5) when both are given.
    const gemmi::ResidueId id =
        gemmi::impl::make_resid(row.str(row.has2(4) ? 4 : 5), row.str(2), row.ptr_at(3));
    if (gemmi::Residue* residue = model->find_residue(row[1], id)) residue->is_cis = true;
  }
}

}  // namespace

bool QZCutMMCIFSiteLoops(const std::string& text, std::string& cut,
                         std::vector<QZCIFCutLoop>& loops) {
  if (!QZCutCategoryLoops(text, {std::begin(kTextSiteCategories), std::end(kTextSiteCategories)},
                          cut, &loops)) {
    return false;
  }
  // The loops come in the order of kTextSiteCategories, so the front one is "_atom_site.".
  return !loops.front().tags.empty() && QZCanBuildMMCIFSitesFromText(loops.front());
}

bool QZBlockLeavesSitesToText(const gemmi::cif::Block& block) {
  for (const cif::Item& item : block.items) {
    if (item.type == cif::ItemType::Pair && TagInCategories(item.pair[0], kTextSiteCategories)) {
      return false;
    }
    if (item.type != cif::ItemType::Loop) continue;
    const std::vector<std::string>& tags = item.loop.tags;
    const bool late = !tags.empty() && TagInCategories(tags.front(), kCategoriesAfterSites);
    for (const std::string& tag : tags) {
      // With "_struct_conn.id" first, late is true, and a following "_cell.length_a" gives false:
      // such a loop can be neither held back nor left in place whole.
      if (TagInCategories(tag, kCategoriesAfterSites) != late) return false;
    }
  }
  return true;
}

gemmi::Structure QZMakeStructureWithTextSites(gemmi::cif::Block& block, std::string_view text,
                                              const std::vector<QZCIFCutLoop>& loops,
                                              bool& chargesStated) {
  QZMMCIFTextSites sites = QZBuildMMCIFSitesFromText(text, loops.at(0), loops.at(1));
  QZCheckMMCIFBlockValues(block);
  if (!sites.refusal.empty()) throw std::runtime_error(sites.refusal);
  // Held back because the builder runs on a block without sites, where their residue lookups would
  // find nothing. The caller's block stays without them even if a later step throws.
  cif::Block late = TakeItemsReadAfterSites(block);
  gemmi::Structure structure = gemmi::make_structure_from_block(block);
  // A fault met while reading the sites waits until here, so an error from the block check or the
  // builder is reported first.
  if (sites.fault) std::rethrow_exception(sites.fault);
  // The models must be in place before the three reads below, which search them.
  structure.models = std::move(sites.models);
  ReadCisPeptidesAfterSites(late, structure);
  gemmi::impl::read_connectivity(late, structure);
  gemmi::impl::read_sifts_unp(late, structure);
  // Set last: when anything above throws, the caller's flag keeps its old value.
  chargesStated = sites.chargesStated;
  return structure;
}

}  // namespace QZChem
