// The build templates of the amino acids ALA to GLX: atoms with their hydrogens and charges, bonds
// and tetrahedral centres, for making residues from a sequence without coordinates.
#include "chem/perception/residue/qzresiduetables.h"

#include <array>    // for std::array
#include <cstddef>  // for size_t

#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum

namespace QZChem {
namespace {

using QZAtomicNum::Carbon;
using QZAtomicNum::Dummy;
using QZAtomicNum::Nitrogen;
using QZAtomicNum::Oxygen;
using QZAtomicNum::Sulfur;

// The widest row, TRP, has 10 side atoms and 12 bonds, so the bond slots are already full. A
// longer row does not compile until the limit is raised.
constexpr size_t kMaxSideAtoms = 12;
constexpr size_t kMaxSideBonds = 12;
constexpr size_t kNumBackboneAtoms = 4;
constexpr size_t kNumBackboneBonds = 3;
constexpr size_t kMaxAtoms = kNumBackboneAtoms + kMaxSideAtoms;
constexpr size_t kMaxBonds = kNumBackboneBonds + kMaxSideBonds;
// Two are needed for ILE and THR, which have a centre at CB besides the one at CA.
constexpr size_t kMaxStereo = 2;
// The position of a name missing from its template; the checks below reject it at compile time.
constexpr uint8_t kNoPosition = 0xFF;

// Bonds name their atoms, so a row can gain an atom without renumbering; Resolve turns the names
// into positions. A null first name marks an unused slot.
struct NamedBond {
  const char* first;
  const char* second;
  uint8_t order;
};

// A centre with three of its neighbours; the fourth is the hydrogen counted in the centre's own
// atom entry, as for CB of ILE and THR.
struct NamedStereo {
  const char* centre;
  const char* neighbours[3];
};

// Decides the hydrogens on N and CA and whether CA is a stereo centre. Standard is the zero value,
// so it is also what an empty row would get.
enum class Backbone { Standard, Glycine, Proline };

// One row of the side-chain table; unused slots have a null name.
struct SideChain {
  const char* residueName;
  Backbone backbone;
  // Each atom gives its name, element, number of hydrogens and charge. {" NH1", Nitrogen, 2, 1} is
  // a nitrogen with two hydrogens and charge +1.
  QZResidueTemplateAtom atoms[kMaxSideAtoms];
  NamedBond bonds[kMaxSideBonds];
  NamedStereo extraStereo;
};

// A row's position is its template index, so new rows must not disturb the order. The first atom
// of a row must be the one bonded to CA, because Resolve takes it as a neighbour of that centre.
// Hydrogens and bond orders must add up together: CB of ALA has three hydrogens and one bond, CB
// of SER two hydrogens and two bonds. The charged forms are written out, such as -1 on OD2 of ASP
// and +1 on NZ of LYS.
constexpr SideChain kSideChains[QZNumResidueBuildTemplates] = {
    {"ALA", Backbone::Standard, {{" CB ", Carbon, 3, 0}}, {{" CA ", " CB ", 1}}, {}},
    {"ARG",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 2, 0},
      {" CD ", Carbon, 2, 0},
      {" NE ", Nitrogen, 1, 0},
      {" CZ ", Carbon, 0, 0},
      {" NH1", Nitrogen, 2, 1},
      {" NH2", Nitrogen, 2, 0}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " CD ", 1},
      {" CD ", " NE ", 1},
      {" NE ", " CZ ", 1},
      {" CZ ", " NH1", 2},
      {" CZ ", " NH2", 1}},
     {}},
    {"ASN",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 0, 0},
      {" OD1", Oxygen, 0, 0},
      {" ND2", Nitrogen, 2, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " CG ", 1}, {" CG ", " OD1", 2}, {" CG ", " ND2", 1}},
     {}},
    {"ASP",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 0, 0},
      {" OD1", Oxygen, 0, 0},
      {" OD2", Oxygen, 0, -1}},
     {{" CA ", " CB ", 1}, {" CB ", " CG ", 1}, {" CG ", " OD1", 2}, {" CG ", " OD2", 1}},
     {}},
    {"CYS",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0}, {" SG ", Sulfur, 1, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " SG ", 1}},
     {}},
    {"GLN",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 2, 0},
      {" CD ", Carbon, 0, 0},
      {" OE1", Oxygen, 0, 0},
      {" NE2", Nitrogen, 2, 0}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " CD ", 1},
      {" CD ", " OE1", 2},
      {" CD ", " NE2", 1}},
     {}},
    {"GLU",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 2, 0},
      {" CD ", Carbon, 0, 0},
      {" OE1", Oxygen, 0, 0},
      {" OE2", Oxygen, 0, -1}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " CD ", 1},
      {" CD ", " OE1", 2},
      {" CD ", " OE2", 1}},
     {}},
    {"GLY", Backbone::Glycine, {}, {}, {}},
    {"HIS",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 0, 0},
      {" ND1", Nitrogen, 1, 0},
      {" CD2", Carbon, 1, 0},
      {" CE1", Carbon, 1, 0},
      {" NE2", Nitrogen, 0, 0}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " ND1", 1},
      {" CG ", " CD2", 2},
      {" ND1", " CE1", 1},
      {" CD2", " NE2", 1},
      {" CE1", " NE2", 2}},
     {}},
    {"ILE",
     Backbone::Standard,
     {{" CB ", Carbon, 1, 0},
      {" CG1", Carbon, 2, 0},
      {" CG2", Carbon, 3, 0},
      {" CD1", Carbon, 3, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " CG1", 1}, {" CB ", " CG2", 1}, {" CG1", " CD1", 1}},
     {" CB ", {" CA ", " CG1", " CG2"}}},
    {"LEU",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 1, 0},
      {" CD1", Carbon, 3, 0},
      {" CD2", Carbon, 3, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " CG ", 1}, {" CG ", " CD1", 1}, {" CG ", " CD2", 1}},
     {}},
    {"LYS",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 2, 0},
      {" CD ", Carbon, 2, 0},
      {" CE ", Carbon, 2, 0},
      {" NZ ", Nitrogen, 3, 1}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " CD ", 1},
      {" CD ", " CE ", 1},
      {" CE ", " NZ ", 1}},
     {}},
    {"MET",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 2, 0},
      {" SD ", Sulfur, 0, 0},
      {" CE ", Carbon, 3, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " CG ", 1}, {" CG ", " SD ", 1}, {" SD ", " CE ", 1}},
     {}},
    {"PHE",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 0, 0},
      {" CD1", Carbon, 1, 0},
      {" CD2", Carbon, 1, 0},
      {" CE1", Carbon, 1, 0},
      {" CE2", Carbon, 1, 0},
      {" CZ ", Carbon, 1, 0}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " CD1", 2},
      {" CG ", " CD2", 1},
      {" CD1", " CE1", 1},
      {" CD2", " CE2", 2},
      {" CE1", " CZ ", 2},
      {" CE2", " CZ ", 1}},
     {}},
    {"PRO",
     Backbone::Proline,
     {{" CB ", Carbon, 2, 0}, {" CG ", Carbon, 2, 0}, {" CD ", Carbon, 2, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " CG ", 1}, {" CG ", " CD ", 1}, {" CD ", " N  ", 1}},
     {}},
    {"SER",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0}, {" OG ", Oxygen, 1, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " OG ", 1}},
     {}},
    {"THR",
     Backbone::Standard,
     {{" CB ", Carbon, 1, 0}, {" OG1", Oxygen, 1, 0}, {" CG2", Carbon, 3, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " OG1", 1}, {" CB ", " CG2", 1}},
     {" CB ", {" CA ", " OG1", " CG2"}}},
    {"TRP",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 0, 0},
      {" CD1", Carbon, 1, 0},
      {" CD2", Carbon, 0, 0},
      {" NE1", Nitrogen, 1, 0},
      {" CE2", Carbon, 0, 0},
      {" CE3", Carbon, 1, 0},
      {" CZ2", Carbon, 1, 0},
      {" CZ3", Carbon, 1, 0},
      {" CH2", Carbon, 1, 0}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " CD1", 2},
      {" CG ", " CD2", 1},
      {" CD1", " NE1", 1},
      {" CD2", " CE2", 2},
      {" CD2", " CE3", 1},
      {" NE1", " CE2", 1},
      {" CE2", " CZ2", 1},
      {" CE3", " CZ3", 2},
      {" CZ2", " CH2", 2},
      {" CZ3", " CH2", 1}},
     {}},
    {"TYR",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 0, 0},
      {" CD1", Carbon, 1, 0},
      {" CD2", Carbon, 1, 0},
      {" CE1", Carbon, 1, 0},
      {" CE2", Carbon, 1, 0},
      {" CZ ", Carbon, 0, 0},
      {" OH ", Oxygen, 1, 0}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " CD1", 2},
      {" CG ", " CD2", 1},
      {" CD1", " CE1", 1},
      {" CD2", " CE2", 2},
      {" CE1", " CZ ", 2},
      {" CE2", " CZ ", 1},
      {" CZ ", " OH ", 1}},
     {}},
    {"VAL",
     Backbone::Standard,
     {{" CB ", Carbon, 1, 0}, {" CG1", Carbon, 3, 0}, {" CG2", Carbon, 3, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " CG1", 1}, {" CB ", " CG2", 1}},
     {}},
    {"UNK", Backbone::Standard, {{" X  ", Dummy, 0, 0}}, {{" CA ", " X  ", 1}}, {}},
    {"ASX",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 0, 0},
      {" AD1", Dummy, 0, 0},
      {" AD2", Dummy, 0, 0}},
     {{" CA ", " CB ", 1}, {" CB ", " CG ", 1}, {" CG ", " AD1", 2}, {" CG ", " AD2", 1}},
     {}},
    {"GLX",
     Backbone::Standard,
     {{" CB ", Carbon, 2, 0},
      {" CG ", Carbon, 2, 0},
      {" CD ", Carbon, 0, 0},
      {" AE1", Dummy, 0, 0},
      {" AE2", Dummy, 0, 0}},
     {{" CA ", " CB ", 1},
      {" CB ", " CG ", 1},
      {" CG ", " CD ", 1},
      {" CD ", " AE1", 2},
      {" CD ", " AE2", 1}},
     {}},
};

// A template with names replaced by positions in atoms. The arrays have the size of the largest
// case, so just the entries below each count mean anything; the rest are zero, which would read as
// position 0.
struct ResolvedTemplate {
  std::array<QZResidueTemplateAtom, kMaxAtoms> atoms{};
  uint32_t numAtoms = 0;
  std::array<QZResidueTemplateBond, kMaxBonds> bonds{};
  uint32_t numBonds = 0;
  std::array<QZResidueTemplateStereo, kMaxStereo> stereo{};
  uint32_t numStereo = 0;
};

// Compares exactly four characters, blanks included, so " CD " and " CD1" differ. Both names must
// be non-null and at least four characters long.
constexpr bool SameName(const char* a, const char* b) {
  for (size_t i = 0; i < 4; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Searches just the atoms added so far, so a name must be in the template before a bond or centre
// refers to it. With a name listed twice, the first position wins.
constexpr uint8_t PositionOf(const ResolvedTemplate& resolved, const char* name) {
  for (uint32_t i = 0; i < resolved.numAtoms; ++i)
    if (SameName(resolved.atoms[i].name, name)) return uint8_t(i);
  return kNoPosition;
}

// These positions must agree with the order of the backbone array in Resolve, which puts its four
// atoms in first.
constexpr uint8_t kBackboneN = 0;
constexpr uint8_t kBackboneCA = 1;
constexpr uint8_t kBackboneC = 2;
constexpr uint8_t kBackboneO = 3;
// The first side-chain atom, CB (X for UNK), is the third neighbour of the CA centre.
constexpr uint8_t kFirstSideAtom = 4;

// Lays out one row in a fixed order: backbone atoms, side atoms, backbone bonds, side bonds, then
// centres. The atoms must come first, since PositionOf looks the names up among them.
constexpr ResolvedTemplate Resolve(const SideChain& side) {
  ResolvedTemplate resolved;
  // Proline's N has no hydrogen because its ring bond to CD takes that place. Either way N has two
  // of its three bonds filled, counting CA, and one is left for the residue before it.
  const uint8_t nitrogenHydrogens = side.backbone == Backbone::Proline ? 0 : 1;
  // Glycine has no side chain, so a second hydrogen fills the fourth place on CA.
  const uint8_t alphaHydrogens = side.backbone == Backbone::Glycine ? 2 : 1;
  const QZResidueTemplateAtom backbone[kNumBackboneAtoms] = {
      {" N  ", Nitrogen, nitrogenHydrogens, 0},
      {" CA ", Carbon, alphaHydrogens, 0},
      {" C  ", Carbon, 0, 0},
      {" O  ", Oxygen, 0, 0}};
  for (const QZResidueTemplateAtom& atom : backbone) resolved.atoms[resolved.numAtoms++] = atom;
  // Null names are skipped, so side atoms follow the backbone without gaps: for SER, CB gets
  // position 4 and OG position 5, six atoms in all.
  for (const QZResidueTemplateAtom& atom : side.atoms)
    if (atom.name) resolved.atoms[resolved.numAtoms++] = atom;

  const QZResidueTemplateBond backboneBonds[kNumBackboneBonds] = {
      {kBackboneN, kBackboneCA, 1}, {kBackboneCA, kBackboneC, 1}, {kBackboneC, kBackboneO, 2}};
  for (const QZResidueTemplateBond& bond : backboneBonds)
    resolved.bonds[resolved.numBonds++] = bond;
  // For SER, " CB " to " OG " becomes {4, 5, 1}. For PRO, " CD " to " N  " becomes {6, 0, 1},
  // which closes the ring back to the backbone.
  for (const NamedBond& bond : side.bonds)
    if (bond.first)
      resolved.bonds[resolved.numBonds++] = {PositionOf(resolved, bond.first),
                                             PositionOf(resolved, bond.second), bond.order};

  // Glycine is left out because its CA has two hydrogens and so is no centre; it also has no atom
  // at kFirstSideAtom. The others get centre 1 with neighbours 0, 2 and 4.
  if (side.backbone != Backbone::Glycine)
    resolved.stereo[resolved.numStereo++] = {kBackboneCA,
                                             {kBackboneN, kBackboneC, kFirstSideAtom}};
  // For ILE, CB with CA, CG1 and CG2 becomes centre 4 with neighbours 1, 5 and 6, in the order the
  // row gives. VAL needs no such entry, as two of the groups on its CB are both CH3.
  if (side.extraStereo.centre) {
    const NamedStereo& extra = side.extraStereo;
    resolved.stereo[resolved.numStereo++] = {PositionOf(resolved, extra.centre),
                                             {PositionOf(resolved, extra.neighbours[0]),
                                              PositionOf(resolved, extra.neighbours[1]),
                                              PositionOf(resolved, extra.neighbours[2])}};
  }
  return resolved;
}

constexpr std::array<ResolvedTemplate, QZNumResidueBuildTemplates> ResolveAll() {
  std::array<ResolvedTemplate, QZNumResidueBuildTemplates> resolved{};
  for (size_t i = 0; i < QZNumResidueBuildTemplates; ++i) resolved[i] = Resolve(kSideChains[i]);
  return resolved;
}

// Has static storage, which matters because the published templates point into its arrays.
constexpr auto kResolvedTemplates = ResolveAll();

// Compares with numAtoms and not with the array size, so a position in the unused tail is refused
// as well as kNoPosition, which is 255 and above any atom count here.
constexpr bool PositionsAreValid(const ResolvedTemplate& resolved) {
  for (uint32_t i = 0; i < resolved.numBonds; ++i)
    if (resolved.bonds[i].first >= resolved.numAtoms ||
        resolved.bonds[i].second >= resolved.numAtoms)
      return false;
  for (uint32_t i = 0; i < resolved.numStereo; ++i) {
    if (resolved.stereo[i].centre >= resolved.numAtoms) return false;
    for (uint8_t neighbour : resolved.stereo[i].neighbours)
      if (neighbour >= resolved.numAtoms) return false;
  }
  return true;
}

constexpr bool AllPositionsAreValid() {
  for (const ResolvedTemplate& resolved : kResolvedTemplates)
    if (!PositionsAreValid(resolved)) return false;
  return true;
}
// If a bond of LEU named " CG1", it would resolve to 255, not below its 8 atoms, and the build
// would stop here. A missing row is caught too: it would resolve to a standard backbone of 4 atoms
// whose CA centre refers to position 4.
static_assert(AllPositionsAreValid(), "a residue template names an atom it does not have");

constexpr std::array<QZResidueTemplate, QZNumResidueBuildTemplates> PublishAll() {
  std::array<QZResidueTemplate, QZNumResidueBuildTemplates> templates{};
  for (size_t i = 0; i < QZNumResidueBuildTemplates; ++i) {
    // This must stay a reference: the pointers taken below would otherwise lead into a local copy
    // that ends with the loop pass.
    const ResolvedTemplate& resolved = kResolvedTemplates[i];
    templates[i] = {kSideChains[i].residueName, resolved.atoms.data(), resolved.numAtoms,
                    resolved.bonds.data(),      resolved.numBonds,     resolved.stereo.data(),
                    resolved.numStereo};
  }
  return templates;
}

// Computed at compile time like the tables before it, so the templates can be read even while
// other static objects are being initialised.
constexpr auto kTemplates = PublishAll();

}  // namespace

// The index is the row's position in kSideChains, 0 for ALA and 14 for PRO, and not the residue
// index used elsewhere: CYS is row 4 here but residue 5 in the bond tests. An index past the end
// gives null. The template is static data, so callers may keep the pointer and must not free it.
const QZResidueTemplate* QZGetResidueBuildTemplate(uint32_t templateIndex) {
  return templateIndex < QZNumResidueBuildTemplates ? &kTemplates[templateIndex] : nullptr;
}

}  // namespace QZChem
