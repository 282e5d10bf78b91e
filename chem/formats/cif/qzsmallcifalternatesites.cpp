/*
 * Packs a list of atom sites into two data on a molecule, twelve doubles per site and one string
 * of labels, and unpacks them again. The two are matched by order alone: the nth run of twelve
 * belongs with the nth label. Reading therefore checks that both hold the same number of records
 * and gives an empty list when they disagree.
 */
#include "chem/formats/cif/qzsmallcifalternatesites.h"

#include <cmath>   // for std::isnan, std::nan
#include <string>  // for std::string

#include "chem/formats/cif/qzsmallcifsites.h"  // for QZChem::CifFileAtomSite
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "foundation/qztags.h"                 // for QZSystem::QZGetTag

namespace QZChem {

namespace {

// Per site: atomic number, fractional x, y, z, occupancy, U(iso), U11 ... U23; NaN for what the
// site does not give.
constexpr const char* kNumbersName = "CifAlternateSiteNumbers";
// The labels, each ended by a line feed.
constexpr const char* kLabelsName = "CifAlternateSiteLabels";
// 1 atomic number + 3 coordinates + 1 occupancy + 1 U(iso) + 6 U values; the offsets n[0] to n[11]
// in the reader depend on this order.
constexpr size_t kNumbersPerSite = 12;

double OrNaN(bool given, double value) { return given ? value : std::nan(""); }

}  // namespace

bool QZSetCifAlternateSites(QZMolBase& mol, const std::vector<CifFileAtomSite>& sites) {
  if (sites.empty()) {
    mol.DeleteDataByName(kNumbersName);
    mol.DeleteDataByName(kLabelsName);
    return true;
  }
  std::vector<double> numbers;
  numbers.reserve(sites.size() * kNumbersPerSite);
  std::string labels;
  for (const CifFileAtomSite& site : sites) {
    numbers.push_back(site.element);
    numbers.insert(numbers.end(), site.fractional.begin(), site.fractional.end());
    numbers.push_back(OrNaN(site.occupancy > -0.5, site.occupancy));
    numbers.push_back(OrNaN(site.hasUIso, site.uIso));
    for (const double u : site.uAniso) numbers.push_back(OrNaN(site.hasUAniso, u));
    // A line feed inside a label would end it early and shift the labels after it onto the wrong
    // sites.
    for (const char c : site.label) labels += c == '\n' ? ' ' : c;
    labels += '\n';
  }
  return mol.SetDoubleVectorData(QZSystem::QZGetTag(kNumbersName), numbers) &&
         mol.SetStringDataByName(kLabelsName, labels);
}

std::vector<CifFileAtomSite> QZGetCifAlternateSites(const QZMolBase& mol) {
  const uint32_t numbersTag = QZSystem::QZGetTag(kNumbersName);
  if (!mol.HasData(numbersTag) || !mol.HasDataByName(kLabelsName)) return {};
  const std::vector<double>& numbers = mol.GetTypedData<std::vector<double>>(numbersTag);
  const std::string& labels = mol.GetStringData(kLabelsName);
  std::vector<CifFileAtomSite> sites;
  size_t begin = 0;
  for (size_t first = 0; first + kNumbersPerSite <= numbers.size(); first += kNumbersPerSite) {
    const size_t end = labels.find('\n', begin);
    const double* n = &numbers[first];
    // Written as a negated range so that NaN fails too, before the cast to an integer.
    if (end == std::string::npos || !(n[0] >= 0.0 && n[0] < 256.0)) return {};
    CifFileAtomSite site(labels.substr(begin, end - begin), static_cast<int32_t>(n[0]),
                         {n[1], n[2], n[3]});
    begin = end + 1;
    // Without a stored value the occupancy stays as the constructor left it.
    if (!std::isnan(n[4])) site.occupancy = n[4];
    site.hasUIso = !std::isnan(n[5]);
    if (site.hasUIso) site.uIso = n[5];
    site.hasUAniso = !std::isnan(n[6]);
    for (size_t k = 0; k < 6 && site.hasUAniso; ++k) site.uAniso[k] = n[6 + k];
    sites.push_back(std::move(site));
  }
  // Leftovers mean damage: 30 numbers end in half a record (30 % 12 = 6), and two records with
  // three labels leave begin short of the end.
  if (numbers.size() % kNumbersPerSite != 0 || begin != labels.size()) return {};
  return sites;
}

}  // namespace QZChem
