#include "chem/formats/cif/qzmmcifstructure.h"

#include <algorithm>      // for std::all_of, std::any_of, std::find_if, std::min
#include <cctype>         // for std::isspace
#include <charconv>       // for std::to_chars, std::from_chars
#include <cmath>          // for std::copysign, std::fabs
#include <cstdint>        // for int32_t, int64_t
#include <memory>         // for std::unique_ptr
#include <set>            // for std::set
#include <string_view>    // for std::string_view
#include <unordered_map>  // for std::unordered_map

#include <gemmi/align.hpp>     // for gemmi::assign_label_seq_id
#include <gemmi/pdb.hpp>       // for gemmi::read_pdb_string, gemmi::pdb_impl::complete_ssbond_atom
#include <gemmi/polyheur.hpp>  // for gemmi::add_entity_types, gemmi::check_polymer_type
#include <gemmi/resinfo.hpp>   // for gemmi::find_tabulated_residue

#include "chem/formats/cif/qzcifatomnames.h"          // for QZChem::QZTrimmedAtomName
#include "chem/formats/cif/qzcifblockname.h"          // for QZChem::QZMMCIFBlockName
#include "chem/formats/cif/qzmmcifresiduename.h"      // for QZChem::QZMMCIFResidueName, QZMMCIFBareCode
#include "chem/formats/cif/qzmmcifsecondarystructure.h"  // for QZChem::QZAddResidueSecondaryStructure
#include "chem/formats/qzanisou.h"                    // for QZChem::QZGetAnisouArray
#include "chem/formats/qzmolannotations.h"            // for QZChem::QZGetPDBDataPairs
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzconfbase.h"                    // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"                   // for QZChem::QZMCMolBase
#include "chem/model/qzformula.h"                     // for QZChem::QZMolecularFormulaText
#include "chem/model/qzmolbase.h"                     // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"                  // for QZChem::QZNewMolBase
#include "chem/model/qzmoltags.h"                     // for QZChem::QZFixedTag::Residue
#include "chem/model/qzsubsetmol.h"                   // for QZChem::QZPartCopier
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZFloodFillResidue
#include "chem/perception/residue/qzresidueentry.h"   // for QZChem::QZFindResidueEntry
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZResidueNameToIndex
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"                  // for QZSystem::QZEqualsNoCase

namespace QZChem {

namespace {

bool BeginsWithSpace(const std::string& text) {
  return std::isspace(static_cast<unsigned char>(text.front())) != 0;
}

// An identifier that is empty or begins with white space was not given.
bool Given(const std::string& id) { return !id.empty() && !BeginsWithSpace(id); }

std::string GivenOr(const std::string& id, const std::string& fallback) {
  return Given(id) ? id : fallback;
}

// The columns of a PDB record.
constexpr size_t kPDBRecordWidth = 80;

bool Named(std::string_view line, std::string_view name) {
  return line.size() >= name.size() && QZSystem::QZEqualsNoCase(line.substr(0, name.size()), name);
}

// gemmi reads the distance of these from columns 74-78 once the record is longer than 73 bytes.
bool HasDistanceColumns(std::string_view line) {
  return Named(line, "LINK") || Named(line, "SSBOND");
}

// Records of atoms and models, which the header does not need: gemmi would build atoms of them (and
// hash their residue numbers by shifting them, undefined for negative ones).
bool IsCoordinateRecord(std::string_view line) {
  for (std::string_view name : {"ATOM", "HETATM", "ANISOU", "SIGATM", "SIGUIJ", "TER", "MODEL",
                                "ENDMDL"}) {
    if (Named(line, name)) return true;
  }
  return false;
}

// The records as gemmi's PDB reader may take them. It tells records apart by their first four
// bytes, shifted as signed chars: a line whose name holds a byte past ASCII is no record gemmi
// reads, and is left out before it reaches that test, as are the coordinate records. A connection
// record is padded with blanks to the record width, so that its distance field lies within it.
std::string RecordsForGemmi(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t begin = 0; begin < text.size();) {
    const size_t newline = std::min(text.find('\n', begin), text.size());
    const std::string_view line(text.data() + begin, newline - begin);
    begin = newline + 1;
    if (std::any_of(line.begin(), line.begin() + std::min<size_t>(4, line.size()),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) ||
        IsCoordinateRecord(line)) {
      continue;
    }
    kept += line;
    if (HasDistanceColumns(line) && line.size() < kPDBRecordWidth) {
      kept.append(kPDBRecordWidth - line.size(), ' ');
    }
    kept += '\n';
  }
  return kept;
}

gemmi::Structure HeaderStructure(const QZMolBase& mol) {
  if (!QZHasPDBData(mol)) return gemmi::Structure();
  std::string text;
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetPDBDataPairs(mol)); pair; ++pair) {
    text += pair->key;
    text += pair->value;
    text += '\n';
  }
  gemmi::Structure header = gemmi::read_pdb_string(RecordsForGemmi(text), "pdb.pdb");
  // gemmi gives the header an empty model, and its writers look at the first model only.
  header.models.clear();
  return header;
}

// The places of decimals tried before the general conversion. Up to 10^8 the float times the
// scale is exact in a double, and a decimal of so few places never lies so near the midpoint of
// two floats that its nearest double falls on the other side.
constexpr double kTidyScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
// Below 2^24 neighbouring floats lie at most one apart, so that no decimal of fewer digits than
// the whole number nearest a float gives it.
constexpr double kTidyWholeLimit = 16777216.0;

// std::round (halves away from zero) of a magnitude below 2^53, in line: the library call costs
// more than the test it serves, which runs up to nine times per coordinate. The difference from
// the truncated value is exact.
double RoundHalfAway(double value) {
  double whole = static_cast<double>(static_cast<int64_t>(value));
  const double rest = value - whole;
  if (rest >= 0.5) {
    whole += 1.0;
  } else if (rest <= -0.5) {
    whole -= 1.0;
  }
  return std::copysign(whole, value);
}

// A coordinate kept in single precision, as the shortest decimal that gives the same float:
// written with gemmi's nine digits, 17.047f would otherwise become 17.0470009. The nearest decimal
// of the fewest places that gives the float is that decimal; most coordinates have three places.
// A tie, or a float no such decimal gives, takes the general conversion.
double Tidy(double value) {
  const float single = static_cast<float>(value);
  if (static_cast<double>(single) != value) return value;
  if (std::fabs(value) < kTidyWholeLimit) {
    for (const double scale : kTidyScales) {
      const double scaled = value * scale;
      const double whole = RoundHalfAway(scaled);
      if (std::fabs(scaled - whole) == 0.5) break;
      const double decimal = whole / scale;
      if (static_cast<float>(decimal) == single) return decimal;
    }
  }
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, single);
  double tidy = value;
  std::from_chars(text, written.ptr, tidy);
  return tidy;
}

// The site fields of the atom's residue record, read in place: a copy of the whole record
// (QZGetAtomResidue) per atom would reach its residue's shared fields too.
struct SiteFields {
  int32_t serialNumber;
  float occupancy;
  float bFactor;
  char alternateLocation;
};

SiteFields SiteFieldsOf(const QZAtomBase& atom) {
  if (const QZResidueEntry* entry = QZFindResidueEntry(atom, QZFixedTag::Residue)) {
    return {entry->SerialNumber(), entry->Occupancy(), entry->BFactor(),
            entry->AlternateLocation()};
  }
  const QZResidue none;
  return {none.SerialNumber, none.Occupancy, none.BFactor, none.AlternateLocation};
}

gemmi::Atom AtomOf(const QZMolBase& mol, const QZAtomBase& source) {
  const SiteFields record = SiteFieldsOf(source);
  gemmi::Atom atom;
  atom.name = QZTrimmedAtomName(source);
  const char altloc = QZMMCIFBareCode(record.alternateLocation);
  atom.altloc = altloc == ' ' ? '\0' : altloc;
  atom.charge = static_cast<signed char>(source.GetFormalCharge());
  const uint32_t number = source.GetAtomicNum();
  atom.element = number >= 1 && number <= 118 ? gemmi::Element(static_cast<int>(number))
                                              : gemmi::Element(gemmi::El::X);
  atom.serial = record.serialNumber;
  double xyz[3] = {0.0, 0.0, 0.0};
  mol.GetCoords(&source, xyz);
  atom.pos = gemmi::Position(Tidy(xyz[0]), Tidy(xyz[1]), Tidy(xyz[2]));
  atom.occ = record.occupancy;
  atom.b_iso = record.bFactor;
  int u[6];
  if (QZGetAnisouArray(u, source)) {
    constexpr float kScale = 0.0001f;
    atom.aniso = {u[0] * kScale, u[1] * kScale, u[2] * kScale,
                  u[3] * kScale, u[4] * kScale, u[5] * kScale};
  }
  return atom;
}

// The subchains of a molecule read from mmCIF (which keeps its block) are the file's own, as are
// its entities and sequence positions. The PDB reader copies the chain into the subchain, which
// would put a polymer, its ligands and its waters in one subchain of one entity: such residues
// are left to gemmi's set-up, as gemmi does for a PDB entry.
gemmi::Residue ResidueOf(const QZResidue& record, bool fileSubchains) {
  gemmi::Residue residue;
  residue.name = QZMMCIFResidueName(record.Name);
  residue.het_flag = record.HetAtom ? 'H' : 'A';
  residue.seqid = gemmi::SeqId(record.ResidueNumber, QZMMCIFBareCode(record.InsertCode));
  if (!fileSubchains) return residue;
  if (record.SequenceId > 0) residue.label_seq = record.SequenceId;
  residue.subchain = QZMMCIFBareText(GivenOr(record.SubChainId, "?"));
  if (Given(record.EntityId)) residue.entity_id = QZMMCIFBareText(record.EntityId);
  return residue;
}

// In a chain of one fragment (no TER inside it), the residues up to its last monomer or ATOM
// record: caps (ACE, NME) belong to the polymer too. Waters, which may outnumber it, take no part in
// telling which polymer it is. An index past the end when there is no polymer.
size_t PolymerEnd(const gemmi::Chain& chain) {
  const auto water = std::find_if(chain.residues.begin(), chain.residues.end(),
                                  [](const gemmi::Residue& residue) { return residue.is_water(); });
  const gemmi::ConstResidueSpan head(&*chain.residues.begin(),
                                     static_cast<size_t>(water - chain.residues.begin()));
  const gemmi::PolymerType type = gemmi::check_polymer_type(head);
  if (type == gemmi::PolymerType::Unknown) return chain.residues.size() + 1;
  size_t end = 0;
  for (size_t i = 0; i < head.size(); ++i) {
    const gemmi::Residue& residue = chain.residues[i];
    if (gemmi::is_polymer_residue(residue, type) || residue.het_flag == 'A') end = i + 1;
  }
  return end == 0 ? chain.residues.size() + 1 : end;
}

// The PDB reader starts a new fragment at each TER, which ends a chain's polymer: in a chain whose
// residues without an entity span several fragments, those of its first fragment are the polymer
// and the later ones its ligands and waters, as gemmi types the residues of a PDB entry; in a
// chain of one fragment, the residues up to its last monomer.
void TypeByFragments(gemmi::Chain& chain, const std::vector<int32_t>& fragments) {
  const auto first = std::find_if(chain.residues.begin(), chain.residues.end(),
                                  [](const gemmi::Residue& residue) { return residue.subchain.empty(); });
  if (first == chain.residues.end()) return;
  const int32_t polymer = fragments[static_cast<size_t>(first - chain.residues.begin())];
  const bool oneFragment = std::all_of(fragments.begin(), fragments.end(),
                                       [polymer](int32_t fragment) { return fragment == polymer; });
  const size_t end = oneFragment ? PolymerEnd(chain) : 0;
  if (end > chain.residues.size()) return;  // no polymer: gemmi's guess decides
  for (size_t i = 0; i < chain.residues.size(); ++i) {
    gemmi::Residue& residue = chain.residues[i];
    if (!residue.subchain.empty()) continue;
    const bool inPolymer = oneFragment ? i < end : fragments[i] == polymer;
    residue.entity_type = inPolymer            ? gemmi::EntityType::Polymer
                          : residue.is_water() ? gemmi::EntityType::Water
                                               : gemmi::EntityType::NonPolymer;
  }
}

// A subchain of an mmCIF file is one polymer, one ligand or the waters of a chain: typed as a
// whole, since the chain's mix of them would make gemmi's guess from the whole chain call its
// polymer something else.
void TypeBySubchains(gemmi::Chain& chain) {
  for (gemmi::ResidueSpan& span : chain.subchains()) {
    if (span.subchain_id().empty()) continue;
    // A ligand of one residue may name an atom CA (palmitate's tenth carbon), which the guess
    // takes for an amino acid: a polymer of one residue is one of gemmi's tabulated monomers.
    const gemmi::ResidueInfo monomer = gemmi::find_tabulated_residue(span.begin()->name);
    const bool polymer = gemmi::check_polymer_type(span) != gemmi::PolymerType::Unknown &&
                         (span.size() > 1 || monomer.is_amino_acid() || monomer.is_nucleic_acid());
    for (gemmi::Residue& residue : span) {
      residue.entity_type = polymer              ? gemmi::EntityType::Polymer
                            : residue.is_water() ? gemmi::EntityType::Water
                                                 : gemmi::EntityType::NonPolymer;
    }
  }
}

// The later models of an mmCIF block read into one multi-conformer molecule are its conformers,
// while the residues keep the first model's number: conformer i stands for the model i after it.
int32_t ConformerModelOffset(const QZMolBase& mol) {
  const auto* conformers = dynamic_cast<const QZMCMolBase*>(&mol);
  if (!conformers || conformers->NumConfs() < 2 || !conformers->GetActive()) return 0;
  return static_cast<int32_t>(conformers->GetActive()->GetIdx());
}

// One gemmi model for each model number of the residues (which come ordered by it), so that a
// molecule of several models is written with each model numbered.
void AddModels(gemmi::Structure& structure, const QZMolBase& mol,
               const QZAtomsByResidue& residues) {
  const bool fileSubchains = QZHasCIFBlockData(mol);
  const int32_t offset = ConformerModelOffset(mol);
  gemmi::Model* model = nullptr;
  int32_t modelNumber = 0;
  std::unordered_map<std::string, size_t> chainIndex;
  // The fragment number of each residue of each chain of the model.
  std::vector<std::vector<int32_t>> fragments;
  const auto typeResidues = [&] {
    for (size_t i = 0; model && i < model->chains.size(); ++i) {
      TypeBySubchains(model->chains[i]);
      TypeByFragments(model->chains[i], fragments[i]);
    }
  };
  // Residues come chain by chain: the chain of the residue before in the model (its record and
  // the chain's index) is mostly this one's, known without its name or a search.
  const QZResidue* previous = nullptr;
  size_t chain = 0;
  for (const auto& entry : residues) {
    if (!model || entry.first.ModelNumber != modelNumber) {
      typeResidues();
      modelNumber = entry.first.ModelNumber;
      model = &structure.models.emplace_back(
          std::to_string((modelNumber > 0 ? modelNumber : 1) + offset));
      chainIndex.clear();
      fragments.clear();
      previous = nullptr;
    }
    if (!previous || !(previous->ChainId == entry.first.ChainId)) {
      const std::string chainName = QZMMCIFChainName(entry.first);
      const auto found = chainIndex.emplace(chainName, model->chains.size());
      if (found.second) {
        model->chains.emplace_back(chainName);
        fragments.emplace_back();
      }
      chain = found.first->second;
    }
    previous = &entry.first;
    gemmi::Residue& residue =
        model->chains[chain].residues.emplace_back(ResidueOf(entry.first, fileSubchains));
    fragments[chain].push_back(entry.first.FragmentNumber);
    residue.atoms.reserve(entry.second.size());
    for (const QZAtomBase* atom : entry.second) residue.atoms.push_back(AtomOf(mol, *atom));
  }
  typeResidues();
  if (structure.models.empty()) structure.models.emplace_back("1");
}

// An SSBOND record names residues only: gemmi's header reading, which has no atoms yet, takes SG
// without alternate location, and names no atom of a cysteine whose sulfur has alternate
// locations. Resolved against the residues as gemmi's reading of the whole entry does.
void CompleteDisulfides(gemmi::Structure& structure) {
  const gemmi::Model& model = structure.models.front();
  for (gemmi::Connection& connection : structure.connections) {
    if (connection.type != gemmi::Connection::Disulf) continue;
    for (gemmi::AtomAddress* partner : {&connection.partner1, &connection.partner2}) {
      if (!model.find_cra(*partner).atom) gemmi::pdb_impl::complete_ssbond_atom(*partner, model);
    }
  }
}

// The first residue name that QZMMCIFResidueName changes; empty when none.
std::string FirstUncleanName(const QZAtomsByResidue& residues) {
  for (const auto& entry : residues) {
    if (!QZIsPlainMMCIFResidueName(entry.first.Name)) return entry.first.Name;
  }
  return std::string();
}

// The header's sequences (SEQRES) cleaned as the residues are, since gemmi writes them unquoted
// too; the first name that changed, or empty.
std::string CleanSequenceNames(gemmi::Structure& structure) {
  std::string first;
  for (gemmi::Entity& entity : structure.entities) {
    for (std::string& name : entity.full_sequence) {
      if (QZIsPlainMMCIFResidueName(name)) continue;
      if (first.empty()) first = name;
      name = QZMMCIFResidueName(name);
    }
  }
  return first;
}

// One warning for the molecule, naming the first of its names that had to be cleaned.
void CleanNames(gemmi::Structure& structure, const QZMolBase& mol,
                const QZAtomsByResidue& residues) {
  std::string unclean = FirstUncleanName(residues);
  const std::string inSequence = CleanSequenceNames(structure);
  if (unclean.empty()) unclean = inSequence;
  if (unclean.empty()) return;
  QZSystem::QZErrorHandler::Warning(
      "Residue names of %s hold characters an mmCIF name cannot; written with X in their place "
      "(\"%s\" as %s)",
      mol.GetTitle(), unclean.c_str(), QZMMCIFResidueName(unclean).c_str());
}

// gemmi's entity set-up, leaving what the residues carry. A peptide's sequence is taken to list
// every monomer of each position, so that a position of one monomer is written as not
// heterogeneous.
void SetUpEntities(QZMMCIFStructure& out) {
  gemmi::Structure& structure = out.structure;
  gemmi::add_entity_types(structure, false);
  gemmi::assign_subchains(structure, false);
  QZEnsureEntities(structure);
  gemmi::deduplicate_entities(structure);
  QZAddMissingEntityIds(structure);
  for (const gemmi::Entity& entity : structure.entities) {
    if (entity.entity_type == gemmi::EntityType::Polymer &&
        entity.polymer_type == gemmi::PolymerType::PeptideL) {
      out.microheterogeneousEntities.insert(entity.name);
    }
  }
  gemmi::assign_label_seq_id(structure, false);
}

bool IsBackboneCode(uint32_t code) {
  return (code >= QZAtomCode::N && code <= QZAtomCode::O) || code == QZAtomCode::OXT;
}

std::string ComponentType(const QZResidue& record, const std::vector<const QZAtomBase*>& atoms) {
  int backbone = 0;
  for (const QZAtomBase* atom : atoms) {
    if (IsBackboneCode(QZGetAtomNameCode(*atom)) && ++backbone == 4) return "L-peptide linking";
  }
  const uint32_t index = QZResidueNameToIndex(record.Name);
  if (index >= QZResidueIndex::FirstRNA && index <= QZResidueIndex::LastRNA) return "RNA linking";
  if (index >= QZResidueIndex::FirstDNA && index <= QZResidueIndex::LastDNA) return "DNA linking";
  return "non-polymer";
}

std::string ComponentName(const std::string& id) {
  if (id == "ACE") return "ACETYL";
  if (id == "NME") return "N-Methyl";
  return id;
}

// The first entity that lists each subchain (as gemmi's find_entity_of_subchain finds it) and
// the first of each name, kept as the entities grow: gemmi's linear searches make its set-up of
// the entities quadratic in the subchains of a large entry.
class SubchainEntityIndex {
 public:
  explicit SubchainEntityIndex(const std::vector<gemmi::Entity>& entities) {
    for (size_t i = 0; i < entities.size(); ++i) {
      byName_.emplace(entities[i].name, i);
      for (const std::string& subchain : entities[i].subchains) bySubchain_.emplace(subchain, i);
    }
  }

  // Null for an empty id, as gemmi has it, and for a subchain no entity lists.
  gemmi::Entity* Find(std::vector<gemmi::Entity>& entities, const std::string& subchain) const {
    if (subchain.empty()) return nullptr;
    const auto found = bySubchain_.find(subchain);
    return found == bySubchain_.end() ? nullptr : &entities[found->second];
  }
  // The entity of the name, added when there is none (gemmi's find_or_add), listing subchain,
  // which no entity listed before.
  gemmi::Entity& List(std::vector<gemmi::Entity>& entities, const std::string& name,
                      const std::string& subchain) {
    const auto named = byName_.emplace(name, entities.size());
    if (named.second) entities.emplace_back(name);
    gemmi::Entity& entity = entities[named.first->second];
    entity.subchains.push_back(subchain);
    bySubchain_.emplace(subchain, named.first->second);
    return entity;
  }

 private:
  std::unordered_map<std::string, size_t> byName_;
  std::unordered_map<std::string, size_t> bySubchain_;
};

}  // namespace

std::string QZSpacedFormula(const std::string& formula) {
  std::string spaced;
  for (size_t i = 0; i < formula.size(); ++i) {
    const char c = formula[i];
    if (c == '+' || c == '-') break;
    if (i > 0 && c >= 'A' && c <= 'Z') spaced += ' ';
    spaced += c;
  }
  return spaced;
}

void QZAddMissingEntityIds(gemmi::Structure& structure) {
  const SubchainEntityIndex index(structure.entities);
  for (gemmi::Model& model : structure.models) {
    for (gemmi::Chain& chain : model.chains) {
      for (gemmi::Residue& residue : chain.residues) {
        if (!residue.entity_id.empty() && residue.entity_id != " ") continue;
        if (const gemmi::Entity* entity = index.Find(structure.entities, residue.subchain)) {
          residue.entity_id = entity->name;
        }
      }
    }
  }
}

void QZEnsureEntities(gemmi::Structure& structure) {
  SubchainEntityIndex index(structure.entities);
  for (gemmi::Model& model : structure.models) {
    for (gemmi::Chain& chain : model.chains) {
      for (gemmi::ResidueSpan& span : chain.subchains()) {
        gemmi::Entity* entity = span ? index.Find(structure.entities, span.subchain_id()) : nullptr;
        if (!entity) {
          const gemmi::EntityType type = span[0].entity_type;
          std::string name;
          if (type == gemmi::EntityType::Polymer) {
            name = chain.name;
          } else if (type == gemmi::EntityType::NonPolymer) {
            name = span[0].name + "!";
          } else if (type == gemmi::EntityType::Water) {
            name = "water";
          }
          if (!name.empty()) {
            entity = &index.List(structure.entities, name, span.subchain_id());
            entity->entity_type = type;
          }
        }
        if (entity && entity->entity_type == gemmi::EntityType::Polymer &&
            entity->polymer_type == gemmi::PolymerType::Unknown) {
          entity->polymer_type = gemmi::check_polymer_type(span);
        }
      }
    }
  }
}

std::string QZMMCIFChainName(const QZResidue& record) {
  return QZMMCIFBareText(GivenOr(record.ChainId, "?"));
}

void QZMolToMMCIFStructure(QZMMCIFStructure& out, const QZMolBase& mol,
                           const QZAtomsByResidue& residues) {
  out.structure = HeaderStructure(mol);
  out.modifiedResidues = QZModifiedResiduesFromPDBData(mol);
  out.structure.input_format = gemmi::CoorFormat::Pdb;
  out.structure.name = QZMMCIFBlockName(mol);
  if (out.structure.name.empty()) out.structure.name = "molecule";
  CleanNames(out.structure, mol, residues);
  AddModels(out.structure, mol, residues);
  QZAddResidueSecondaryStructure(out.structure, residues);
  CompleteDisulfides(out.structure);
  SetUpEntities(out);
  QZPruneChemCompDescriptions(out, residues);
  QZAddChemCompDescriptions(out, mol, residues);
}

void QZPruneChemCompDescriptions(QZMMCIFStructure& out, const QZAtomsByResidue& residues) {
  std::set<std::string> names;
  for (const auto& entry : residues) names.insert(QZMMCIFResidueName(entry.first.Name));
  out.components.Prune(names);
}

void QZAddChemCompDescriptions(QZMMCIFStructure& out, const QZMolBase& mol,
                               const QZAtomsByResidue& residues) {
  const std::vector<std::string> ids = out.components.Ids();
  std::set<std::string> described(ids.begin(), ids.end());
  // The first residue of each new name, as the part of the molecule it is copied from.
  std::vector<uint32_t> parts(mol.GetMaxAtomIdx(), 0);
  std::vector<const QZAtomsByResidue::value_type*> firsts;
  for (const auto& entry : residues) {
    if (!described.insert(QZMMCIFResidueName(entry.first.Name)).second) continue;
    firsts.push_back(&entry);
    std::vector<const QZAtomBase*> connected;
    QZFloodFillResidue(*entry.second.front(), connected);
    for (const QZAtomBase* atom : connected) {
      parts[atom->GetIdx()] = static_cast<uint32_t>(firsts.size());
    }
  }
  QZPartCopier copier(mol, parts.data(), static_cast<uint32_t>(firsts.size()));
  const std::unique_ptr<QZMolBase> copy(QZNewMolBase(QZMolType::Graph));
  for (uint32_t part = 1; part <= firsts.size(); ++part) {
    if (!copier.Copy(*copy, part) || copy->NumAtoms() == 0) continue;
    const QZResidue& record = firsts[part - 1]->first;
    QZChemCompDescription component;
    component.id = QZMMCIFResidueName(record.Name);
    component.type = ComponentType(record, firsts[part - 1]->second);
    component.monomerFlag = QZIsAminoAcidResidue(record) ? "y" : "";
    component.name = ComponentName(component.id);
    std::string formula;
    QZMolecularFormulaText(formula, *copy, QZHydrogenIsotopes::AsHydrogen);
    component.formula = QZSpacedFormula(formula);
    component.weight = QZCalculateMolecularWeight(*copy, QZAtomMasses::Average);
    out.components.Add(component);
  }
}

}  // namespace QZChem
