// The metadata key table, its lookups, families and exclusive-flag masks.
#include "dataflow/qzmetakeys.h"

#include <algorithm>         // for std::find_if
#include <initializer_list>  // for std::initializer_list
#include <map>               // for std::map
#include <vector>            // for std::vector

namespace QZDataFlow {

namespace {

// A run of keys whose ids count up from a first id; an empty name marks an index without a key.
struct KeyGroup {
  const char* prefix;
  // The id of the first name; the name at position i gets firstId + i, so the low 16 bits count
  // from 1 in every group of the table.
  uint32_t firstId;
  std::initializer_list<const char*> names;
};

// Ids come from position alone and are written into stored metadata, so a name may be added at the
// end of a list, but inserting or deleting one renumbers those after it. The rows come to 199, the
// value of QZMetaKeyCount, which has to follow a change here.
std::vector<QZCodeName> BuildRows() {
  static const KeyGroup kGroups[] = {
      {"Annotation", 0x02000001, {"Description", "Author", "Comments"}},
      {"Source", 0x03000001, {"ID", "JobID", "ServiceID", "Version", "Query"}},
      {"Flags",
       0x04000001,
       {"ID", "Deprecated", "Range", "Categorical", "Ordinal", "Invalid", "Readonly", "DoNotSave",
        "Independent", "Experimental", "Calculated", "SDData", "GenericData", "PDBData",
        "UserCreated", "Optional", "Predicted"}},
      {"Hints",
       0x05000001,
       {"Image", "Image_SVG", "Image_PNG", "Image_JPG", "Date", "URL", "ImageURL",
        "LargerValuesBetter", "SmallerValuesBetter", "ShardID"}},
      {"Hints.Chem", 0x05010001, {"PrimaryMol",      "SMILES",
                                  "SMARTS",          "Protein",
                                  "Receptor",        "Conformer",
                                  "Reaction",        "Markush",
                                  "FingerPrint",     "SelectivityTarget",
                                  "PrimaryTarget",   "Ligand",
                                  "Query",           "MolReference",
                                  "ProteinSequence", "DNASequence",
                                  "RNASequence",     "InChi",
                                  "InChiKey",        "PelorinMolURL",
                                  "ChemicalName",    "RotorOffsetCompression",
                                  "GraphMol",        "Virtual",
                                  "VirtualID",       "CXSMILES"}},
      {"Display",
       0x06000001,
       {"Hidden", "AsMean", "AsRange", "Precision1", "Precision2", "Precision3", "Precision4",
        "PreferLog", "ColorBy", "MarkerBy", "SizeBy", "XAxis", "YAxis", "Rating", "HiddenFrom3D",
        "HiddenFromSpreadsheet", "HiddenFromPlot", "HiddenFromTileView", "HiddenByDefault"}},
      {"Display.Chem", 0x06010001, {"AsDepiction"}},
      {"Display.Values", 0x06020001, {"Priority", "Precision"}},
      {"Relations",
       0x07000001,
       {"", "ErrorsFor", "ChildOf", "UnitsFor", "DetailsFor", "", "MeanFor", "GroupID",
        "ReplacedBy", "AppliesTo", "", "CommentFor", "MeasurementUpperLimitFor",
        "MeasurementLowerLimitFor", "QualifierFor", "SplitFrom"}},
      {"Relations.Chem",
       0x07010001,
       {"MolDataFor", "ConfDataFor", "AtomDataFor", "BondDataFor", "LigandFor", "ReceptorFor",
        "QueryFor"}},
      {"Units.Concentration",
       0x08010001,
       {"M", "mM", "uM", "nM", "mg_per_kg", "ng_per_ml", "ppm", "ppb"}},
      {"Units.Energy",
       0x08020001,
       {"Cal", "kCal", "J", "kJ", "Hartree", "eV", "kCal_per_mol", "kJ_per_mol", "kT", "RT"}},
      {"Units.Length", 0x08030001, {"m", "mm", "um", "nm", "Ang", "Bohr"}},
      {"Units.Time", 0x08040001, {"s", "ms", "us", "ns", "ps", "fs", "days", "min", "hours"}},
      {"Units.Mass", 0x08050001, {"kg", "g", "mg", "ug", "ng", "Da"}},
      {"Units.Volume", 0x08060001, {"l", "ml", "ul", "nl", "A3"}},
      {"Units.Frequency", 0x08070001, {"Hz", "kHz", "MHz", "GHz", "THz", "Recip_cm"}},
      {"Units.Temp", 0x08080001, {"C", "F", "K"}},
      {"Units.Entropy", 0x08090001, {"kCal_per_mol_K", "kJ_per_mol_K"}},
      {"Units.Velocity", 0x080A0001, {"m_per_s", "A_per_ps"}},
      {"Units.Density", 0x080B0001, {"e_per_A3", "n_per_A3", "item_per_m3", "item_per_cm3"}},
      {"Units.Amount", 0x080C0001, {"Mol", "Item"}},
      {"Units.Charge", 0x080D0001, {"Coulomb", "PlanckCharge"}},
      {"Units.Angle", 0x080E0001, {"rad", "deg"}},
      {"Units.Force",
       0x080F0001,
       {"N", "dyn", "H_per_Bohr", "eV_per_A", "kJ_per_mol_rad", "kJ_per_mol_nm", "kJ_per_mol_A",
        "kCal_per_mol_rad", "kCal_per_mol_nm", "kCal_per_mol_A"}},
      {"Units.Power", 0x08100001, {"W"}},
      {"Units.Current", 0x08110001, {"A", "mA", "uA"}},
      {"Units.ElectricalPotential", 0x08120001, {"V"}},
      {"Units.MagneticField", 0x08130001, {"T", "G"}},
      {"Units.Pressure", 0x08140001, {"Pa", "kPa", "bar", "atm", "mmHg", "tor"}},
      {"Units.DipoleMoment", 0x08150001, {"D", "statCm"}},
      {"Limits", 0x09000001, {"Lower", "Upper"}},
      {"Constraints", 0x0A000001, {"AllowedValues", "Limits"}},
  };
  std::vector<QZCodeName> rows;
  for (const KeyGroup& group : kGroups) {
    uint32_t id = group.firstId;
    for (const char* word : group.names) {
      if (*word) rows.push_back({static_cast<int>(id), std::string(group.prefix) + "." + word});
      // Blanks are counted too: Relations starts with one, so ErrorsFor gets 0x07000002, and after
      // the second blank MeanFor gets 0x07000007.
      ++id;
    }
  }
  return rows;
}

struct KeyTable {
  std::map<uint32_t, std::string> names;
  std::map<std::string, uint32_t> ids;
};

const KeyTable& Table() {
  // Built on the first call, once even with several threads, and only read afterwards, so lookups
  // need no lock. Building on demand also lets static initialisers of other files look up keys.
  static const KeyTable table = [] {
    KeyTable built;
    for (const QZCodeName& row : BuildRows()) {
      built.names.emplace(static_cast<uint32_t>(row.code), row.name);
      built.ids.emplace(row.name, static_cast<uint32_t>(row.code));
    }
    return built;
  }();
  return table;
}

// With these masks the id 0x05010002 (Hints.Chem.SMILES) reduces to the group 0x05010000 and to
// the category 0x05000000.
constexpr uint32_t kGroupMask = 0xFFFF0000;
constexpr uint32_t kCategoryMask = 0xFF000000;

// Groups are matched exactly, so a subcategory needs its own item: 0x07000000 does not cover
// 0x07010000. The group 0x01000000 has no names in the table and holds QZMetaKey::SourceId. These
// lists also settle how many bytes the metadata reader takes for a value, so moving a group
// changes how stored data is read.
constexpr uint32_t kStringFamily[] = {0x02000000, 0x03000000, 0x07000000, 0x07010000, 0x01000000};
constexpr uint32_t kIntFamily[] = {0x06020000};
constexpr uint32_t kDoubleFamily[] = {0x09000000};

// Field-exclusive: the Units category. Record-exclusive: Hints.Chem.PrimaryMol and Flags.ID.
constexpr uint32_t kFieldExclusive[] = {0x08000000};
// These are complete ids, index included, unlike the category listed above; a neighbour such as
// 0x04000002 is not exclusive.
constexpr uint32_t kRecordExclusive[] = {QZMetaKey::HintsChemPrimaryMol, QZMetaKey::FlagsID};

template <size_t N>
bool Contains(const uint32_t (&set)[N], uint32_t id) {
  return std::find_if(set, set + N, [id](uint32_t member) { return member == id; }) != set + N;
}

template <size_t N>
bool InFamily(const uint32_t (&family)[N], uint32_t id) {
  // Dropping the index means that an id without a name still has the family of its group:
  // 0x030000FF counts as a string key.
  return Contains(family, id & kGroupMask);
}

template <size_t N, size_t M>
uint32_t LookupMask(const uint32_t (&first)[N], const uint32_t (&rest)[M], uint32_t id) {
  // A full mask confines the exclusive range to the id itself, so only the same flag elsewhere is
  // affected.
  if (Contains(first, id)) return 0xFFFFFFFF;
  // Zero means that adding the flag removes no other.
  if (!Contains(rest, id & kCategoryMask)) return 0;
  return Contains(kRecordExclusive, id & kGroupMask) ? kGroupMask : kCategoryMask;
}

std::string DotsForColons(std::string name) {
  // "Hints::Chem::SMILES" becomes "Hints.Chem.SMILES" in two passes. Each search resumes after the
  // dot just written, and a single colon stays as it is.
  for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
    name.replace(at, 2, ".");
  }
  return name;
}

}  // namespace

std::string QZGetMetaKeyName(uint32_t id) {
  const auto& names = Table().names;
  const auto found = names.find(id);
  // QZMetaKey::SourceId has no row, so it gives the empty text although it is a valid string key.
  return found == names.end() ? std::string() : found->second;
}

uint32_t QZGetMetaKeyId(const std::string& name) {
  const auto& ids = Table().ids;
  const auto found = ids.find(DotsForColons(name));
  // No row has the id 0, so it can stand for an unknown name. Test for it before calling
  // QZMeta::GetEntries, where key 0 asks for all entries.
  return found == ids.end() ? 0 : found->second;
}

bool QZIsStringMetaKey(uint32_t id) { return InFamily(kStringFamily, id); }
bool QZIsIntMetaKey(uint32_t id) { return InFamily(kIntFamily, id); }
bool QZIsDoubleMetaKey(uint32_t id) { return InFamily(kDoubleFamily, id); }

uint32_t QZMetaLookupIdMask(uint32_t id) {
  // Units exclude each other across their subcategories: 0x08010003 gives 0xFF000000, while
  // 0x05010001, outside category 8, gives 0.
  return LookupMask(kFieldExclusive, kFieldExclusive, id);
}

uint32_t QZRecordLookupIdMask(uint32_t id) {
  // Only the two listed ids get a mask here, 0xFFFFFFFF; any other id gives 0.
  return LookupMask(kRecordExclusive, kRecordExclusive, id);
}

}  // namespace QZDataFlow
