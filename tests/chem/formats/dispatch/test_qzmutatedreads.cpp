// Damaged copies of the real SD and PDB files, and of the JSON, CSV and QZB files our writers make
// of them, read through the molecule stream: no read may crash, hang or read out of bounds (the
// sanitizer build runs the same test), and a read that gives fewer molecules than the damaged file
// holds must say so with a warning or an error count. The seed is fixed; QZ_MUTATED_READS sets the
// number of damaged files over all five formats (1000 by default).
#include <gtest/gtest.h>

#include <algorithm>   // for std::sort
#include <cstdio>      // for std::printf
#include <cstdlib>     // for std::getenv, std::strtoul
#include <filesystem>  // for std::filesystem
#include <map>         // for std::map
#include <memory>      // for std::unique_ptr
#include <ostream>     // for std::ostream
#include <string>      // for std::string
#include <vector>      // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/model/qzmolfactory.h"                // for QZChem::QZNewMolBase
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel
#include "tests/chem/formats/dispatch/qzmutationtesting.h"  // for QZMutationTesting::Mutate
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler
#include "tests/foundation/qzstreamtesting.h"       // for QZStreamTesting::ReadFile
#include "tests/qzrealdata.h"                       // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzmutatedreads_test {

namespace {

namespace QZFormat = QZChem::QZFormat;
using QZMutationTesting::Mutation;
using QZMutationTesting::MutationKind;

constexpr size_t kFormats = 5;
constexpr size_t kShards = 4;
constexpr size_t kDefaultMutations = 1000;

// The lines as the byte streams read them: LF, CR and CR LF end a line (a run of CRs before an LF
// is one end), and control bytes other than TAB are dropped.
std::vector<std::string> MutatedLinesAsRead(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      while (c == '\r' && i + 1 < text.size() && text[i + 1] == '\r') ++i;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    open = true;
    if (c >= 32 || c == '\t') line += static_cast<char>(c);
  }
  if (open) lines.push_back(line);
  return lines;
}

bool MutatedHasText(const std::string& line) {
  return line.find_first_not_of(" \t") != std::string::npos;
}

// SD records: the stretches between "$$$$" lines that hold any text.
size_t SDRecordsIn(const std::string& text) {
  size_t records = 0;
  bool content = false;
  for (const std::string& line : MutatedLinesAsRead(text)) {
    if (line.compare(0, 4, "$$$$") == 0) {
      records += content ? 1 : 0;
      content = false;
    } else {
      content = content || MutatedHasText(line);
    }
  }
  return records + (content ? 1 : 0);
}

bool MutatedIsRecord(const std::string& line, const std::string& name) {
  return line.compare(0, name.size(), name) == 0 &&
         (line.size() == name.size() || line[name.size()] == ' ' || line[name.size()] == '\t');
}

// PDB molecules under the default flavor: each ENDMDL or END after a kept atom record ends one,
// and so does a MODEL record inside a model that has atoms.
size_t PDBMoleculesIn(const std::string& text) {
  size_t molecules = 0;
  bool atoms = false;
  bool modelOpen = false;
  bool atomInModel = false;
  for (std::string line : MutatedLinesAsRead(text)) {
    line.resize(80, ' ');
    if (line.compare(0, 4, "ATOM") == 0 || line.compare(0, 4, "HETA") == 0) {
      const char altloc = line[16];
      const bool kept = (altloc == ' ' || altloc == '1' || altloc == 'A') &&
                        line.compare(12, 2, " Q") != 0 && line.compare(17, 3, "DUM") != 0 &&
                        line.compare(30, 24, "9999.0009999.0009999.000") != 0;
      atoms = atoms || kept;
      atomInModel = true;
    } else if (line.compare(0, 4, "MODE") == 0) {
      if (modelOpen && atomInModel && atoms) ++molecules;
      if (modelOpen && atomInModel) atoms = false;
      modelOpen = true;
      atomInModel = false;
    } else if (MutatedIsRecord(line.substr(0, line.find_last_not_of(' ') + 1), "END") ||
               line.compare(0, 4, "ENDM") == 0) {
      if (line.compare(0, 4, "ENDM") == 0) modelOpen = false;
      molecules += atoms ? 1 : 0;
      atoms = false;
    }
  }
  return molecules + (atoms ? 1 : 0);
}

// CSV rows: the lines that hold text, after the header line.
size_t CSVRowsIn(const std::string& text) {
  size_t rows = 0;
  for (const std::string& line : MutatedLinesAsRead(text)) rows += line.empty() ? 0 : 1;
  return rows == 0 ? 0 : rows - 1;
}

// JSON molecules: the objects whose "type" is "mol", as our writer begins them.
size_t JSONMoleculesIn(const std::string& text) {
  size_t molecules = 0;
  for (size_t at = text.find("{\"type\":\"mol\""); at != std::string::npos;
       at = text.find("{\"type\":\"mol\"", at + 1)) {
    ++molecules;
  }
  return molecules;
}

// A file to damage: its bytes and, for binary input, where each molecule's record ends.
struct MutatedBase {
  std::string name;
  std::string bytes;
  std::vector<int64_t> recordEnds;
};

struct ReadCount {
  size_t molecules = 0;
  size_t warnings = 0;
  int32_t errors = 0;
  std::string firstWarning;
};

ReadCount ReadEveryMolecule(const std::string& bytes, uint32_t format,
                            std::vector<int64_t>* recordEnds = nullptr) {
  ReadCount count;
  if (bytes.empty()) return count;
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZErrorTesting::ScopedErrorsNotFatal notFatal;
  {
    QZChem::qzmolistream ims;
    ims.SetFormat(format);
    if (!ims.openstring(bytes)) return count;
    const std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
    // More molecules than bytes would mean a reader that reads the same input again.
    while (count.molecules <= bytes.size() && QZChem::QZReadMoleculeLoop(ims, *mol)) {
      ++count.molecules;
      if (recordEnds) recordEnds->push_back(ims.CurrentPosition());
    }
    count.errors = ims.GetErrorCount();
  }
  for (const QZErrorTesting::Message& message : handler.Messages()) {
    if (message.level < QZSystem::QZErrorLevel::Warning) continue;
    if (count.warnings++ == 0) count.firstWarning = message.text;
  }
  return count;
}

std::vector<std::string> MutatedRealFiles(const std::string& folder,
                                          const std::vector<std::string>& suffixes) {
  std::vector<std::string> paths;
  const std::string root = std::string(QZ_REAL_DATA_DIR) + "/" + folder;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
    const std::string path = entry.path().string();
    for (const std::string& suffix : suffixes) {
      if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(),
                                                      suffix) == 0) {
        paths.push_back(path);
      }
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The SD records, and the PDB files of at most 100 KB (the NMR file of ten models cut after its
// second ENDMDL), as they stand.
std::vector<MutatedBase> TextSources(uint32_t format) {
  std::vector<MutatedBase> bases;
  if (format == QZFormat::SDF) {
    for (const std::string& path : MutatedRealFiles("sdf", {".sdf", ".mol"})) {
      bases.push_back({path, QZStreamTesting::ReadFile(path), {}});
    }
    return bases;
  }
  for (const std::string& path : MutatedRealFiles("pdb", {".pdb", ".ent"})) {
    std::string bytes = QZStreamTesting::ReadFile(path);
    if (bytes.size() > 100000) {
      size_t cut = bytes.find("ENDMDL");
      if (cut != std::string::npos) cut = bytes.find("ENDMDL", cut + 1);
      if (cut == std::string::npos) continue;
      bytes.resize(bytes.find('\n', cut) + 1);
    }
    bases.push_back({path, bytes, {}});
  }
  return bases;
}

// Every molecule of each source written in format.
std::vector<MutatedBase> WrittenSources(uint32_t format, const std::vector<MutatedBase>& sources,
                                        uint32_t sourceFormat) {
  std::vector<MutatedBase> bases;
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  for (const MutatedBase& source : sources) {
    QZChem::qzmolistream ims;
    ims.SetFormat(sourceFormat);
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(format);
    if (!ims.openstring(source.bytes)) continue;
    const std::unique_ptr<QZChem::QZMolBase> mol(QZChem::QZNewMolBase(1));
    while (QZChem::QZReadMoleculeLoop(ims, *mol)) QZChem::QZWriteMoleculeByFormat(oms, *mol);
    std::string bytes = oms.GetString();
    if (!bytes.empty()) bases.push_back({source.name + " as " + QZChem::QZGetFormatName(format), bytes, {}});
  }
  return bases;
}

std::vector<MutatedBase> MakeBases(uint32_t format) {
  if (format == QZFormat::SDF || format == QZFormat::PDB) return TextSources(format);
  std::vector<MutatedBase> bases = WrittenSources(format, TextSources(QZFormat::SDF), QZFormat::SDF);
  if (format != QZFormat::CSV) {
    std::vector<MutatedBase> proteins = TextSources(QZFormat::PDB);
    // The small structures only: the larger ones add time, not cases.
    proteins.erase(std::remove_if(proteins.begin(), proteins.end(),
                                  [](const MutatedBase& base) { return base.bytes.size() > 20000; }),
                   proteins.end());
    for (MutatedBase& base : WrittenSources(format, proteins, QZFormat::PDB)) {
      bases.push_back(std::move(base));
    }
  }
  if (format == QZFormat::QZB) {
    for (MutatedBase& base : bases) ReadEveryMolecule(base.bytes, format, &base.recordEnds);
  }
  return bases;
}

const std::vector<MutatedBase>& Bases(uint32_t format) {
  static std::map<uint32_t, std::vector<MutatedBase>> cache;
  auto found = cache.find(format);
  if (found == cache.end()) found = cache.emplace(format, MakeBases(format)).first;
  return found->second;
}

// Molecules the damaged bytes still hold, whole or damaged. Binary input: every record that
// begins before a cut, and every record that a deletion does not remove whole.
size_t MoleculesHeld(uint32_t format, const MutatedBase& base, const std::string& bytes,
                     const Mutation& mutation) {
  switch (format) {
    case QZFormat::SDF: return SDRecordsIn(bytes);
    case QZFormat::PDB: return PDBMoleculesIn(bytes);
    case QZFormat::CSV: return CSVRowsIn(bytes);
    case QZFormat::JSON: return JSONMoleculesIn(bytes);
    default: break;
  }
  const int64_t at = static_cast<int64_t>(mutation.at);
  const int64_t end = at + static_cast<int64_t>(mutation.length);
  size_t held = 0;
  int64_t begin = 0;
  for (const int64_t recordEnd : base.recordEnds) {
    if (mutation.kind == MutationKind::Truncate) {
      held += begin < at ? 1 : 0;
    } else if (mutation.kind == MutationKind::DeleteLine) {
      held += begin < at || recordEnd > end ? 1 : 0;
    } else {
      ++held;
    }
    begin = recordEnd;
  }
  return held;
}

size_t MutationsPerShard() {
  const char* text = std::getenv("QZ_MUTATED_READS");
  const size_t total = text ? std::strtoul(text, nullptr, 10) : kDefaultMutations;
  return (total + kFormats * kShards - 1) / (kFormats * kShards);
}

struct MutatedReadCase {
  uint32_t format;
  size_t shard;
};

void PrintTo(const MutatedReadCase& param, std::ostream* out) {
  *out << "format " << param.format << ", shard " << param.shard;
}

class MutatedReads : public testing::TestWithParam<MutatedReadCase> {};

TEST_P(MutatedReads, SayWhenTheyLoseMolecules) {
  const MutatedReadCase& param = GetParam();
  const std::vector<MutatedBase>& bases = Bases(param.format);
  if (bases.empty()) QZ_SKIP_WITHOUT_REAL_DATA("no real files under " << QZ_REAL_DATA_DIR);
  const bool binary = param.format == QZFormat::QZB;
  const size_t count = MutationsPerShard();
  size_t molecules = 0;
  size_t lossy = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t index = param.shard * count + i;
    QZMutationTesting::Random random(0x5EEDull * 1000003u * (param.format + 1) + index);
    const MutatedBase& base = bases[random.Below(bases.size())];
    Mutation mutation;
    const std::string bytes = QZMutationTesting::Mutate(base.bytes, binary, random, mutation);
    const ReadCount read = ReadEveryMolecule(bytes, param.format);
    const size_t held = MoleculesHeld(param.format, base, bytes, mutation);
    EXPECT_LE(read.molecules, bytes.size() + 1) << base.name << ": " << mutation.description;
    molecules += read.molecules;
    if (std::getenv("QZ_MUTATED_READS_LIST")) {
      std::printf("%zu %s (%s): %zu of %zu read, %zu warnings: %s\n", index, base.name.c_str(),
                  mutation.description.c_str(), read.molecules, held, read.warnings,
                  read.firstWarning.c_str());
    }
    if (read.molecules < held) {
      ++lossy;
      EXPECT_TRUE(read.warnings > 0 || read.errors > 0)
          << "mutation " << index << " of " << base.name << " (" << mutation.description
          << "): " << read.molecules << " of " << held << " molecules read without a message";
    }
  }
  std::printf("%zu damaged files of %zu sources: %zu molecules read, %zu reads with losses\n",
              count, bases.size(), molecules, lossy);
}

std::vector<MutatedReadCase> MutatedReadCases() {
  std::vector<MutatedReadCase> cases;
  for (const uint32_t format :
       {QZFormat::SDF, QZFormat::PDB, QZFormat::JSON, QZFormat::CSV, QZFormat::QZB}) {
    for (size_t shard = 0; shard < kShards; ++shard) cases.push_back({format, shard});
  }
  return cases;
}

std::string MutatedReadName(const testing::TestParamInfo<MutatedReadCase>& info) {
  const char* format = "QZB";
  switch (info.param.format) {
    case QZFormat::SDF: format = "SD"; break;
    case QZFormat::PDB: format = "PDB"; break;
    case QZFormat::JSON: format = "JSON"; break;
    case QZFormat::CSV: format = "CSV"; break;
    default: break;
  }
  return std::string(format) + "_" + std::to_string(info.param.shard);
}

INSTANTIATE_TEST_SUITE_P(RealFiles, MutatedReads, testing::ValuesIn(MutatedReadCases()),
                         MutatedReadName);

}  // namespace

}  // namespace qzmutatedreads_test
