// Writes every molecule of the given molecule files in every format that can be written (and in
// Maestro files), reads each write back with our own reader and compares it with the molecule
// first read, as far as the format keeps it (the table kKeeps of qzwritecomparison.cpp), and
// without what its writer said it lost of a property the format cannot hold (kWarnedLosses there).
// Each molecule is written on
// its own, so that one refusal cannot shift the molecules read back after it. A write that reports
// Done must read back as the molecule written; a write that does not must have said why.
//
// Prints a table: format, files, molecules written, read back equal, refused, known mismatches,
// new mismatches; then one line per mismatch or silent refusal. A mismatch that the file of known
// faults (--known) lists for its format and file is counted apart and does not fail the run.
//
// Inputs are files or folders (searched recursively); files over kMaxFileBytes are skipped and at
// most kMaxMoleculesPerFile molecules of a file are taken, so that the whole run stays within a
// minute. The exit status is 1 when a mismatch is not a known fault or a refusal said nothing,
// or when an input is missing and CI=true (a missing folder of real files is no failure outside
// CI).
//
// With --peer-dir DIR, each write reported Done in a format that a peer reads is also kept as a
// file under DIR, listed in DIR/manifest.tsv with what the peer must read from it (see
// PeerInvariants); tests/chem/formats/check_writer_peers.py then reads them with the peers.
// Usage: qz_write_roundtrip [--known FILE] [--peer-dir DIR] INPUT...
#include <algorithm>   // for std::sort, std::max
#include <cstdint>     // for uint32_t
#include <cstdio>      // for std::printf, std::fprintf
#include <cstdlib>     // for std::getenv
#include <cstring>     // for std::strcmp
#include <filesystem>  // for std::filesystem
#include <fstream>     // for std::ifstream, std::ofstream
#include <map>         // for std::map
#include <memory>      // for std::unique_ptr
#include <set>         // for std::set
#include <string>      // for std::string
#include <vector>      // for std::vector

#include <unistd.h>  // for getpid

#include "chem/io/qzformat.h"                         // for QZChem::QZFormat
#include "chem/model/qzatombase.h"                    // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"          // for QZErrorTesting::RecordingHandler
#include "tests/tools/qzfilemolecules.h"               // for QZFileMolecules::ReadFile
#include "tests/tools/qzwritecomparison.h"             // for QZWriteComparison::Summary
#include "tests/tools/qzwritereadback.h"               // for QZWriteReadBack::WriteOne, ...

// The Maestro files it reads meet maeparser's known leak of a table whose value does not parse
// (tests/maestro/qzmaeparserleaksuppression.cpp holds the same hook for the Maestro tests);
// LeakSanitizer, when the tool is built with it, passes over allocations inside that library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libmaeparser.so\n"; }

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;
using QZWriteComparison::Keeps;
using QZWriteComparison::kMaestro;
using QZFileMolecules::Molecules;
using QZWriteReadBack::ReadBack;
using QZWriteReadBack::WriteOne;
using QZWriteReadBack::Written;

constexpr uintmax_t kMaxFileBytes = 1u << 20;
constexpr size_t kMaxMoleculesPerFile = 8;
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

// The first property of written that read back differs in, or "".
std::string Difference(const QZMolBase& written, const QZMolBase& back, const Keeps& keeps) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  return QZWriteComparison::FirstDifference(QZWriteComparison::Summary(written, keeps),
                                            QZWriteComparison::Summary(back, keeps));
}

// A format that cannot hold stereo or isotopes of the molecule written is compared without them
// (its row in the table of what formats keep), but its writer must have said what it lost: "" when
// it did, or when nothing was lost.
std::string SilentLoss(const QZMolBase& written, const QZMolBase& back, const Keeps& keeps,
                       const Written& write) {
  if (!write.message.empty()) return "";
  const std::string lost =
      Difference(written, back, QZWriteComparison::WithEverythingIsomeric(keeps));
  return lost.empty() ? "" : "lost without a warning: " + lost;
}

bool IsMoleculeFile(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (QZFileMolecules::IsMaestroName(name)) return true;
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

// The formats a peer reads (RDKit, Open Babel, gemmi), with the extension it takes them by.
struct PeerFormat {
  uint32_t format;
  const char* extension;
};
constexpr PeerFormat kPeerFormats[] = {
    {QZChem::QZFormat::SDF, "sdf"},   {QZChem::QZFormat::SMI, "smi"},
    {QZChem::QZFormat::MOL2, "mol2"}, {QZChem::QZFormat::MOL2H, "mol2"},
    {QZChem::QZFormat::CDX, "cdx"},   {QZChem::QZFormat::XYZ, "xyz"},
    {QZChem::QZFormat::MMOD, "mmod"}, {QZChem::QZFormat::MMCIF, "cif"},
    {QZChem::QZFormat::CIF, "cif"}};

const char* PeerExtension(uint32_t format) {
  for (const PeerFormat& peer : kPeerFormats) {
    if (peer.format == format) return peer.extension;
  }
  return nullptr;
}

// What any reader must find in a file of mol, whatever its atom order, aromaticity model, and
// whether hydrogens are atoms or counts: per atom other than hydrogen "Z/charge/heavy
// neighbours/hydrogens", sorted; then the number of hydrogens in all.
std::string PeerInvariants(const QZMolBase& mol) {
  std::vector<std::string> atoms;
  uint32_t hydrogens = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    uint32_t heavyNeighbours = 0;
    for (QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) {
      if (nbr->GetAtomicNum() != 1) ++heavyNeighbours;
    }
    if (atom->GetAtomicNum() == 1) {
      if (heavyNeighbours == 0) ++hydrogens;  // the others are counted on their heavy atom
      continue;
    }
    const uint32_t attached = atom->GetTotalHCount();
    hydrogens += attached;
    atoms.push_back(std::to_string(atom->GetAtomicNum()) + "/" +
                    std::to_string(atom->GetFormalCharge()) + "/" +
                    std::to_string(heavyNeighbours) + "/" + std::to_string(attached));
  }
  std::sort(atoms.begin(), atoms.end());
  std::string text;
  for (const std::string& atom : atoms) text += (text.empty() ? "" : " ") + atom;
  return text + "\t" + std::to_string(hydrogens);
}

// The files of writes reported Done, for the peers, and the manifest that says what each holds.
class PeerExport {
 public:
  explicit PeerExport(const std::string& folder) : folder_(folder) {
    if (folder_.empty()) return;
    std::filesystem::create_directories(folder_);
    manifest_.open(folder_ + "/manifest.tsv");
  }

  void Keep(uint32_t format, const std::string& file, size_t index, const QZMolBase& mol,
            const std::string& bytes) {
    const char* extension = PeerExtension(format);
    if (folder_.empty() || !extension) return;
    const std::string name = std::string(FormatName(format)) + "/" + std::to_string(count_++) +
                             "." + extension;
    std::filesystem::create_directories(folder_ + "/" + FormatName(format));
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
    manifest_ << FormatName(format) << '\t' << std::filesystem::path(file).filename().string()
              << '\t' << index << '\t' << name << '\t' << PeerInvariants(mol) << '\n';
  }

 private:
  std::string folder_;
  std::ofstream manifest_;
  size_t count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::set<std::string> known;
  std::string peerFolder;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--known") == 0 && i + 1 < argc) {
      known = ReadKnownFaults(argv[++i]);
    } else if (std::strcmp(argv[i], "--peer-dir") == 0 && i + 1 < argc) {
      peerFolder = argv[++i];
    } else {
      inputs.push_back(argv[i]);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: %s [--known FILE] [--peer-dir DIR] INPUT...\n", argv[0]);
    return 2;
  }
  const char* ci = std::getenv("CI");
  const bool missingFails = ci && std::strcmp(ci, "true") == 0;
  int missing = 0;
  for (const std::string& input : inputs) {
    if (std::filesystem::exists(input)) continue;
    std::printf("missing input %s\n", input.c_str());
    ++missing;
  }
  const std::vector<std::string> files = MoleculeFiles(inputs);
  const std::vector<uint32_t> formats = QZWriteReadBack::WritableFormats();
  const std::string scratch =
      (std::filesystem::temp_directory_path() / ("qz_write_roundtrip_" +
                                                std::to_string(::getpid()) + ".mae"))
          .string();
  std::map<uint32_t, Tally> tallies;
  std::vector<std::string> findings;
  PeerExport peers(peerFolder);
  for (const std::string& file : files) {
    const Molecules molecules = QZFileMolecules::ReadFile(file, kMaxMoleculesPerFile);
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
        peers.Keep(format, file, index, mol, written.bytes);
        const Keeps* keeps = QZWriteComparison::KeepsOf(format, mol);
        const bool readable = format == kMaestro || QZChem::QZIsReadableFormat(format);
        if (!keeps || !readable) {
          ++tally.unread;
          continue;
        }
        const std::unique_ptr<QZGraphMolecule> back = ReadBack(written, format, scratch);
        const Keeps compared = QZWriteComparison::WithoutWarnedLosses(*keeps, written.message);
        std::string difference = back ? Difference(mol, *back, compared) : "nothing read back";
        if (difference.empty()) difference = SilentLoss(mol, *back, *keeps, written);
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
  return failures > 0 || (missing > 0 && missingFails) ? 1 : 0;
}
