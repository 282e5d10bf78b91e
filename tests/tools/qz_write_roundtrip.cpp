// Writes every molecule of the given molecule files in every format that can be written (and in
// Maestro files), reads each write back with our own reader and compares it with the molecule
// first read, as far as the format keeps it (the table kKeeps below). Each molecule is written on
// its own, so that one refusal cannot shift the molecules read back after it. A write that reports
// Done must read back as the molecule written; a write that does not must have said why.
//
// Prints a table: format, files, molecules written, read back equal, refused, known mismatches,
// new mismatches; then one line per mismatch or silent refusal. A mismatch that the file of known
// faults (--known) lists for its format and file is counted apart and does not fail the run.
//
// Inputs are files or folders (searched recursively); files over kMaxFileBytes are skipped and at
// most kMaxMoleculesPerFile molecules of a file are taken, so that the whole run stays within a
// minute. The exit status is 1 when a mismatch is not a known fault or a refusal said nothing.
// Usage: qz_write_roundtrip [--known FILE] INPUT...
#include <algorithm>   // for std::sort, std::min, std::max
#include <cstdint>     // for uint32_t
#include <cstdio>      // for std::printf, std::fprintf
#include <cstring>     // for std::strcmp, std::strlen
#include <exception>   // for std::exception
#include <filesystem>  // for std::filesystem
#include <fstream>     // for std::ifstream
#include <iterator>    // for std::istreambuf_iterator
#include <map>         // for std::map
#include <memory>      // for std::unique_ptr
#include <set>         // for std::set
#include <string>      // for std::string
#include <vector>      // for std::vector

#include <unistd.h>  // for getpid

#include "chem/formats/dispatch/qzreadmolecule.h"     // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"    // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                         // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                      // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                    // for QZChem::QZWriteResult
#include "chem/formats/qzwritestereo.h"                 // for QZChem::QZPrepareStereoForWrite
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                    // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "chem/perception/qzaromaticity.h"            // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzaromodel.h"               // for QZChem::QZAroModel
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZGetAtomResidue
#include "chem/perception/residue/qzresidueperception.h"  // for QZChem::QZPerceiveResidues
#include "chem/smiles/qzsmilesflavor.h"               // for QZChem::QZSmilesFlavor
#include "chem/smiles/qzsmileswriter.h"               // for QZChem::QZCreateSmilesString
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"                  // for QZSystem::QZTrim
#include "maestro/qzmaestroreader.h"                  // for QZMaestro::QZMaestroReader
#include "maestro/qzmaestrowriter.h"                  // for QZMaestro::QZWriteMaestro
#include "tests/foundation/qzerrortesting.h"          // for QZErrorTesting::RecordingHandler

// The Maestro files it reads meet maeparser's known leak of a table whose value does not parse
// (tests/maestro/qzmaeparserleaksuppression.cpp holds the same hook for the Maestro tests);
// LeakSanitizer, when the tool is built with it, passes over allocations inside that library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libmaeparser.so\n"; }

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;
using Molecules = std::vector<std::unique_ptr<QZGraphMolecule>>;

constexpr uintmax_t kMaxFileBytes = 1u << 20;
constexpr size_t kMaxMoleculesPerFile = 8;
// Not a format id of the table: Maestro files are written and read by the Maestro library.
constexpr uint32_t kMaestro = 1000;

// What a format keeps of a molecule, so what a read back is compared on.
// Canonical: elements and charges compared as sorted lists, bonds through canonical SMILES (or,
// without orders, each atom's element with its neighbours' elements).
enum class Order { Kept, Canonical };
enum class Bonds { None, Connectivity, Orders };
struct Keeps {
  uint32_t format;
  Order order;
  bool hydrogens;  // hydrogen atoms are written as atoms
  bool charges;
  Bonds bonds;
  bool stereo;
  bool residuesOnly;  // only the sequence of polymer residues (FASTA)
};

// The formats missing here are written only (formula, MOPAC input, SLN, InChIKey): their writes
// are counted, not read back. SMILES forms keep neither the atom order nor hydrogen atoms.
constexpr Keeps kKeeps[] = {
    {QZChem::QZFormat::SDF, Order::Kept, true, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::MDL, Order::Kept, true, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::SMI, Order::Canonical, false, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::USM, Order::Canonical, false, true, Bonds::Orders, false, false},
    {QZChem::QZFormat::ISM, Order::Canonical, false, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::CAN, Order::Canonical, false, true, Bonds::Orders, false, false},
    {QZChem::QZFormat::CXSMILES, Order::Canonical, false, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::CSV, Order::Canonical, false, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::JSON, Order::Kept, true, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::QZB, Order::Kept, true, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::QZZ, Order::Kept, true, true, Bonds::Orders, true, false},
    // The atoms are written residue by residue; bond orders are perceived again.
    {QZChem::QZFormat::PDB, Order::Canonical, true, true, Bonds::Connectivity, false, false},
    // Implicit hydrogens are written as atoms.
    {QZChem::QZFormat::MOL2, Order::Kept, false, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::MOL2H, Order::Kept, false, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::MMCIF, Order::Canonical, true, true, Bonds::Connectivity, false, false},
    // Sites only: bonds are perceived again from distances.
    {QZChem::QZFormat::CIF, Order::Kept, true, true, Bonds::None, false, false},
    {QZChem::QZFormat::XYZ, Order::Kept, true, false, Bonds::None, false, false},
    {QZChem::QZFormat::CDX, Order::Kept, true, true, Bonds::Orders, true, false},
    // The writer perceives residues, which orders the atoms residue by residue.
    {QZChem::QZFormat::MMOD, Order::Canonical, true, true, Bonds::Orders, true, false},
    {QZChem::QZFormat::FASTA, Order::Kept, false, false, Bonds::None, false, true},
    // The standard layers move protons and charges (amides read back as imidic acids, nitro
    // groups uncharged), cut bonds to metals and keep no stereo of nitrogen and phosphorus.
    {QZChem::QZFormat::INCHI, Order::Canonical, false, false, Bonds::Connectivity, false, false},
    {kMaestro, Order::Kept, true, true, Bonds::Orders, true, false},
};

const Keeps* KeepsOf(uint32_t format) {
  for (const Keeps& keeps : kKeeps) {
    if (keeps.format == format) return &keeps;
  }
  return nullptr;
}

// Short names by format id, for the table and the file of known faults.
const char* FormatName(uint32_t format) {
  static const char* const kNames[QZChem::QZFormat::MAXFORMAT] = {
      "",    "SMI",  "MDL",    "PDB",   "MOL2", "USM", "ISM",      "MOL2H", "SDF",   "CAN",
      "MF",  "XYZ",  "FASTA",  "MOPAC", "QZB",  "MMOD", "SLN",     "RDF",   "CDX",   "SKC",
      "INCHI", "INCHIKEY", "CSV", "JSON", "CIF", "QZZ", "MMCIF",   "CXSMILES"};
  if (format == kMaestro) return "MAESTRO";
  return format < QZChem::QZFormat::MAXFORMAT ? kNames[format] : "?";
}

// The known faults: lines "FORMAT<tab>FILE<tab>WHY" (FILE without its folder); '#' starts a
// comment line. Keyed "FORMAT<tab>FILE".
std::set<std::string> ReadKnownFaults(const std::string& path) {
  std::set<std::string> faults;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t second = line.find('\t', line.find('\t') + 1);
    faults.insert(line.substr(0, second));
  }
  return faults;
}

std::string FaultKey(uint32_t format, const std::string& file) {
  return std::string(FormatName(format)) + "\t" + std::filesystem::path(file).filename().string();
}

// The atoms in index order, hydrogens left out unless kept.
std::vector<const QZAtomBase*> Atoms(const QZMolBase& mol, bool hydrogens) {
  std::vector<const QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (hydrogens || atom->GetAtomicNum() != 1) atoms.push_back(*atom);
  }
  std::sort(atoms.begin(), atoms.end(),
            [](const QZAtomBase* a, const QZAtomBase* b) { return a->GetIdx() < b->GetIdx(); });
  return atoms;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
  return text;
}

// Amino acids and nucleotides: what a sequence holds.
bool IsPolymerResidue(const std::string& name) {
  static const char* const kNames[] = {
      "ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY", "HIS", "ILE", "LEU", "LYS",
      "MET", "PHE", "PRO", "SER", "THR", "TRP", "TYR", "VAL", "A",   "C",   "G",   "U",
      "DA",  "DC",  "DG",  "DT",  "DU"};
  for (const char* known : kNames) {
    if (name == known) return true;
  }
  return false;
}

// The polymer residues in atom order, one entry per residue.
std::string Sequence(const QZMolBase& mol) {
  std::vector<std::string> names;
  std::string last;
  for (const QZAtomBase* atom : Atoms(mol, true)) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(*atom);
    const std::string name = QZSystem::QZTrim(residue.Name);
    if (!IsPolymerResidue(name)) continue;
    // Alternative residues at one position (microheterogeneity) are one entry of a sequence.
    const std::string key =
        std::to_string(residue.ResidueNumber) + "/" + residue.ChainId + residue.InsertCode;
    if (key == last) continue;
    last = key;
    names.push_back(name);
  }
  return Join(names);
}

// Position of each atom among atoms, by index.
std::map<uint32_t, size_t> Positions(const std::vector<const QZAtomBase*>& atoms) {
  std::map<uint32_t, size_t> position;
  for (size_t i = 0; i < atoms.size(); ++i) position[atoms[i]->GetIdx()] = i;
  return position;
}

std::string BondList(const QZMolBase& mol, const std::vector<const QZAtomBase*>& atoms,
                     bool orders) {
  const std::map<uint32_t, size_t> position = Positions(atoms);
  std::vector<std::string> bonds;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const auto a = position.find(bond->GetBgn()->GetIdx());
    const auto b = position.find(bond->GetEnd()->GetIdx());
    if (a == position.end() || b == position.end()) continue;
    std::string text = std::to_string(std::min(a->second, b->second)) + "-" +
                       std::to_string(std::max(a->second, b->second));
    if (orders) text += bond->IsAromatic() ? ":a" : ":" + std::to_string(bond->GetOrder());
    bonds.push_back(text);
  }
  std::sort(bonds.begin(), bonds.end());
  return Join(bonds);
}

bool IsMetal(uint32_t atomicNumber) {
  static const uint32_t kNonMetals[] = {1, 2, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 33, 34,
                                        35, 36, 52, 53, 54, 85, 86};
  for (uint32_t z : kNonMetals) {
    if (z == atomicNumber) return false;
  }
  return atomicNumber != 0;
}

// The graph without bond orders, independent of atom order: each atom's element with the sorted
// elements of its neighbours, sorted. Bonds to metals are left out (InChI cuts them).
std::string Connectivity(const std::vector<const QZAtomBase*>& atoms) {
  std::vector<std::string> entries;
  for (const QZAtomBase* atom : atoms) {
    if (IsMetal(atom->GetAtomicNum())) continue;
    std::vector<uint32_t> neighbours;
    for (QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
      if (nbr->GetAtomicNum() != 1 && !IsMetal(nbr->GetAtomicNum())) {
        neighbours.push_back(nbr->GetAtomicNum());
      }
    }
    std::sort(neighbours.begin(), neighbours.end());
    std::string entry = std::to_string(atom->GetAtomicNum()) + "(";
    for (uint32_t z : neighbours) entry += std::to_string(z) + " ";
    entries.push_back(entry + ")");
  }
  std::sort(entries.begin(), entries.end());
  return Join(entries);
}

std::string CanonicalSmiles(const QZMolBase& mol, bool hydrogens, bool stereo) {
  using Flavor = QZChem::QZSmilesFlavor;
  uint32_t flavor = Flavor::CanonicalOrder;
  if (hydrogens) flavor |= Flavor::KeepExplicitHydrogens;
  // Isotopes belong with stereo to the isomeric forms.
  if (stereo) flavor |= Flavor::WriteAtomStereo | Flavor::WriteBondStereo | Flavor::WriteIsotopes;
  std::string smiles;
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  return QZChem::QZCreateSmilesString(smiles, mol, flavor) ? smiles : "(no SMILES)";
}

// Readers leave aromaticity and stereo as their format gives them: SMILES and MDL carry aromatic
// bonds or Kekule forms, and stereo is perceived from 3D coordinates by some readers only. Both
// sides of a comparison are therefore given our aromaticity model and, in 3D, the stereo their
// coordinates give, as the writers that keep stereo do before they write.
std::unique_ptr<QZGraphMolecule> Normalized(const QZMolBase& mol) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  auto copy = std::make_unique<QZGraphMolecule>(mol);
  QZChem::QZAssignAromaticFlags(*copy, QZChem::QZAroModel::Quorvane);
  if (copy->GetDimension() == 3) QZChem::QZPrepareStereoForWrite(*copy, false, "WriteRoundTrip");
  return copy;
}

// What the format keeps of mol, one line per compared property.
std::vector<std::string> Summary(const QZMolBase& given, const Keeps& keeps) {
  if (keeps.residuesOnly) {
    std::string sequence = Sequence(given);
    if (sequence.empty()) {
      // Molecules read without residues have them perceived from their graph, as the writer does.
      QZGraphMolecule perceived(given);
      QZChem::QZPerceiveResidues(perceived, 0);
      sequence = Sequence(perceived);
    }
    return {"sequence " + sequence};
  }
  const std::unique_ptr<QZGraphMolecule> normalized = Normalized(given);
  const QZMolBase& mol = *normalized;
  const std::vector<const QZAtomBase*> atoms = Atoms(mol, keeps.hydrogens);
  std::vector<std::string> elements;
  std::vector<std::string> charges;
  for (const QZAtomBase* atom : atoms) {
    elements.push_back(std::to_string(atom->GetAtomicNum()));
    charges.push_back(std::to_string(atom->GetFormalCharge()));
  }
  if (keeps.order == Order::Canonical) {
    std::sort(elements.begin(), elements.end());
    std::sort(charges.begin(), charges.end());
  }
  std::vector<std::string> lines = {"atoms " + std::to_string(atoms.size()),
                                    "elements " + Join(elements)};
  if (keeps.charges) lines.push_back("charges " + Join(charges));
  if (keeps.bonds != Bonds::None) {
    if (keeps.order == Order::Kept) {
      lines.push_back("bonds " + BondList(mol, atoms, keeps.bonds == Bonds::Orders));
    } else if (keeps.bonds == Bonds::Connectivity) {
      lines.push_back("connectivity " + Connectivity(atoms));
    } else {
      lines.push_back("graph " + CanonicalSmiles(mol, keeps.hydrogens, false));
    }
  }
  if (keeps.stereo) lines.push_back("stereo " + CanonicalSmiles(mol, keeps.hydrogens, true));
  return lines;
}

// The first line that differs, or "" when none does.
std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& got) {
  for (size_t i = 0; i < expected.size() && i < got.size(); ++i) {
    if (expected[i] != got[i]) {
      auto cut = [](const std::string& text) {
        return text.size() > 160 ? text.substr(0, 160) + "..." : text;
      };
      return "wrote " + cut(expected[i]) + " | read " + cut(got[i]);
    }
  }
  return expected.size() == got.size() ? "" : "summaries differ in length";
}

// One written molecule: its bytes, the write result and what was said.
struct Written {
  bool done = false;
  std::string bytes;
  std::string message;
};

std::string LastMessage(const QZErrorTesting::RecordingHandler& handler) {
  const std::vector<std::string> texts = handler.Texts();
  return texts.empty() ? "" : texts.back();
}

Written WriteOne(const QZGraphMolecule& mol, uint32_t format, const std::string& scratch) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler installed(handler);
  Written written;
  QZGraphMolecule copy(mol);  // a writer may prepare the molecule it is given
  if (format == kMaestro) {
    try {
      written.done = QZMaestro::QZWriteMaestro(scratch, copy);
    } catch (const std::exception& error) {
      written.message = error.what();
    }
    std::ifstream in(scratch, std::ios::binary);
    written.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else {
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    written.done = QZChem::QZWriteMoleculeByFormat(oms, copy) == QZChem::QZWriteResult::Done;
    written.bytes = oms.GetString();
  }
  if (written.message.empty()) written.message = LastMessage(handler);
  return written;
}

// The molecules of a stream until its reader gives no more, at most kMaxMoleculesPerFile.
Molecules ReadStream(QZChem::qzmolistream& ims) {
  Molecules molecules;
  while (molecules.size() < kMaxMoleculesPerFile) {
    auto mol = std::make_unique<QZGraphMolecule>();
    if (!QZChem::QZReadMoleculeLoop(ims, *mol)) break;
    molecules.push_back(std::move(mol));
  }
  return molecules;
}

Molecules ReadMaestro(const std::string& path) {
  Molecules molecules;
  try {
    QZMaestro::QZMaestroReader reader(path);
    while (molecules.size() < kMaxMoleculesPerFile) {
      auto mol = std::make_unique<QZGraphMolecule>();
      if (!reader.Read(*mol)) break;
      molecules.push_back(std::move(mol));
    }
  } catch (const std::exception&) {
    // The entries before the one that failed are kept.
  }
  return molecules;
}

bool IsMaestroName(const std::string& path) {
  for (const char* end : {".mae", ".maegz", ".mae.gz"}) {
    const size_t n = std::strlen(end);
    if (path.size() > n && path.compare(path.size() - n, n, end) == 0) return true;
  }
  return false;
}

// The molecules of a file; deliberately broken files warn, which is not what this looks at.
Molecules ReadFile(const std::string& path) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  if (IsMaestroName(path)) return ReadMaestro(path);
  QZChem::qzmolistream ims;
  if (!ims.open(path.c_str())) return {};
  return ReadStream(ims);
}

// The first molecule of what a write gave, or null.
std::unique_ptr<QZGraphMolecule> ReadBack(const Written& written, uint32_t format,
                                          const std::string& scratch) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  auto mol = std::make_unique<QZGraphMolecule>();
  if (format == kMaestro) {
    Molecules molecules = ReadMaestro(scratch);
    return molecules.empty() ? nullptr : std::move(molecules.front());
  }
  QZChem::qzmolistream ims;
  ims.openstring(written.bytes);
  ims.SetFormat(format);
  return QZChem::QZReadMoleculeLoop(ims, *mol) ? std::move(mol) : nullptr;
}

bool IsMoleculeFile(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (IsMaestroName(name)) return true;
  const char* extension = QZChem::QZGetFileExtension(name.c_str());
  if (!extension) return false;
  const uint32_t format = QZChem::QZGetFormatFromExtension(extension);
  return format != 0 && QZChem::QZIsReadableFormat(format);
}

std::vector<std::string> MoleculeFiles(const std::vector<std::string>& inputs) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    std::error_code error;
    if (std::filesystem::is_regular_file(input, error)) {
      files.push_back(input);
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(input, error)) {
      if (!entry.is_regular_file() || !IsMoleculeFile(entry.path())) continue;
      if (entry.file_size() > kMaxFileBytes) continue;
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct Tally {
  std::vector<std::string> files;
  int written = 0;
  int equal = 0;
  int refused = 0;
  int known = 0;
  int mismatches = 0;
  int unread = 0;  // written, for a format we do not read
};

std::vector<uint32_t> WritableFormats() {
  std::vector<uint32_t> formats;
  for (uint32_t format = 1; format < QZChem::QZFormat::MAXFORMAT; ++format) {
    if (QZChem::QZIsWritableFormat(format)) formats.push_back(format);
  }
  formats.push_back(kMaestro);
  return formats;
}

}  // namespace

int main(int argc, char** argv) {
  std::set<std::string> known;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--known") == 0 && i + 1 < argc) {
      known = ReadKnownFaults(argv[++i]);
    } else {
      inputs.push_back(argv[i]);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: %s [--known FILE] INPUT...\n", argv[0]);
    return 2;
  }
  const std::vector<std::string> files = MoleculeFiles(inputs);
  const std::vector<uint32_t> formats = WritableFormats();
  const std::string scratch =
      (std::filesystem::temp_directory_path() / ("qz_write_roundtrip_" +
                                                std::to_string(::getpid()) + ".mae"))
          .string();
  std::map<uint32_t, Tally> tallies;
  std::vector<std::string> findings;
  for (const std::string& file : files) {
    const Molecules molecules = ReadFile(file);
    for (size_t index = 0; index < molecules.size(); ++index) {
      const QZGraphMolecule& mol = *molecules[index];
      const std::string where = file + " #" + std::to_string(index) + " '" + mol.GetTitle() + "'";
      for (uint32_t format : formats) {
        Tally& tally = tallies[format];
        if (tally.files.empty() || tally.files.back() != file) tally.files.push_back(file);
        const Written written = WriteOne(mol, format, scratch);
        if (!written.done) {
          ++tally.refused;
          if (written.message.empty()) {
            ++tally.mismatches;
            findings.push_back(std::string(FormatName(format)) + " " + where +
                               ": refused without a message");
          }
          continue;
        }
        ++tally.written;
        const Keeps* keeps = KeepsOf(format);
        const bool readable = format == kMaestro || QZChem::QZIsReadableFormat(format);
        if (!keeps || !readable) {
          ++tally.unread;
          continue;
        }
        const std::unique_ptr<QZGraphMolecule> back = ReadBack(written, format, scratch);
        const std::string difference =
            back ? FirstDifference(Summary(mol, *keeps), Summary(*back, *keeps))
                 : "nothing read back";
        if (difference.empty()) {
          ++tally.equal;
        } else if (known.count(FaultKey(format, file))) {
          ++tally.known;
        } else {
          ++tally.mismatches;
          findings.push_back(std::string(FormatName(format)) + " " + where + ": " + difference);
        }
      }
    }
  }
  std::filesystem::remove(scratch);
  std::printf("%-9s %6s %8s %8s %8s %6s %6s %8s\n", "format", "files", "written", "equal",
              "refused", "known", "new", "unread");
  int failures = 0;
  for (uint32_t format : formats) {
    const Tally& t = tallies[format];
    std::printf("%-9s %6zu %8d %8d %8d %6d %6d %8d\n", FormatName(format), t.files.size(),
                t.written, t.equal, t.refused, t.known, t.mismatches, t.unread);
    failures += t.mismatches;
  }
  for (const std::string& finding : findings) std::printf("MISMATCH %s\n", finding.c_str());
  std::printf("%zu files, %d new mismatches\n", files.size(), failures);
  return failures > 0 ? 1 : 0;
}
