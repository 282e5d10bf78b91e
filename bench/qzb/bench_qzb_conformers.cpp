// Times writing the multi-conformer molecules of one SD file (consecutive records of one title are
// the conformers of one molecule) as QZB multi-conformer records, plain and zstd-compressed, and
// reading them back, and for comparison zstd alone over each molecule's Cartesian block (every
// conformer's float coordinates); prints one JSON line with every run's seconds.
// Usage: qz_bench_qzb_conformers FILE [RUNS]. bench/qzb_conformers.py calls it next to RDKit's
// binary pickles of the same molecules.
#include <chrono>  // for std::chrono::steady_clock
#include <cstdio>  // for std::printf
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmoldispatch.h"     // for QZChem::QZBReadMCMolRecord
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBWriteAs
#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream
#include "chem/model/qzconfbase.h"                  // for QZChem::QZConfBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"                // for QZChem::QZFloatMCMol
#include "foundation/qzcompress.h"                  // for QZPlatform::QZCompressZstd
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream, qzosstream

#include "bench/qzbenchargs.h"  // for QZBench::RunsFromArgs, QZBench::Seconds, QZBench::PrintRuns

namespace {

using Set = std::vector<std::unique_ptr<QZChem::QZFloatMCMol>>;

bool ReadSet(const char* path, Set& mols) {
  QZChem::qzmolistream ims;
  if (!ims.open(path)) return false;
  QZChem::QZGraphMolecule record;
  while (QZChem::QZReadMoleculeLoop(ims, record)) {
    if (mols.empty() || record.GetTitle() != std::string(mols.back()->GetMolTitle())) {
      mols.emplace_back(new QZChem::QZFloatMCMol);
      mols.back()->CopyFrom(record);
      mols.back()->SetTitle(record.GetTitle());
    } else {
      mols.back()->NewConf(&record);
    }
  }
  return !mols.empty();
}

std::string CartesianBlock(const QZChem::QZMCMolBase& mol) {
  std::string block;
  std::vector<float> coords(3 * mol.GetMaxAtomIdx());
  for (QZSystem::QZIterHandle<QZChem::QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    conf->GetCoords(coords.data());
    block.append(reinterpret_cast<const char*>(coords.data()), 4 * coords.size());
  }
  return block;
}

// Every run's seconds of one form, and its size and failures in the last run.
struct Pass {
  std::vector<double> writes;
  std::vector<double> reads;
  size_t bytes = 0;
  size_t unread = 0;

  using Time = std::chrono::steady_clock::time_point;
  void Add(Time start, Time written, Time read) {
    writes.push_back(QZBench::Seconds(start, written));
    reads.push_back(QZBench::Seconds(written, read));
  }
};

// Writes and reads every molecule through a handler registered for the form.
void TimeRecords(const Set& mols, bool zstd, Pass& pass) {
  QZSystem::QZBinaryIOHandler handler;
  if (zstd) handler.RegisterDefaults(true, true);
  QZSystem::QZBinaryIOHandler::RunDefaultInitializers(handler);
  auto out = std::make_unique<QZPlatform::qzosstream>();
  auto back = std::make_unique<QZPlatform::qzisstream>();
  std::vector<std::string> records;
  records.reserve(mols.size());
  const auto start = std::chrono::steady_clock::now();
  for (const auto& mol : mols) {
    out->Clear();
    QZSystem::QZBWriteAs<QZChem::QZMCMolBase>(*out, *mol, handler);
    records.push_back(out->Str());
  }
  const auto written = std::chrono::steady_clock::now();
  pass.unread = 0;
  for (const std::string& record : records) {
    QZChem::QZFloatMCMol mol;
    back->OpenBuffer(record.data(), record.size(), false);
    if (QZChem::QZBReadMCMolRecord(*back, mol, handler) != QZSystem::QZBReturn::Success) {
      ++pass.unread;
    }
  }
  pass.Add(start, written, std::chrono::steady_clock::now());
  pass.bytes = 0;
  for (const std::string& record : records) pass.bytes += record.size();
}

void TimeCartesianZstd(const Set& mols, Pass& pass) {
  std::vector<std::string> blocks;
  for (const auto& mol : mols) blocks.push_back(CartesianBlock(*mol));
  std::vector<std::string> frames(blocks.size());
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < blocks.size(); ++i) {
    QZPlatform::QZCompressZstd(frames[i], blocks[i].data(), blocks[i].size(), "zstd");
  }
  const auto written = std::chrono::steady_clock::now();
  pass.unread = 0;
  for (const std::string& frame : frames) {
    std::string block;
    if (!QZPlatform::QZDecompressZstd(block, frame.data(), frame.size(), "zstd")) ++pass.unread;
  }
  pass.Add(start, written, std::chrono::steady_clock::now());
  pass.bytes = 0;
  for (const std::string& frame : frames) pass.bytes += frame.size();
}

// ',"name":{...}': one JSON member, to follow at least one other.
void Print(const char* name, const Pass& pass) {
  std::printf(",\"%s\":{\"bytes\":%zu,\"unread\":%zu", name, pass.bytes, pass.unread);
  QZBench::PrintRuns("write_s", pass.writes);
  QZBench::PrintRuns("read_s", pass.reads);
  std::printf("}");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = QZBench::RunsFromArgs(argc, argv, "FILE [RUNS]", 1, 3);
  if (runs == 0) return 2;
  Set mols;
  if (!ReadSet(argv[1], mols)) return 1;
  size_t conformers = 0;
  for (const auto& mol : mols) conformers += mol->NumConfs();
  Pass plain;
  Pass zstd;
  Pass cartesian;
  for (int run = 0; run < runs; ++run) {
    TimeRecords(mols, false, plain);
    TimeRecords(mols, true, zstd);
    TimeCartesianZstd(mols, cartesian);
  }
  std::printf("{\"molecules\":%zu,\"conformers\":%zu", mols.size(), conformers);
  Print("plain", plain);
  Print("zstd", zstd);
  Print("cartesian_zstd", cartesian);
  std::printf("}\n");
  return 0;
}
