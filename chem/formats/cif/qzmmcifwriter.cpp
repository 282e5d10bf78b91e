#include "chem/formats/cif/qzcifflavors.h"  // for QZChem::QZIFlavor::CIF, MMCIF
#include "chem/formats/cif/qzmmcifwriter.h"

#include <algorithm>  // for std::find_if, std::remove_if
#include <array>      // for std::array
#include <set>        // for std::set
#include <exception>  // for std::exception
#include <optional>   // for std::optional
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include <gemmi/to_mmcif.hpp>  // for gemmi::update_mmcif_block

#include "chem/formats/cif/qzchemcomptables.h"    // for QZChem::QZAddChemCompTables
#include "chem/formats/cif/qzcifcutloops.h"      // for QZChem::QZCutCategoryLoops
#include "chem/formats/cif/qzcifoptions.h"        // for QZChem::QZCIFOptions
#include "chem/formats/cif/qzcifparse.h"          // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzcifquotedfields.h"   // for QZChem::QZUnwrapQuotedTextFields
#include "chem/formats/cif/qzmmcifblockstructure.h"  // for QZChem::QZMakeStructureFromMMCIFBlock
#include "chem/formats/cif/qzmmcifcell.h"         // for QZChem::QZDropUnsearchableCell
#include "chem/formats/cif/qzmmcifconnections.h"  // for QZChem::QZAddStructConnFromBonds
#include "chem/formats/cif/qzmmcifatomsites.h"    // for QZChem::QZMMCIFAtomSites
#include "chem/formats/cif/qzmmcifdocumenttext.h"  // for QZChem::QZWriteMMCIFDocument
#include "chem/formats/cif/qzmmcifmodels.h"       // for QZChem::QZWriteMMCIFForOutput
#include "chem/formats/cif/qzmmcifmodres.h"       // for QZChem::QZWriteModifiedResidues
#include "chem/formats/cif/qzmmcifpolyseq.h"      // for QZChem::QZAddSequenceHeteroColumn
#include "chem/formats/cif/qzmmcifresiduename.h"  // for QZChem::QZMMCIFResidueName
#include "chem/formats/cif/qzmmcifstructure.h"  // for QZChem::QZMolToMMCIFStructure, QZEnsureEntities
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZGetCIFBlockText
#include "chem/formats/qzradicalloss.h"           // for QZChem::QZWarnRadicalsLost
#include "chem/io/qzformat.h"                     // for QZChem::QZGetFormatName
#include "chem/io/qzmolstream.h"                  // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZGetAtomResidue, QZResiduesEqual
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZGetResidues
#include "foundation/qzerrorhandler.h"            // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"                 // for QZPlatform::qzosstream
#include "foundation/qzstringutil.h"              // for QZSystem::QZEqualsNoCase, QZTrim

namespace QZChem {

namespace {

using gemmi::cif::Block;
using gemmi::cif::Item;
using gemmi::cif::ItemType;
using QZSystem::QZErrorHandler;
namespace Slot = QZCIFOptionSlot;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         QZSystem::QZEqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

bool ItemHoldsTag(const Item& item, const std::string& tag) {
  if (item.type == ItemType::Pair) return QZSystem::QZEqualsNoCase(item.pair[0], tag);
  if (item.type != ItemType::Loop) return false;
  return std::any_of(item.loop.tags.begin(), item.loop.tags.end(),
                     [&tag](const std::string& name) { return QZSystem::QZEqualsNoCase(name, tag); });
}

// The position of the item that holds tag as a pair tag or a loop column; -1 when none does.
int ItemHolding(const Block& block, const std::string& tag) {
  for (size_t i = 0; i < block.items.size(); ++i) {
    if (ItemHoldsTag(block.items[i], tag)) return static_cast<int>(i);
  }
  return -1;
}

bool Holds(const Block& block, std::initializer_list<const char*> tags) {
  return std::all_of(tags.begin(), tags.end(),
                     [&block](const char* tag) { return ItemHolding(block, tag) >= 0; });
}

// Some pair tag, or the first tag of some loop, begins with category followed by a period.
bool HasCategory(const Block& block, const std::string& category) {
  const std::string prefix = category + ".";
  return std::any_of(block.items.begin(), block.items.end(), [&prefix](const Item& item) {
    if (item.type == ItemType::Pair) return StartsWithNoCase(item.pair[0], prefix);
    return item.type == ItemType::Loop && !item.loop.tags.empty() &&
           StartsWithNoCase(item.loop.tags.front(), prefix);
  });
}

// The categories of the atom sites, which the molecule's own replace.
constexpr std::array<const char*, 2> kSiteCategories = {"_atom_site.", "_atom_site_anisotrop."};

// The metadata of the stored block that the update writes, taken into the structure built from
// the molecule; the stored block's own coordinates never count.
void TakeStoredMetadata(QZMMCIFStructure& out, Block& block) {
  gemmi::Structure& structure = out.structure;
  for (const char* category : kSiteCategories) {
    block.find_mmcif_category(category).erase();
  }
  // A category is found by a loop's first tag; a damaged loop whose other tags are atom sites
  // would be written beside the molecule's own, repeating their tags.
  for (Item& item : block.items) {
    if (item.type != ItemType::Loop) continue;
    const bool holdsSites = std::any_of(
        item.loop.tags.begin(), item.loop.tags.end(), [](const std::string& tag) {
          return std::any_of(kSiteCategories.begin(), kSiteCategories.end(),
                             [&tag](const char* category) { return StartsWithNoCase(tag, category); });
        });
    if (holdsSites) item.erase();
  }
  gemmi::Structure stored = QZMakeStructureFromMMCIFBlock(block);
  if (!stored.entities.empty()) {
    // A sequence read from "_entity_poly_seq." lists every monomer of each position.
    for (const gemmi::Entity& entity : stored.entities) {
      if (!entity.full_sequence.empty()) out.microheterogeneousEntities.insert(entity.name);
    }
    structure.entities = std::move(stored.entities);
    // Residues the stored entities do not list still belong to one.
    QZEnsureEntities(structure);
  }
  if (stored.cell.is_crystal()) structure.cell = stored.cell;
  if (!stored.spacegroup_hm.empty()) structure.spacegroup_hm = stored.spacegroup_hm;
  for (auto& info : stored.info) structure.info[info.first] = info.second;
  structure.meta = std::move(stored.meta);
  if (!stored.ncs.empty()) structure.ncs = std::move(stored.ncs);
  if (!stored.helices.empty()) structure.helices = std::move(stored.helices);
  if (!stored.sheets.empty()) structure.sheets = std::move(stored.sheets);
  if (!stored.assemblies.empty()) structure.assemblies = std::move(stored.assemblies);
  if (stored.has_origx) {
    structure.has_origx = true;
    structure.origx = stored.origx;
  }
}

void WarnStored(const QZMolBase& mol, const char* cause) {
  QZErrorHandler::Warning(
      "Failed to read stored MMCIF data for %s, header data is potentially incomplete or "
      "corrupted: %s",
      mol.GetTitle(), cause);
}

// Runs a step over the stored text: whatever it throws is a warning and a failed build.
template <typename Step>
bool ReadStored(const QZMolBase& mol, Step step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    WarnStored(mol, error.what());
  } catch (...) {
    WarnStored(mol, "unknown error");
  }
  return false;
}

// The stored block's atom sites, most of its text, are dropped (TakeStoredMetadata) for the
// molecule's own: they are cut out before parsing where the text allows.
gemmi::cif::Document ParseStored(const QZMolBase& mol) {
  const std::string& text = QZGetCIFBlockText(mol);
  std::string withoutSites;
  if (QZCutCategoryLoops(text, {kSiteCategories.begin(), kSiteCategories.end()}, withoutSites)) {
    return QZParseCIFText(withoutSites);
  }
  return QZParseCIFText(text);
}

gemmi::MmcifOutputGroups AlwaysWritten() {
  gemmi::MmcifOutputGroups groups(false);
  groups.block_name = true;
  groups.entry = true;
  groups.atom_type = true;
  return groups;
}

// What both documents are made from: the molecule's residues, its structure, and the groups the
// update is to write.
struct Draft {
  QZAtomsByResidue residues;
  QZMMCIFStructure out;
  // The atom-site tables of a macromolecule's document, made once its structure is.
  std::optional<QZMMCIFAtomSites> sites;
  gemmi::MmcifOutputGroups groups = AlwaysWritten();
  // gemmi 0.5 has no group for them.
  bool modifiedResidues = false;
  // Component tables were written, and the bonds inside residues that they do not state.
  bool componentsWritten = false;
  std::vector<const QZBondBase*> unstatedBonds;
};

// The common beginning of both documents: the stored block cut to one (or a new empty block), its
// component descriptions taken in, the structure of the molecule, and the stored metadata merged
// into it.
bool BeginDocument(gemmi::cif::Document& document, Draft& draft, const QZMolBase& mol) {
  if (QZHasCIFBlockData(mol) && !ReadStored(mol, [&] { document = ParseStored(mol); })) {
    return false;
  }
  const bool stored = !document.blocks.empty();
  if (!stored) document.blocks.emplace_back("");
  document.blocks.resize(1, Block(""));
  Block& block = document.blocks.front();
  QZUnwrapQuotedTextFields(block);
  QZMMCIFStructure& out = draft.out;
  out.components.TakeStored(block);
  draft.residues = QZCollectAtomsByResidue(mol);
  QZMolToMMCIFStructure(out, mol, draft.residues);
  if (stored && !ReadStored(mol, [&] { TakeStoredMetadata(out, block); })) return false;
  if (!QZDropUnsearchableCell(out.structure, mol)) {
    // The stored cell goes too, so that the update writes gemmi's mark of no cell in its place.
    block.find_mmcif_category("_cell.").erase();
  }
  return true;
}

void SelectEntities(gemmi::MmcifOutputGroups& groups, const Block& block, bool perceive) {
  groups.entity = perceive || !Holds(block, {"_entity.id", "_entity.type"});
  groups.entity_poly = perceive || !Holds(block, {"_entity_poly.entity_id", "_entity_poly.type"});
}

void SelectStructure(Draft& draft, const Block& block, const QZMolBase& mol, bool perceive) {
  gemmi::MmcifOutputGroups& groups = draft.groups;
  gemmi::Structure& structure = draft.out.structure;
  // Written only when there are some: a stored table stays otherwise.
  draft.modifiedResidues = perceive && !draft.out.modifiedResidues.empty();
  if (perceive) {
    structure.connections.clear();
    groups.struct_ref = groups.title_keywords = groups.ncs = groups.struct_asym = true;
    groups.struct_conf = groups.struct_sheet = groups.struct_biol = groups.assembly = true;
    groups.conn = groups.cis = true;
  } else {
    groups.struct_asym = !HasCategory(block, "_struct_asym");
    // The HELIX and SHEET records a PDB read stored, unless the stored block has its own.
    groups.struct_conf = !HasCategory(block, "_struct_conf");
    groups.struct_sheet = !HasCategory(block, "_struct_sheet_range");
    groups.conn = !HasCategory(block, "_struct_conn");
    groups.assembly = !HasCategory(block, "_pdbx_struct_assembly");
  }
  if (groups.conn) {
    QZAddStructConnFromBonds(structure, mol, draft.unstatedBonds, draft.componentsWritten);
  }
}

// The update, then the items it emptied dropped. The atom-site tables are the text's
// (QZMMCIFAtomSites), and so the update runs in two parts around the place of the displacements,
// where gemmi's writer puts them.
void Finish(gemmi::cif::Document& document, const Draft& draft, bool describeComponents) {
  Block& block = document.blocks.front();
  const QZMMCIFStructure& out = draft.out;
  const gemmi::MmcifOutputGroups& groups = draft.groups;
  gemmi::MmcifOutputGroups beforeSites = groups;
  beforeSites.atoms = beforeSites.tls = beforeSites.software = false;
  gemmi::update_mmcif_block(out.structure, block, beforeSites);
  if (draft.sites) draft.sites->Place(block, QZMMCIFAtomSites::Table::Displacements);
  if (groups.tls || groups.software) {
    gemmi::MmcifOutputGroups afterSites(false);
    afterSites.tls = groups.tls;
    afterSites.software = groups.software;
    gemmi::update_mmcif_block(out.structure, block, afterSites);
  }
  if (draft.modifiedResidues) {
    QZWriteModifiedResidues(block, out.structure, out.modifiedResidues);
  }
  if (describeComponents) out.components.Write(block);
  if (groups.entity_poly_seq) QZAddSequenceHeteroColumn(block, out.microheterogeneousEntities);
  QZRemoveEmptyItems(document);
}

// Moves the items holding the tags, those present, to the front in the order given.
void MoveToFront(Block& block, std::initializer_list<const char*> tags) {
  int position = 0;
  for (const char* tag : tags) {
    const int found = ItemHolding(block, tag);
    if (found < 0) continue;
    block.move_item(found, position++);
  }
}

// Whether the residue list of the molecule (QZGetResidues) holds two residues or more, found at
// the second residue's first atom. Records that differ in a key other than the fragment number
// never fall into one residue of the list; for records that differ in nothing else, which
// fragment numbers of 0 can join, the list itself tells.
bool HasTwoResidues(const QZMolBase& mol) {
  std::optional<QZResidue> first;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom)) continue;
    QZResidue record = QZGetAtomResidue(**atom);
    if (!first) {
      first = std::move(record);
      continue;
    }
    record.FragmentNumber = first->FragmentNumber;
    if (!QZResiduesEqual(*first, record)) return true;
  }
  if (!first) return false;
  QZSystem::QZIterHandle<QZResidue> residue(QZGetResidues(mol));
  return residue && (++residue, static_cast<bool>(residue));
}

// A molecule of one residue is a chemical component, unless it is a structure's that a component
// document would not carry back: atom names that repeat (alternate locations), which a
// component's atom table cannot tell apart, or a stored cell, with which the component reader
// takes the block for a crystal's. Such a residue is written with its atom sites.
bool IsComponent(const QZMolBase& mol) {
  if (HasTwoResidues(mol)) return false;
  if (QZHasCIFBlockData(mol) &&
      QZGetCIFBlockText(mol).find("_cell.length_a") != std::string::npos) {
    return false;
  }
  std::set<std::string> names;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!names.insert(QZSystem::QZTrim(atom->GetName())).second) return false;
  }
  return true;
}

bool BuildMacromoleculeDocument(gemmi::cif::Document& document, Draft& draft,
                                const QZMolBase& mol, const QZCIFOptions& options) {
  if (!BeginDocument(document, draft, mol)) return false;
  Block& block = document.blocks.front();
  gemmi::MmcifOutputGroups& groups = draft.groups;
  const bool entities = options.IsOn(Slot::PerceiveEntity);
  SelectEntities(groups, block, entities);
  groups.entity_poly_seq =
      entities || !Holds(block, {"_entity_poly_seq.entity_id", "_entity_poly_seq.num",
                                 "_entity_poly_seq.mon_id"});
  const bool components = options.IsOn(Slot::PerceiveChemComp) || !HasCategory(block, "_chem_comp");
  if (components) {
    draft.unstatedBonds = QZAddChemCompTables(block, mol, draft.residues, false);
    draft.componentsWritten = true;
  }
  const bool cell = options.IsOn(Slot::PerceiveCell);
  groups.cell = cell || !HasCategory(block, "_cell");
  groups.scale = cell;
  groups.symmetry = options.IsOn(Slot::PerceiveSymmetry) ||
                    !Holds(block, {"_symmetry.entry_id", "_symmetry.space_group_name_H-M"});
  SelectStructure(draft, block, mol, options.IsOn(Slot::PerceiveStruct));
  if (options.IsOn(Slot::PerceiveExperiment)) {
    groups.exptl = groups.diffrn = groups.reflns = groups.refine = groups.tls = true;
  }
  if (options.IsOn(Slot::PerceiveOther)) {
    groups.database_status = groups.author = groups.origx = groups.software = true;
  }
  draft.sites.emplace(draft.out.structure);
  Finish(document, draft, components);
  MoveToFront(block, {"_entry.id"});
  // Last, so that the entry's later models written to the same output can continue it.
  draft.sites->Place(block, QZMMCIFAtomSites::Table::Sites);
  return true;
}

bool BuildChemCompDocument(gemmi::cif::Document& document, Draft& draft, const QZMolBase& mol,
                           const QZCIFOptions& options) {
  if (!BeginDocument(document, draft, mol)) return false;
  // Component readers (ours, gemmi's) name the component after its block, as the dictionary does.
  if (!draft.residues.empty()) {
    draft.out.structure.name = QZMMCIFResidueName(draft.residues.begin()->first.Name);
  }
  Block& block = document.blocks.front();
  draft.unstatedBonds = QZAddChemCompTables(block, mol, draft.residues, true);
  draft.componentsWritten = true;
  gemmi::MmcifOutputGroups& groups = draft.groups;
  SelectEntities(groups, block, options.IsOn(Slot::PerceiveEntity));
  groups.entity_poly_seq = options.IsOn(Slot::PerceiveEntity);
  SelectStructure(draft, block, mol, options.IsOn(Slot::PerceiveStruct));
  Finish(document, draft, true);
  MoveToFront(block,
              {"_entry.id", "_chem_comp.id", "_chem_comp_atom.comp_id", "_chem_comp_bond.comp_id"});
  return true;
}

// A molecule of two or more residues is a macromolecule's document, one residue a chemical
// component's (IsComponent).
bool BuildDocument(const QZMolBase& mol, gemmi::cif::Document& document, Draft& draft,
                   const QZCIFOptions& options) {
  return IsComponent(mol) ? BuildChemCompDocument(document, draft, mol, options)
                          : BuildMacromoleculeDocument(document, draft, mol, options);
}

void WarnUnbuilt(const QZMolBase& mol, const char* cause) {
  QZErrorHandler::Warning("Unable to make the MMCIF text of %s: %s", mol.GetTitle(), cause);
}

// A molecule's own residue records can make gemmi throw (a subchain that varies inside a residue
// span, header records its PDB reader refuses): a failed build, never an escape. The residues are
// let go once the document is made: the text needs the structure only.
bool MakeDocument(const QZMolBase& mol, gemmi::cif::Document& document, Draft& draft,
                  const QZCIFOptions& options) {
  try {
    if (BuildDocument(mol, document, draft, options)) {
      QZAtomsByResidue().swap(draft.residues);
      return true;
    }
  } catch (const std::exception& error) {
    WarnUnbuilt(mol, error.what());
  } catch (...) {
    WarnUnbuilt(mol, "unknown error");
  }
  return false;
}

}  // namespace

void QZRemoveEmptyItems(gemmi::cif::Document& document) {
  if (document.blocks.empty()) return;
  std::vector<Item>& items = document.blocks.front().items;
  items.erase(std::remove_if(items.begin(), items.end(),
                             [](const Item& item) {
                               if (item.type == ItemType::Pair) return item.pair[0].empty();
                               QZMMCIFAtomSites::Table table;
                               return item.type == ItemType::Loop && item.loop.values.empty() &&
                                      !QZMMCIFAtomSites::IsPlace(item, table);
                             }),
              items.end());
}

bool QZMakeMMCIFText(const QZMolBase& mol, std::string& text, const QZCIFOptions& options) {
  text.clear();
  gemmi::cif::Document document;
  Draft draft;
  if (!MakeDocument(mol, document, draft, options)) return false;
  QZPlatform::qzosstream out;
  QZWriteMMCIFDocument(out, document, draft.sites ? &*draft.sites : nullptr);
  text = out.Str();
  return true;
}

bool QZMakeMMCIFText(const QZMolBase& mol, std::string& text, size_t& length,
                     const QZCIFOptions& options) {
  const bool made = QZMakeMMCIFText(mol, text, options);
  length = text.size();
  return made;
}

bool QZWriteMMCIF(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor) {
  QZCIFOptions options;
  if (flavor & QZOFlavor::MMCIF::PerceiveMetadata) {
    for (unsigned int slot : {Slot::PerceiveEntity, Slot::PerceiveChemComp, Slot::PerceiveCell,
                              Slot::PerceiveSymmetry, Slot::PerceiveStruct}) {
      options.Switch(slot, true);
    }
  }
  gemmi::cif::Document document;
  Draft draft;
  if (MakeDocument(mol, document, draft, options)) {
    QZWriteMMCIFForOutput(oms, document, draft.sites ? &*draft.sites : nullptr, mol);
    if (oms.IsValid()) {
      QZWarnRadicalsLost(mol, QZGetFormatName(oms.GetFormat()));
      return true;
    }
  }
  QZErrorHandler::Warning("Unable to write %s to a %s", mol.GetTitle(),
                          QZGetFormatName(oms.GetFormat()));
  return false;
}

}  // namespace QZChem
