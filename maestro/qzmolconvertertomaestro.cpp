// MolConverter, molecule to record: atoms with residue data, ligand flag and display colour, bonds
// by record position, the SD data pairs as entry properties under full Maestro keys, the stereo
// properties, and the molecule's and atoms' typed data as properties.
#include <cstdint>  // for int32_t, uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string, std::to_string
#include <vector>   // for std::vector

#include "chem/formats/qzwritestereo.h"         // for QZChem::QZPrepareStereoForWrite
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzconfbase.h"              // for QZChem::QZConfBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolbase.h"             // for QZChem::QZMCMolBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzsddata.h"                // for QZChem::QZGetSDDataPairs
#include "chem/model/qzsddatapair.h"            // for QZChem::QZSDDataPair
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue, ...
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                  // for QZSystem::QZGetTag
#include "foundation/qztypeid.h"                // for QZSystem::QZTypeId
#include "maestro/qzmaestroatomtable.h"         // for QZMaestro::IsMappedMaestroAtomKey
#include "maestro/qzmaestrodataproperties.h"    // for QZMaestro::MaestroDataProperties
#include "maestro/qzmaestroelementcolors.h"     // for QZMaestro::MaestroElementColor
#include "maestro/qzmaestroerrors.h"            // for QZMaestro::MaestroConvertError
#include "maestro/qzmaestrosdnames.h"           // for QZMaestro::MaestroKeyOfSDItem
#include "maestro/qzmaestrostereoproperties.h"  // for QZMaestro::AddMaestroStereoProperties, ...
#include "maestro/qzmolconverter.h"             // for QZMaestro::MolConverter

namespace QZMaestro {
namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;

// Helix and strand as residue perception stores them.
constexpr int32_t kResidueHelix = 10;
constexpr int32_t kResidueStrand = 32;

bool IsGivenCharacter(char c) { return c != ' ' && c != '\0'; }

// Residue number and chain are kept also for a residue without a name: Maestro files give them
// to small molecules too (benzene as residue 900). A blank chain of the atom's own record is a
// chain of its own; the blank of the shared default record means none.
void FillResidue(MaestroAtom& out, const QZAtomBase& atom) {
  const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(atom);
  out.residue_number = residue.ResidueNumber;
  const char chain = residue.ChainId.empty() ? '\0' : residue.ChainId[0];
  if (chain != '\0' && (chain != ' ' || QZChem::QZAtomHasResidueData(atom)))
    out.chain_id = std::string(1, chain);
  if (residue.Name.empty()) return;
  out.residue_name = residue.Name;
  if (IsGivenCharacter(residue.InsertCode)) out.insert_code = std::string(1, residue.InsertCode);
  out.bfactor = residue.BFactor;
  out.occupancy = residue.Occupancy;
  if (residue.SecondaryStructure == kResidueHelix)
    out.secondary_structure = 1;
  else if (residue.SecondaryStructure == kResidueStrand)
    out.secondary_structure = 2;
}

// The title is a field of its own, and the stereo properties are made from the molecule's stereo.
bool IsTakenEntryKey(const std::string& key) {
  return key == "s_m_title" || IsMaestroStereoKey(key);
}

// The stereo of every atom and double bond that has it. A 3D molecule's is what the record's
// coordinates show, which a skeleton of it is given first (perception changes what it looks at);
// other molecules carry theirs as they were read or made.
void AddStereo(const QZMolBase& mol, const float* coordinates, const std::vector<int32_t>& position,
               MaestroPropertyMap& properties) {
  if (mol.GetDimension() != 3) return AddMaestroStereoProperties(mol, position, properties);
  const std::unique_ptr<QZChem::QZGraphMolecule> skeleton =
      MaestroStereoSkeleton(mol, coordinates);
  QZChem::QZPrepareStereoForWrite(*skeleton, false, "ConvertToMaestro");
  // Made in record order: atom i is record atom i.
  std::vector<int32_t> skeleton_position(skeleton->GetMaxAtomIdx(), -1);
  int32_t next = 0;
  for (QZIterHandle<QZAtomBase> atom(skeleton->GetAtoms()); atom; ++atom)
    skeleton_position[atom->GetIdx()] = next++;
  AddMaestroStereoProperties(*skeleton, skeleton_position, properties);
}

// The SD pairs of the molecule and then those of its conformer (a multi-conformer molecule keeps
// each record's data on its conformer), as entry properties; the later of two with one key wins.
void AddSDData(const QZMaestroTagConverter& tags, const QZSystem::QZBase& holder,
               MaestroPropertyMap& properties) {
  for (QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(holder)); pair; ++pair) {
    const QZChem::QZSDDataPair& item = **pair;
    if (item.key.empty()) continue;
    const std::string key = MaestroKeyOfSDItem(tags, item.key, item.value);
    if (!IsMaestroStereoKey(key)) properties[key] = item.value;
  }
}

// The active conformer of a multi-conformer molecule, else null.
const QZChem::QZConfBase* ActiveConformer(const QZMolBase& mol) {
  if (!mol.IsDataType(QZSystem::QZTypeId<QZChem::QZMCMolBase>)) return nullptr;
  return static_cast<const QZChem::QZMCMolBase&>(mol).GetActive();
}

// coordinates: null for the molecule's own, else three floats per atom index; conformer: the one
// whose SD data the record carries besides the molecule's, or null.
void FillMaestroMol(const QZMaestroTagConverter& tags, MaestroMol& record, const QZMolBase& mol,
                    const float* coordinates, const QZChem::QZConfBase* conformer) {
  record.Clear();
  const char* title = mol.GetTitle();
  if (title) record.title = title;

  // Bonds name atoms by toolkit index, which has gaps after deletions and need not follow the atom
  // order after reordering; the record counts atoms by position.
  std::vector<int32_t> position(mol.GetMaxAtomIdx(), -1);
  // The data that ConvertToQZ stored come back after the fields and the SD pairs, which win.
  MaestroDataProperties data(tags);
  static const uint32_t ligand_tag = QZSystem::QZGetTag("is_ligand_atom");
  record.atoms.reserve(mol.NumAtoms());
  for (QZIterHandle<QZAtomBase> iter(mol.GetAtoms()); iter; ++iter) {
    const QZAtomBase* atom = *iter;
    const uint32_t index = atom->GetIdx();
    position[index] = static_cast<int32_t>(record.atoms.size());
    MaestroAtom& out = record.atoms.emplace_back();
    out.atomic_number = static_cast<int32_t>(atom->GetAtomicNum());
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    if (coordinates) {
      xyz[0] = coordinates[3 * static_cast<size_t>(index)];
      xyz[1] = coordinates[3 * static_cast<size_t>(index) + 1];
      xyz[2] = coordinates[3 * static_cast<size_t>(index) + 2];
    } else {
      mol.GetCoords(atom, xyz);
    }
    out.x = xyz[0];
    out.y = xyz[1];
    out.z = xyz[2];
    out.formal_charge = atom->GetFormalCharge();
    out.has_formal_charge = true;  // the molecule's charges are its chemistry, as a file's would be
    // The molecule's hydrogen counts are its chemistry too: a radical or a bare carbon read back
    // without them would be completed with hydrogens.
    out.implicit_hydrogens = static_cast<int32_t>(atom->GetImplicitHCount());
    out.isotope = static_cast<int32_t>(atom->GetIsotope());
    out.partial_charge = atom->GetPartialCharge();
    if (const char* name = atom->GetName()) out.atom_name = name;
    FillResidue(out, *atom);
    out.is_ligand_atom = atom->GetBoolData(ligand_tag);
    data.Add(*atom, IsMappedMaestroAtomKey, out.properties);
    // The element's colour unless the atom keeps a colour of its own.
    out.properties.emplace("s_m_color_rgb", MaestroElementColor(out.atomic_number));
  }

  record.bonds.reserve(mol.NumBonds());
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    const int32_t first = begin && begin->GetIdx() < position.size() ? position[begin->GetIdx()] : -1;
    const int32_t second = end && end->GetIdx() < position.size() ? position[end->GetIdx()] : -1;
    if (first < 0 || second < 0)
      throw MaestroConvertError("Bond " + std::to_string(bond->GetIdx()) +
                                " does not join two atoms of the molecule");
    record.bonds.push_back(MaestroBond{first, second, static_cast<int32_t>(bond->GetOrder())});
  }

  AddSDData(tags, mol, record.ct_properties);
  if (conformer) AddSDData(tags, *conformer, record.ct_properties);
  AddStereo(mol, coordinates, position, record.ct_properties);
  data.Add(mol, IsTakenEntryKey, record.ct_properties);
}

}  // namespace

void MolConverter::ConvertToMaestro(MaestroMol& record, const QZMolBase& mol) const {
  FillMaestroMol(tags_, record, mol, nullptr, ActiveConformer(mol));
}

void MolConverter::ConvertConformersToMaestro(std::vector<MaestroMol>& records,
                                              const QZMolBase& mol) const {
  records.clear();
  if (mol.IsDataType(QZSystem::QZTypeId<QZChem::QZMCMolBase>)) {
    const auto& mcmol = static_cast<const QZChem::QZMCMolBase&>(mol);
    if (mcmol.NumConfs() > 1) {
      std::vector<float> coordinates;
      for (QZIterHandle<QZChem::QZConfBase> conf(mcmol.GetConfs()); conf; ++conf) {
        coordinates.assign(3 * static_cast<size_t>(mol.GetMaxAtomIdx()), 0.0f);
        conf->GetCoords(coordinates.data());
        FillMaestroMol(tags_, records.emplace_back(), mol, coordinates.data(), *conf);
      }
      return;
    }
  }
  FillMaestroMol(tags_, records.emplace_back(), mol, nullptr, ActiveConformer(mol));
}

}  // namespace QZMaestro
