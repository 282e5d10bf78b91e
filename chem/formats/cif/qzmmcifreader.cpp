#include "chem/formats/cif/qzcifflavors.h"  // for QZChem::QZIFlavor::CIF, MMCIF
#include "chem/formats/cif/qzmmcifreader.h"

#include <climits>        // for INT_MAX, INT_MIN
#include <cmath>          // for std::isfinite, std::isnan, std::round
#include <cstdlib>        // for std::strtol
#include <exception>      // for std::exception
#include <map>            // for std::map
#include <memory>         // for std::unique_ptr
#include <stdexcept>      // for std::runtime_error
#include <string>         // for std::string, std::to_string
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::pair

#include "chem/formats/cif/qzcifatomnames.h"     // for QZChem::QZSetAtomNameFromCIF
#include "chem/formats/cif/qzcifparse.h"         // for QZChem::QZParseCIFTextOrWarn
#include "chem/formats/cif/qzmmcifblockstructure.h"  // for QZChem::QZMakeStructureFromMMCIFBlock
#include "chem/formats/cif/qzmmcifbonds.h"       // for QZChem::QZMakeMMCIFBonds
#include "chem/formats/cif/qzmmcifperception.h"  // for QZChem::QZPerceiveMMCIFRead
#include "chem/formats/cif/qzmmcifstructurefromtext.h"  // for QZChem::QZCutMMCIFSiteLoops
#include "chem/formats/qzanisou.h"               // for QZChem::QZSetAnisou
#include "chem/formats/qzaromaticitystep.h"      // for QZChem::QZApplyAromaticityStep
#include "chem/formats/qzmolannotations.h"       // for QZChem::QZAppendCIFBlockText
#include "chem/io/qzmolstream.h"                 // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzdimension.h"              // for QZChem::QZSetDimensionFromCoords
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"             // for QZChem::QZNewMolBase, QZMolType
#include "chem/perception/qzaromodel.h"          // for QZChem::QZAroModel
#include "chem/perception/residue/qzresidue.h"   // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// The fragment numbers of (chain name, entity id) pairs, 1, 2, 3 ... as first met over the whole
// structure: connectivity perception bonds only atoms of one fragment.
using FragmentNumbers = std::map<std::pair<std::string, std::string>, int32_t>;

int32_t FragmentOf(FragmentNumbers& fragments, const std::string& chain, const std::string& entity) {
  const auto found = fragments.emplace(std::make_pair(chain, entity), 0);
  if (found.second) found.first->second = static_cast<int32_t>(fragments.size());
  return found.first->second;
}

// Short names are right-justified in three characters, as in PDB records (" DA", "  A").
std::string PaddedResidueName(const std::string& name) {
  return name.size() >= 3 ? name : std::string(3 - name.size(), ' ') + name;
}

// An identifier the block does not give is a blank to the residue records.
std::string IdentifierOrBlank(const std::string& id) { return id.empty() ? " " : id; }

bool IsAltLocLabel(char altloc) { return altloc != '\0' && altloc != ' ' && altloc != '!'; }

// The first alternate location the residue names; '\0' for none.
char FirstAltLoc(const gemmi::Residue& residue) {
  for (const gemmi::Atom& atom : residue.atoms) {
    if (IsAltLocLabel(atom.altloc)) return atom.altloc;
  }
  return '\0';
}

// The alternate locations a read without QZIFlavor::MMCIF::AllAltLocs keeps of one model: at each
// residue position (chain, number and insertion code) the first it names, whatever its label (A,
// or 1 where an entry numbers them) and whatever the residue's name. Where location A holds one
// residue and B another (microheterogeneity), gemmi gives two residues of one position, and
// keeping the first location of each would put both at one place.
class KeptAltLocs {
 public:
  // The location kept of the residue's atoms; '\0' when it names none.
  char Of(const gemmi::Chain& chain, const gemmi::Residue& residue) {
    const char first = FirstAltLoc(residue);
    if (first == '\0') return first;
    const std::string position =
        chain.name + '\t' + std::to_string(residue.seqid.num.value) + residue.seqid.icode;
    return kept_.emplace(position, first).first->second;
  }

 private:
  std::unordered_map<std::string, char> kept_;
};

float FiniteOrZero(double value) { return std::isfinite(value) ? static_cast<float>(value) : 0.0f; }

// u in square angstroms times 10000, rounded half away from zero, held in the int range; a value
// that is no number counts as 0.
int AnisouInteger(float u) {
  const double scaled = std::round(static_cast<double>(u) * 10000.0);
  if (std::isnan(scaled)) return 0;
  if (!(scaled > INT_MIN)) return INT_MIN;
  if (!(scaled < INT_MAX)) return INT_MAX;
  return static_cast<int>(scaled);
}

int32_t ModelNumber(const gemmi::Model& model) {
  return static_cast<int32_t>(std::strtol(model.name.c_str(), nullptr, 10));
}

QZResidue ResidueRecord(const gemmi::Residue& residue, const gemmi::Chain& chain,
                        int32_t modelNumber, FragmentNumbers& fragments) {
  QZResidue record;
  record.Name = PaddedResidueName(residue.name);
  record.ResidueNumber = residue.seqid.num.has_value() ? residue.seqid.num.value : 0;
  record.ModelNumber = modelNumber;
  record.FragmentNumber = FragmentOf(fragments, chain.name, residue.entity_id);
  record.SecondaryStructure = 0;
  record.InsertCode = residue.seqid.icode;
  record.HetAtom = residue.het_flag == 'H';
  record.SequenceId = residue.label_seq.has_value() ? residue.label_seq.value : -1;
  record.SubChainId = IdentifierOrBlank(residue.subchain);
  record.ChainId = IdentifierOrBlank(chain.name);
  record.EntityId = IdentifierOrBlank(residue.entity_id);
  return record;
}

void AddAtom(QZMolBase& mol, const gemmi::Atom& source, QZResidue record) {
  QZAtomBase* atom = mol.NewAtom(static_cast<uint32_t>(source.element.atomic_number()));
  if (!atom) return;
  QZSetAtomNameFromCIF(*atom, source.name);
  const float xyz[3] = {FiniteOrZero(source.pos.x), FiniteOrZero(source.pos.y),
                        FiniteOrZero(source.pos.z)};
  mol.SetCoords(atom, xyz);
  atom->SetFormalCharge(source.charge);
  const gemmi::SMat33<float>& u = source.aniso;
  if (u.u11 + u.u22 + u.u33 != 0.0f) {
    QZSetAnisou(*atom, AnisouInteger(u.u11), AnisouInteger(u.u22), AnisouInteger(u.u33),
                AnisouInteger(u.u12), AnisouInteger(u.u13), AnisouInteger(u.u23));
  }
  record.Occupancy = source.occ;
  record.BFactor = source.b_iso;
  record.SerialNumber = source.serial;
  record.AlternateLocation = source.altloc == '\0' ? ' ' : source.altloc;
  QZSetAtomResidue(*atom, record);
}

// Fills mol (empty) with the model; dropped counts the atoms of the alternate locations left out.
void FillFromModel(QZMolBase& mol, const gemmi::Structure& structure, const gemmi::Model& model,
                   uint32_t flavor, FragmentNumbers& fragments, size_t& dropped) {
  mol.SetDimension(3);
  mol.SetTitle(structure.name);
  const int32_t number = ModelNumber(model);
  KeptAltLocs keptAltLocs;
  for (const gemmi::Chain& chain : model.chains) {
    for (const gemmi::Residue& residue : chain.residues) {
      const QZResidue record = ResidueRecord(residue, chain, number, fragments);
      const char kept = keptAltLocs.Of(chain, residue);
      for (const gemmi::Atom& atom : residue.atoms) {
        if ((flavor & QZIFlavor::MMCIF::AllAltLocs) || !IsAltLocLabel(atom.altloc) ||
            atom.altloc == kept) {
          AddAtom(mol, atom, record);
        } else {
          ++dropped;
        }
      }
    }
  }
  // Sites whose z are all 0 are a drawing, or a molecule written without coordinates (all at one
  // point): no archive entry is flat, and distances in a drawing show no bonds.
  QZSetDimensionFromCoords(mol);
}

// gemmi 0.5 builds a structure without atoms, silently, from atom sites that lack a column it
// needs: such a block fails here, naming the column.
void CheckAtomSiteColumns(const gemmi::cif::Block& block) {
  if (!block.has_tag("_atom_site.label_asym_id") && !block.has_tag("_atom_site.auth_asym_id")) {
    throw std::runtime_error("Neither _atom_site.label_asym_id nor auth_asym_id found");
  }
  for (const char* column : {"id", "type_symbol", "label_alt_id", "label_asym_id", "Cartn_x",
                             "Cartn_y", "Cartn_z", "occupancy", "B_iso_or_equiv", "auth_seq_id"}) {
    const std::string tag = std::string("_atom_site.") + column;
    if (!block.has_tag(tag)) throw std::runtime_error("Missing column " + tag);
  }
}

// Stated when the block has a formal charge for every atom site: the archive's files leave them
// all unknown ("?"), and a single unknown one leaves the block to the perception.
QZMMCIFCharges ChargesOf(gemmi::cif::Block& block) {
  const gemmi::cif::Column column = block.find_values("_atom_site.pdbx_formal_charge");
  if (!column || column.length() == 0) return QZMMCIFCharges::Unstated;
  for (const std::string& value : column) {
    if (gemmi::cif::is_null(value)) return QZMMCIFCharges::Unstated;
  }
  return QZMMCIFCharges::Stated;
}

void WarnCorrupted(const char* what) {
  QZErrorHandler::Warning(
      "Failed to parse MMCIF file, file is potentially incomplete or corrupted: %s", what);
}

}  // namespace

void QZMolFromMMCIFStructure(qzmolistream& ims, QZMolBase& mol, const gemmi::Structure& structure,
                             uint32_t flavor, const std::vector<QZChemComp>& components,
                             const std::string& blockText, QZMMCIFCharges charges) {
  FragmentNumbers fragments;
  bool first = true;
  size_t dropped = 0;
  for (const gemmi::Model& model : structure.models) {
    // The first model is built in mol itself (cleared by the read), the later ones apart.
    std::unique_ptr<QZMolBase> later(first ? nullptr : QZNewMolBase(QZMolType::Graph));
    QZMolBase& modelMol = first ? mol : *later;
    FillFromModel(modelMol, structure, model, flavor, fragments, dropped);
    if (QZMakeMMCIFBonds(modelMol, model, structure.connections, components)) {
      modelMol.SetBoolDataByName(QZMMCIFStatedBondsMark, true);
    }
    if (charges == QZMMCIFCharges::Stated) {
      modelMol.SetBoolDataByName(QZMMCIFStatedChargesMark, true);
    }
    if (first) {
      QZAppendCIFBlockText(mol, blockText);
      first = false;
      continue;
    }
    // The read loop hands queued records out as they are, so each gets the perception now that
    // the first model gets after this read.
    QZPerceiveMMCIFRead(*later, flavor);
    QZApplyAromaticityStep(*later, flavor, QZAroModel::Quorvane);
    ims.QueueRecord(std::move(later), 0);
  }
  if (dropped > 0) {
    QZErrorHandler::Warning(
        "%s: %zu atoms of alternate locations other than the first at each residue position were "
        "left out (the input flavor bit 0x40 keeps every alternate location)",
        structure.name.c_str(), dropped);
  }
}

bool QZReadMMCIF(qzmolistream& ims, QZMolBase& mol, const std::string& blockName,
                 const std::string& blockText, uint32_t flavor) {
  QZErrorHandler::Debug("Reading datablock: %s", blockName.c_str());
  const char* const parseFailure =
      "Failed to parse MMCIF file, header data is potentially incomplete or corrupted: %s";
  // The atom sites, most of a large block's text, are built from the text itself where it allows;
  // the parser then reads only the rest.
  std::string cut;
  std::vector<QZCIFCutLoop> siteLoops;
  bool sitesFromText = QZCutMMCIFSiteLoops(blockText, cut, siteLoops);
  gemmi::cif::Document document;
  if (!QZParseCIFTextOrWarn(sitesFromText ? cut : blockText, parseFailure, document)) return false;
  if (sitesFromText && !QZBlockLeavesSitesToText(document.blocks.at(0))) {
    sitesFromText = false;
    if (!QZParseCIFTextOrWarn(blockText, parseFailure, document)) return false;
  }
  cut = std::string();
  // Whatever gemmi throws while building the structure, a malformed block is a failed read.
  try {
    std::vector<QZChemComp> components;
    QZChemCompsFromMMCIF(document, components);
    gemmi::cif::Block& block = document.blocks.at(0);
    gemmi::Structure structure;
    QZMMCIFCharges charges = QZMMCIFCharges::Unstated;
    if (sitesFromText) {
      bool stated = false;
      structure = QZMakeStructureWithTextSites(block, blockText, siteLoops, stated);
      if (stated) charges = QZMMCIFCharges::Stated;
    } else {
      CheckAtomSiteColumns(block);
      structure = QZMakeStructureFromMMCIFBlock(block);
      charges = ChargesOf(block);
    }
    // The parsed block, a string per value and several times the text's size, is not read again:
    // freed before the molecules are built, it does not add to the read's peak memory.
    document = gemmi::cif::Document();
    QZMolFromMMCIFStructure(ims, mol, structure, flavor, components, blockText, charges);
    return true;
  } catch (const std::exception& error) {
    WarnCorrupted(error.what());
  } catch (...) {
    WarnCorrupted("unknown error");
  }
  return false;
}

}  // namespace QZChem
