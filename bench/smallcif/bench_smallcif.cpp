// Times the matching of the atom sites of large small-molecule CIF cells (duplicate removal, the
// periodic-image check and the hydrogen check over minimum images) and the molecule build from
// them, at several sizes, and prints one JSON line per size with the seconds and the growth of the
// peak resident memory. The cells hold a lattice of carbons 1.5 angstroms apart, each with a
// hydrogen, and every tenth carbon listed twice a little apart: a whole n x n distance table of
// 20,000 sites would take 3.2 GB, the search here grows with the number of sites.
// Usage: qz_bench_smallcif [SITES...] (default 5000 20000)
#include <sys/resource.h>  // for getrusage

#include <chrono>  // for std::chrono::steady_clock
#include <cmath>   // for std::cbrt, std::ceil
#include <cstdio>  // for std::printf
#include <cstdlib>  // for std::atoi
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::Document

#include "bench/qzbenchargs.h"                   // for QZBench::Seconds
#include "chem/formats/cif/qzcifparse.h"         // for QZChem::QZParseCIFText
#include "chem/formats/cif/qzsmallciflattice.h"  // for QZChem::BuildMolFromCifFileAtomSites
#include "chem/formats/cif/qzsmallcifmodel.h"    // for QZChem::CifFileModel
#include "chem/io/qzformat.h"                    // for QZChem::QZGetDefaultFlavor
#include "chem/model/qzgraphmolecule.h"          // for QZChem::QZGraphMolecule
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler

namespace {

constexpr double kSpacing = 1.5;

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// About sites carbons with their hydrogens in a cubic cell.
std::string CellText(int sites, int& listed) {
  const int side = static_cast<int>(std::ceil(std::cbrt(sites / 2.0)));
  const double edge = side * kSpacing;
  std::string text = "data_lattice\n_cell_length_a " + std::to_string(edge) +
                     "\n_cell_length_b " + std::to_string(edge) + "\n_cell_length_c " +
                     std::to_string(edge) +
                     "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                     "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n"
                     "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                     "_atom_site_fract_z\n";
  listed = 0;
  int carbons = 0;
  char line[128];
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      for (int k = 0; k < side; ++k) {
        const double x = i / double(side), y = j / double(side), z = k / double(side);
        std::snprintf(line, sizeof line, "C%d %.6f %.6f %.6f\n", listed, x, y, z);
        text += line;
        // The hydrogen a third of the way to the next lattice point along a diagonal.
        const double h = 0.45 / edge;
        std::snprintf(line, sizeof line, "H%d %.6f %.6f %.6f\n", listed, x + h, y + h, z - h);
        text += line;
        listed += 2;
        if (++carbons % 10 == 0) {
          std::snprintf(line, sizeof line, "C%dB %.6f %.6f %.6f\n", listed, x + 0.05 / edge, y,
                        z);
          text += line;
          ++listed;
        }
      }
    }
  }
  return text;
}

void Run(int sites) {
  int listed = 0;
  const std::string text = CellText(sites, listed);
  gemmi::cif::Document document = QZChem::QZParseCIFText(text);
  const long before = PeakKilobytes();
  const auto start = std::chrono::steady_clock::now();
  const QZChem::CifFileModel model(document, "lattice",
                                   QZChem::QZGetDefaultFlavor(QZChem::QZFormat::CIF));
  const auto matched = std::chrono::steady_clock::now();
  QZChem::QZGraphMolecule mol;
  const bool built = QZChem::BuildMolFromCifFileAtomSites(model, mol);
  const auto end = std::chrono::steady_clock::now();
  std::printf(
      "{\"sites\": %d, \"kept\": %zu, \"valid\": %s, \"match_seconds\": %.3f, "
      "\"build_seconds\": %.3f, \"atoms\": %u, \"bonds\": %u, \"built\": %s, "
      "\"peak_growth_mb\": %.1f}\n",
      listed, model.sites.keptSites.size(), model.valid ? "true" : "false",
      QZBench::Seconds(start, matched), QZBench::Seconds(matched, end), mol.NumAtoms(),
      mol.NumBonds(), built ? "true" : "false", (PeakKilobytes() - before) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {5000, 20000};
  for (const int sites : sizes) Run(sites);
  return 0;
}
