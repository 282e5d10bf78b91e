// Times the perception a reader of a coordinates-only PDB file runs (connectivity, rings, bond
// orders from 3D) on the ATOM and HETATM records of one file, and prints one JSON line with every
// run's seconds of each step and of all three. Usage: qz_bench_perception FILE.pdb [RUNS].
// bench/perception/run.py calls it next to Open Babel on the same file.
#include <chrono>     // for std::chrono::steady_clock
#include <cstdio>     // for std::printf, std::fprintf
#include <fstream>    // for std::ifstream
#include <stdexcept>  // for std::exception
#include <string>     // for std::string, std::stof, std::stoi
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"              // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"        // for QZChem::QZPerceiveRings
#include "chem/perception/qzbondorders3d.h"     // for QZChem::QZAssignBondOrdersFrom3D
#include "chem/perception/qzconnectivity.h"     // for QZChem::QZDetermineConnectivity
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZChem::QZSetAtomResidue
#include "foundation/qzstringutil.h"            // for QZSystem::QZTrimBlanks

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds, QZBench::PrintRuns

namespace {

// What the bench keeps of one ATOM or HETATM record (fixed PDB columns).
struct AtomRecord {
  std::string name;
  uint32_t element;
  float xyz[3];
  QZChem::QZResidue residue;
};

// Records of the file; false when it cannot be read or a coordinate field is not a number.
bool ReadRecords(const char* path, std::vector<AtomRecord>& records) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, 6, "ATOM  ") != 0 && line.compare(0, 6, "HETATM") != 0) continue;
    if (line.size() < 54) return false;
    line.resize(std::max<size_t>(line.size(), 80), ' ');
    AtomRecord record;
    record.name = line.substr(12, 4);
    const std::string_view text(line);
    std::string symbol(QZSystem::QZTrimBlanks(text.substr(76, 2)));
    if (symbol.empty()) symbol = QZSystem::QZTrimBlanks(text.substr(12, 2));
    record.element = QZChem::QZGetAtomicNumFromSymbol(symbol.c_str());
    try {
      for (int axis = 0; axis < 3; ++axis) record.xyz[axis] = std::stof(line.substr(30 + 8 * axis, 8));
      record.residue.ResidueNumber = std::stoi(line.substr(22, 4));
    } catch (const std::exception&) {
      return false;
    }
    record.residue.Name = line.substr(17, 3);
    record.residue.ChainId = line.substr(21, 1);
    record.residue.InsertCode = line[26];
    record.residue.AlternateLocation = line[16];
    record.residue.HetAtom = line[0] == 'H';
    records.push_back(record);
  }
  return true;
}

void Build(const std::vector<AtomRecord>& records, QZChem::QZGraphMolecule& mol) {
  mol.SetDimension(3);
  for (const AtomRecord& record : records) {
    QZChem::QZAtomBase* atom = mol.NewAtom(record.element);
    mol.SetCoords(atom, record.xyz);
    atom->SetName(record.name.c_str());
    QZChem::QZSetAtomResidue(*atom, record.residue);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE.pdb [RUNS]", 1, 3);
  if (runs == 0) return 2;
  std::vector<AtomRecord> records;
  if (!ReadRecords(argv[1], records)) {
    std::fprintf(stderr, "cannot read the atom records of %s\n", argv[1]);
    return 1;
  }
  std::vector<double> connectivity, rings, bondOrders, total;
  uint32_t bonds = 0;
  for (int run = 0; run < runs; ++run) {
    QZChem::QZGraphMolecule mol;
    Build(records, mol);
    const auto start = std::chrono::steady_clock::now();
    QZChem::QZDetermineConnectivity(mol, false);
    const auto connected = std::chrono::steady_clock::now();
    QZChem::QZPerceiveRings(mol);
    const auto ringed = std::chrono::steady_clock::now();
    QZChem::QZAssignBondOrdersFrom3D(mol);
    const auto ordered = std::chrono::steady_clock::now();
    connectivity.push_back(QZBench::Seconds(start, connected));
    rings.push_back(QZBench::Seconds(connected, ringed));
    bondOrders.push_back(QZBench::Seconds(ringed, ordered));
    total.push_back(QZBench::Seconds(start, ordered));
    bonds = mol.NumBonds();
  }
  std::printf("{\"atoms\":%zu,\"bonds\":%u", records.size(), bonds);
  QZBench::PrintRuns("connectivity_s", connectivity);
  QZBench::PrintRuns("rings_s", rings);
  QZBench::PrintRuns("bond_orders_s", bondOrders);
  QZBench::PrintRuns("total_s", total);
  std::printf("}\n");
  return 0;
}
