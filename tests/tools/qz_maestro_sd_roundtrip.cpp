// SD and Maestro files converted to each other and back: every SD molecule written as Maestro, read
// back and written as SD again keeps its data items (names and values) and its stereo, and so
// does the molecule read from the Maestro file on the way; every Maestro molecule written as SD and
// back as Maestro keeps its entry properties (but for the stereo ones, which it regenerates) and
// its stereo. Stereo is compared as the configuration of each atom and double bond that can carry
// it, by atom position, after 3D molecules have had theirs derived from their coordinates.
//
// Prints one line per file (molecules, data items and stereo elements compared, mismatches), then
// one line per mismatch, and the totals. A folder that does not exist is skipped, unless CI=true
// is set. The exit status is 1 when a molecule did not survive or a folder is missing under CI.
// Usage: qz_maestro_sd_roundtrip INPUT...
#include <algorithm>   // for std::sort
#include <cstdio>      // for std::printf
#include <cstdlib>     // for std::getenv
#include <cstring>     // for std::strcmp, std::strlen
#include <exception>   // for std::exception
#include <filesystem>  // for std::filesystem
#include <memory>      // for std::unique_ptr
#include <string>      // for std::string
#include <vector>      // for std::vector

#include <unistd.h>  // for getpid

#include "chem/formats/dispatch/qzreadmolecule.h"       // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"      // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/qzwritestereo.h"                 // for QZChem::QZPrepareStereoForWrite
#include "chem/io/qzformat.h"                           // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                      // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                       // for QZChem::QZStereo
#include "chem/model/qzsddata.h"                        // for QZChem::QZGetSDDataPairs
#include "chem/model/qzsddatapair.h"                    // for QZChem::QZSDDataPair
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZGetTetrahedralStereoAtoms
#include "foundation/qzbasedata.h"                      // for QZSystem::QZBaseData, ...
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                          // for QZSystem::QZGetTagName
#include "maestro/qzmaestroreader.h"                    // for QZMaestro::QZMaestroReader
#include "maestro/qzmaestrostereoproperties.h"          // for QZMaestro::IsMaestroStereoKey
#include "maestro/qzmaestrovaluetext.h"                 // for QZMaestro::MaestroShortestRealText
#include "maestro/qzmaestrowriter.h"                    // for QZMaestro::QZWriteMaestro
#include "tests/foundation/qzerrortesting.h"            // for QZErrorTesting::RecordingHandler
#include "tests/tools/qzfilemolecules.h"                 // for QZFileMolecules::ReadFile

// maeparser's known leak of a table whose value does not parse, as in the writer round trip.
extern "C" const char* __lsan_default_suppressions() { return "leak:libmaeparser.so\n"; }

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;
using Molecule = std::unique_ptr<QZGraphMolecule>;
using Texts = std::vector<std::string>;

constexpr uintmax_t kMaxFileBytes = 4u << 20;
constexpr size_t kMaxMoleculesPerFile = 1000;

bool EndsWith(const std::string& text, const char* end) {
  const size_t n = std::strlen(end);
  return text.size() > n && text.compare(text.size() - n, n, end) == 0;
}

bool IsSDFile(const std::string& path) {
  return EndsWith(path, ".sdf") || EndsWith(path, ".sd") || EndsWith(path, ".mol") ||
         EndsWith(path, ".sdf.gz");
}

// The SD items, "name=value", sorted: Maestro keeps an entry's properties in key order.
Texts SDItems(const QZMolBase& mol) {
  Texts items;
  for (QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetSDDataPairs(mol)); pair; ++pair)
    items.push_back(pair->key + "=" + pair->value);
  std::sort(items.begin(), items.end());
  return items;
}

// The int, double and text data of the molecule, "tag=value", but for the stereo properties.
Texts TypedData(const QZMolBase& mol) {
  Texts data;
  if (!mol.GetImpl()) return data;
  for (QZIterHandle<QZSystem::QZBaseData> entry(mol.GetAllDataIter()); entry; ++entry) {
    const std::string name = QZSystem::QZGetTagName(entry->GetTag());
    // Unnamed and "__" tags are the toolkit's own records, not properties.
    if (name.empty() || name.compare(0, 2, "__") == 0 || QZMaestro::IsMaestroStereoKey(name))
      continue;
    const uint64_t type = entry->GetDataType();
    std::string text;
    if (type == QZSystem::QZDataTypeId<int>)
      text = std::to_string(static_cast<const QZSystem::QZBaseDataT<int>&>(**entry).GetValue());
    else if (type == QZSystem::QZDataTypeId<double>)
      text = QZMaestro::MaestroShortestRealText(
          static_cast<const QZSystem::QZBaseDataT<double>&>(**entry).GetValue());
    else if (type == QZSystem::QZDataTypeId<std::string>)
      text = static_cast<const QZSystem::QZBaseDataT<std::string>&>(**entry).GetValue();
    else
      continue;
    data.push_back(name + "=" + text);
  }
  std::sort(data.begin(), data.end());
  return data;
}

// Each atom that can carry tetrahedral stereo and has it, as "position:R|L" with the neighbours in
// position order, and each stereogenic double bond with stereo as "b-c:C|T" relative to the first
// neighbour of each end by position. The positions are the atom order, which both formats keep.
Texts Stereo(const QZMolBase& given) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  QZGraphMolecule mol(given);
  if (mol.GetDimension() == 3) QZChem::QZPrepareStereoForWrite(mol, false, "StereoSignature");
  const std::vector<uint8_t> carriers = QZChem::QZGetTetrahedralStereoAtoms(mol);
  std::vector<int> position(mol.GetMaxAtomIdx(), -1);
  int next = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)
    position[atom->GetIdx()] = next++;
  const auto neighbours = [&](const QZAtomBase& atom, const QZAtomBase* skip) {
    std::vector<QZAtomBase*> list;
    for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr)
      if (*nbr != skip) list.push_back(*nbr);
    std::sort(list.begin(), list.end(), [&](const QZAtomBase* a, const QZAtomBase* b) {
      return position[a->GetIdx()] < position[b->GetIdx()];
    });
    return list;
  };
  Texts stereo;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() >= carriers.size() || !carriers[atom->GetIdx()]) continue;
    const uint32_t value =
        atom->GetStereo(neighbours(**atom, nullptr), QZChem::QZStereo::Tetrahedral);
    if (value == QZChem::QZStereo::Right || value == QZChem::QZStereo::Left)
      stereo.push_back(std::to_string(position[atom->GetIdx()]) +
                       (value == QZChem::QZStereo::Right ? ":R" : ":L"));
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (!bond->IsChiral() || !begin || !end) continue;
    const auto first = neighbours(*begin, end);
    const auto last = neighbours(*end, begin);
    if (first.empty() || last.empty()) continue;
    const uint32_t value = bond->GetStereo({first[0], last[0]}, QZChem::QZStereo::CisTrans);
    if (value == QZChem::QZStereo::Cis || value == QZChem::QZStereo::Trans)
      stereo.push_back(std::to_string(position[begin->GetIdx()]) + "-" +
                       std::to_string(position[end->GetIdx()]) +
                       (value == QZChem::QZStereo::Cis ? ":C" : ":T"));
  }
  return stereo;
}

// The texts on one line, line breaks and tabs shown as \n and \t.
std::string Joined(const Texts& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += ' ';
    for (const char c : text) joined += c == '\n' ? "\\n" : c == '\t' ? "\\t" : std::string(1, c);
  }
  return joined;
}

// The molecule through a Maestro file, or null with why.
Molecule ThroughMaestro(const QZMolBase& mol, const std::string& scratch, std::string& why) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  try {
    QZGraphMolecule copy(mol);
    if (!QZMaestro::QZWriteMaestro(scratch, copy)) {
      why = "Maestro write refused";
      return nullptr;
    }
    QZMaestro::QZMaestroReader reader(scratch);
    auto back = std::make_unique<QZGraphMolecule>();
    if (reader.Read(*back)) return back;
    why = "nothing read back from Maestro";
  } catch (const std::exception& error) {
    why = std::string("Maestro: ") + error.what();
  }
  return nullptr;
}

// The molecule through SD text, or null with why.
Molecule ThroughSD(const QZMolBase& mol, std::string& why) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler installed(quiet);
  QZGraphMolecule copy(mol);
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::SDF);
  if (QZChem::QZWriteMoleculeByFormat(oms, copy) != QZChem::QZWriteResult::Done) {
    why = "SD write refused";
    return nullptr;
  }
  QZChem::qzmolistream ims;
  ims.openstring(oms.GetString());
  ims.SetFormat(QZChem::QZFormat::SDF);
  auto back = std::make_unique<QZGraphMolecule>();
  if (QZChem::QZReadMoleculeLoop(ims, *back)) return back;
  why = "nothing read back from SD";
  return nullptr;
}

struct Count {
  size_t molecules = 0, items = 0, stereo = 0, mismatches = 0;
};

void Compare(const char* what, const Texts& expected, const Texts& got, const std::string& where,
             Count& count, std::vector<std::string>& findings) {
  if (expected == got) return;
  ++count.mismatches;
  findings.push_back(where + ": " + what + " [" + Joined(expected) + "] became [" + Joined(got) +
                     "]");
}

void CheckSDMolecule(const QZMolBase& mol, const std::string& where, const std::string& scratch,
                     Count& count, std::vector<std::string>& findings) {
  std::string why;
  const Molecule maestro = ThroughMaestro(mol, scratch, why);
  const Molecule back = maestro ? ThroughSD(*maestro, why) : nullptr;
  if (!back) {
    ++count.mismatches;
    findings.push_back(where + ": " + why);
    return;
  }
  const Texts items = SDItems(mol);
  const Texts stereo = Stereo(mol);
  count.items += items.size();
  count.stereo += stereo.size();
  Compare("stereo read from Maestro", stereo, Stereo(*maestro), where, count, findings);
  Compare("SD items", items, SDItems(*back), where, count, findings);
  Compare("stereo", stereo, Stereo(*back), where, count, findings);
}

void CheckMaestroMolecule(const QZMolBase& mol, const std::string& where,
                          const std::string& scratch, Count& count,
                          std::vector<std::string>& findings) {
  std::string why;
  const Molecule sd = ThroughSD(mol, why);
  const Molecule back = sd ? ThroughMaestro(*sd, scratch, why) : nullptr;
  if (!back) {
    ++count.mismatches;
    findings.push_back(where + ": " + why);
    return;
  }
  const Texts data = TypedData(mol);
  const Texts stereo = Stereo(mol);
  count.items += data.size();
  count.stereo += stereo.size();
  Compare("entry properties", data, TypedData(*back), where, count, findings);
  Compare("SD items of the properties", SDItems(mol), SDItems(*back), where, count, findings);
  Compare("stereo", stereo, Stereo(*back), where, count, findings);
}

std::vector<std::string> Files(const std::vector<std::string>& inputs, bool& missing) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    std::error_code error;
    if (std::filesystem::is_regular_file(input, error)) {
      files.push_back(input);
      continue;
    }
    if (!std::filesystem::is_directory(input, error)) {
      std::printf("skipped %s: no such folder\n", input.c_str());
      missing = true;
      continue;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(input, error)) {
      const std::string path = entry.path().string();
      if (!entry.is_regular_file() || entry.file_size() > kMaxFileBytes) continue;
      if (QZFileMolecules::IsMaestroName(path) || IsSDFile(path)) files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s INPUT...\n", argv[0]);
    return 2;
  }
  bool missing = false;
  const std::vector<std::string> files = Files({argv + 1, argv + argc}, missing);
  const std::string scratch = (std::filesystem::temp_directory_path() /
                               ("qz_maestro_sd_roundtrip_" + std::to_string(::getpid()) + ".mae"))
                                  .string();
  Count total;
  std::vector<std::string> findings;
  for (const std::string& file : files) {
    const bool maestro = QZFileMolecules::IsMaestroName(file);
    const std::vector<Molecule> molecules = QZFileMolecules::ReadFile(file, kMaxMoleculesPerFile);
    Count count;
    for (size_t index = 0; index < molecules.size(); ++index) {
      const std::string where = file + " #" + std::to_string(index);
      ++count.molecules;
      if (maestro)
        CheckMaestroMolecule(*molecules[index], where, scratch, count, findings);
      else
        CheckSDMolecule(*molecules[index], where, scratch, count, findings);
    }
    std::printf("%-9s %-60s %5zu molecules %6zu items %5zu stereo %3zu mismatches\n",
                maestro ? "MAE>SD>" : "SD>MAE>", file.c_str(), count.molecules, count.items,
                count.stereo, count.mismatches);
    total.molecules += count.molecules;
    total.items += count.items;
    total.stereo += count.stereo;
    total.mismatches += count.mismatches;
  }
  std::filesystem::remove(scratch);
  for (const std::string& finding : findings) std::printf("MISMATCH %s\n", finding.c_str());
  std::printf("%zu files, %zu molecules, %zu data items, %zu stereo elements, %zu mismatches\n",
              files.size(), total.molecules, total.items, total.stereo, total.mismatches);
  const char* ci = std::getenv("CI");
  const bool under_ci = ci && std::strcmp(ci, "true") == 0;
  return total.mismatches > 0 || (missing && under_ci) ? 1 : 0;
}
