#include "chem/formats/cif/qzsmallcifwriter.h"

#include <string>  // for std::string

#include "chem/formats/cif/qzcifatomnames.h"   // for QZChem::QZCIFTypeSymbol
#include "chem/formats/cif/qzcifblockname.h"   // for QZChem::QZWritableCIFBlockName
#include "chem/formats/cif/qzcifvalues.h"      // for QZChem::QZFormatCIFValue
#include "chem/formats/cif/qzsmallcifalternatesites.h"  // for QZChem::QZGetCifAlternateSites
#include "chem/formats/cif/qzsmallcifentry.h"  // for QZChem::QZCifFileEntry
#include "chem/formats/cif/qzsmallcifsitedata.h"       // for QZChem::QZGetCifSiteData, QZIsCifSymmetryImage
#include "chem/formats/cif/qzsmallcifsites.h"          // for QZChem::CifFileAtomSite, QZParseCifNumber
#include "chem/formats/cif/qzsmallcifwritablesites.h"  // for QZChem::QZCifSitesReadBack
#include "chem/io/qzformat.h"                  // for QZChem::QZGetFormatName
#include "chem/io/qzmolstream.h"               // for QZChem::qzmolostream
#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"         // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle
#include "foundation/qznumbertext.h"           // for QZSystem::QZFormatDouble

namespace QZChem {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Item names are padded so that their values line up.
constexpr size_t kItemWidth = 34;
// Beyond this a label would become a text field.
constexpr size_t kLongestLabel = 2048;

// As a text output stream writes a double by default: six significant digits.
std::string General(double value) {
  std::string text;
  QZSystem::QZFormatDouble(value, text, 'g', 0);
  return text;
}

std::string Item(const std::string& name, const std::string& value) {
  return name + std::string(name.size() < kItemWidth ? kItemWidth - name.size() : 0, ' ') + value +
         "\n";
}

// A name that is one CIF value as it stands (read from a file, quotes kept, or without blanks)
// stays as it is; any other, the empty one too, in apostrophes.
std::string Quoted(const std::string& name) {
  const bool oneValue = name.find_first_of(" \t") == std::string::npos && !name.empty();
  if (oneValue || name.find('\'') != std::string::npos || name.front() == '"') return name;
  return "'" + name + "'";
}

std::string OperatorLoop(const std::vector<std::string>& operations) {
  std::string text = "loop_\n_symmetry_equiv_pos_site_id\n_symmetry_equiv_pos_as_xyz\n";
  for (size_t n = 1; n <= operations.size(); ++n) {
    // From ten operations on, the numbers up to 99 line up.
    const std::string pad = operations.size() >= 10 && n < 10 ? " " : "";
    text += pad + std::to_string(n) + " '" + operations[n - 1] + "'\n";
  }
  return text;
}

// Ten significant digits: more than any cell is measured to (110.5437 stays that, where six
// digits would make it 110.544), and the angle's trip through radians leaves no trace.
std::string CellValue(double value) {
  std::string text;
  QZSystem::QZFormatDouble(value, text, 'g', 10);
  return text;
}

std::string CellItems(const std::vector<double>& cell) {
  const char* const names[] = {"_cell_length_a",    "_cell_length_b",   "_cell_length_c",
                               "_cell_angle_alpha", "_cell_angle_beta", "_cell_angle_gamma"};
  std::string text;
  for (size_t n = 0; n < 6; ++n) {
    text += Item(names[n], CellValue(n < 3 ? cell[n] : cell[n] * kDegreesPerRadian));
  }
  return text;
}

std::string TypeSymbol(const CifFileAtomSite& site) {
  return QZCIFTypeSymbol(static_cast<uint32_t>(site.element));
}

// A label the loop can hold: an atom without a name is its type symbol and its position from 1
// (an empty label would shift the row's values), a name with blanks or quotes is quoted.
std::string Label(const CifFileAtomSite& site, size_t position) {
  std::string label = site.label;
  if (label.empty()) return TypeSymbol(site) + std::to_string(position);
  QZFormatCIFValue(label, kLongestLabel);
  return label;
}

// Columns of displacement and occupancy only when some site has them; "?" for the others.
std::string SiteLoop(const std::vector<CifFileAtomSite>& sites) {
  bool uIso = false, occupancy = false;
  for (const CifFileAtomSite& site : sites) {
    uIso = uIso || site.hasUIso;
    occupancy = occupancy || site.occupancy > -0.5;
  }
  std::string text =
      "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
      "_atom_site_fract_y\n_atom_site_fract_z\n";
  if (uIso) text += "_atom_site_U_iso_or_equiv\n";
  if (occupancy) text += "_atom_site_occupancy\n";
  for (size_t n = 0; n < sites.size(); ++n) {
    const CifFileAtomSite& site = sites[n];
    text += Label(site, n + 1) + " " + TypeSymbol(site) + " " +
            General(site.fractional[0]) + " " + General(site.fractional[1]) + " " +
            General(site.fractional[2]);
    if (uIso) text += " " + (site.hasUIso ? General(site.uIso) : "?");
    if (occupancy) text += " " + (site.occupancy > -0.5 ? General(site.occupancy) : "?");
    text += "\n";
  }
  return text;
}

// The anisotropic loop of the sites that have those parameters, by the labels of the site loop.
std::string AnisotropicLoop(const std::vector<CifFileAtomSite>& sites) {
  std::string rows;
  for (size_t n = 0; n < sites.size(); ++n) {
    if (!sites[n].hasUAniso) continue;
    rows += Label(sites[n], n + 1);
    for (const double u : sites[n].uAniso) rows += " " + General(u);
    rows += "\n";
  }
  if (rows.empty()) return rows;
  return "\nloop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
         "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
         "_atom_site_aniso_U_23\n" +
         rows;
}

// The sites as the reader gets them back from the text.
std::vector<CifFileAtomSite> Printed(std::vector<CifFileAtomSite> sites) {
  for (CifFileAtomSite& site : sites) {
    for (double& value : site.fractional) QZParseCifNumber(General(value), value);
  }
  return sites;
}

// False with the reason when the sites would not read back as the molecule's atoms.
bool SitesReadBack(const QZCifFileEntry& entry, const std::vector<CifFileAtomSite>& sites,
                   std::string& reason) {
  QZCifCellMatrix matrix;
  entry.GetCellMatrix(matrix);  // cannot fail: the sites were made through it
  return QZCifSitesReadBack(sites, Printed(sites), matrix, reason);
}

std::string BlockText(const QZCifFileEntry& entry, const QZMolBase& mol,
                      const std::vector<CifFileAtomSite>& sites) {
  std::string text = "data_" + QZWritableCIFBlockName(mol.GetTitle()) + "\n\n";
  text += Item("_symmetry_cell_setting", entry.GetCellSetting());
  text += Item("_symmetry_space_group_name_H-M", Quoted(entry.GetSpaceGroupNameHM()));
  text += "_space_group_name_Hall   " + Quoted(entry.GetSpaceGroupNameHall()) + "\n";
  if (entry.GetSpaceGroupNumber() != 0) {
    text += Item("_symmetry_Int_Tables_number", std::to_string(entry.GetSpaceGroupNumber()));
  }
  if (!entry.GetSymmetryOperations().empty()) text += OperatorLoop(entry.GetSymmetryOperations());
  text += "\n";
  if (entry.GetCell().size() == 6) text += CellItems(entry.GetCell());
  text += "\n";
  // The sites the read left out follow the atoms', for a reader to leave out again.
  std::vector<CifFileAtomSite> all = sites;
  const std::vector<CifFileAtomSite> alternates = QZGetCifAlternateSites(mol);
  all.insert(all.end(), alternates.begin(), alternates.end());
  if (!all.empty()) text += SiteLoop(all) + AnisotropicLoop(all);
  return text;
}

void WarnUnwritten(const qzmolostream& oms, const QZMolBase& mol, const std::string& reason = "") {
  QZSystem::QZErrorHandler::Warning("Unable to write %s to a %s%s%s", mol.GetTitle(),
                                    QZGetFormatName(oms.GetFormat()), reason.empty() ? "" : ": ",
                                    reason.c_str());
}

}  // namespace

bool GetCifFileAtomSitesFromMol(const QZCifFileEntry& entry, const QZMolBase& mol,
                                std::vector<CifFileAtomSite>& sites) {
  sites.clear();
  if (!entry.IsValid()) return false;
  std::vector<const QZAtomBase*> atoms;
  std::vector<double> cartesian;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    // The reader makes the images again from the operations.
    if (QZIsCifSymmetryImage(**atom)) continue;
    double xyz[3];
    mol.GetCoords(*atom, xyz);
    cartesian.insert(cartesian.end(), xyz, xyz + 3);
    atoms.push_back(*atom);
  }
  std::vector<double> fractional;
  if (!entry.CartesianToFractional(cartesian, fractional)) return false;
  for (size_t n = 0; n < atoms.size(); ++n) {
    sites.emplace_back(atoms[n]->GetName(), static_cast<int32_t>(atoms[n]->GetAtomicNum()),
                       std::array<double, 3>{fractional[3 * n], fractional[3 * n + 1],
                                             fractional[3 * n + 2]});
    QZGetCifSiteData(*atoms[n], sites.back());
  }
  return true;
}

bool QZWriteSmallMoleculeCIF(qzmolostream& oms, const QZMolBase& mol, uint32_t) {
  const QZCifFileEntry entry(mol);
  if (!entry.IsValid()) {
    // Sites are fractions of a cell; a molecule without one is written as mmCIF.
    WarnUnwritten(oms, mol, "it has no valid unit cell and symmetry to place its sites in");
    return false;
  }
  std::vector<CifFileAtomSite> sites;
  std::string reason;
  if (GetCifFileAtomSitesFromMol(entry, mol, sites) && !SitesReadBack(entry, sites, reason)) {
    WarnUnwritten(oms, mol, reason);
    return false;
  }
  oms << BlockText(entry, mol, sites);
  if (!oms.IsValid()) {
    WarnUnwritten(oms, mol);
    return false;
  }
  return true;
}

}  // namespace QZChem
