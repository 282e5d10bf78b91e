#include "maestro/qzmaestroreadpipeline.h"

#include <optional>  // for std::optional
#include <utility>   // for std::move

#include "chem/model/qzmolfactory.h"        // for QZChem::QZNewMolBase
#include "maestro/qzmaestrochunkentries.h"  // for QZMaestro::ReadMaestroChunk, MaestroChunkEntries
#include "maestro/qzmaestroerrors.h"        // for QZMaestro::MaestroConvertError
#include "maestro/qzmolconverter.h"         // for QZMaestro::MolConverter

namespace QZMaestro {

namespace {

// Every molecule of the pieces in flight: a converter's molecules come back after the caller has
// taken them.
constexpr size_t kSpentMolecules = 4096;

}  // namespace

// A converted entry holds exactly one of the two.
struct MaestroReadResult {
  std::unique_ptr<QZChem::QZMolBase> molecule;
  std::exception_ptr error;
};

struct MaestroReadBatch {
  uint64_t sequence = 0;
  MaestroTextChunk chunk;
  std::vector<MaestroReadResult> results;  // in file order
  // The piece is to be read from the whole text (see Outcome::kReadWhole); results is empty.
  bool readWhole = false;
  unsigned producer = 0;  // the converter that filled results
};

QZMaestroReadPipeline::QZMaestroReadPipeline(MaestroEntrySplitter& splitter, QZMaestroTag tags,
                                             QZMaestroPerception perception, unsigned threads)
    : splitter_(splitter),
      input_(2 * static_cast<size_t>(threads)),
      output_(2 * static_cast<size_t>(threads)),
      spentBatches_(4 * static_cast<size_t>(threads)),
      liveConverters_(threads - 1) {
  for (unsigned i = 1; i < threads; ++i)
    spentMolecules_.push_back(std::make_unique<BoundedQueue<MoleculePtr>>(kSpentMolecules));
  converters_.reserve(threads - 1);
  try {
    reader_ = std::thread(&QZMaestroReadPipeline::RunReader, this);
    for (unsigned i = 1; i < threads; ++i) {
      converters_.emplace_back(&QZMaestroReadPipeline::RunConverter, this, i - 1, tags,
                               perception);
    }
  } catch (...) {
    // A thread that never started cannot close the output queue; Stop closes both anyway.
    Stop();
    throw;
  }
}

QZMaestroReadPipeline::~QZMaestroReadPipeline() { Stop(); }

void QZMaestroReadPipeline::Stop() {
  input_.Close();
  output_.Close();
  if (reader_.joinable()) reader_.join();
  for (std::thread& converter : converters_) {
    if (converter.joinable()) converter.join();
  }
}

void QZMaestroReadPipeline::RunReader() {
  uint64_t sequence = 0;
  for (;;) {
    std::optional<BatchPtr> spent = spentBatches_.TryPop();
    BatchPtr batch = spent ? std::move(*spent) : std::make_unique<MaestroReadBatch>();
    batch->sequence = sequence;
    batch->readWhole = false;
    try {
      if (!splitter_.Next(kMaestroPieceBytes, batch->chunk)) break;
    } catch (...) {
      // The whole-text reader raises the error at its place; nothing is cut after it.
      batch->readWhole = true;
      batch->results.clear();
      output_.Push(std::move(batch));
      break;
    }
    if (!input_.Push(std::move(batch))) break;
    ++sequence;
  }
  input_.Close();
}

void QZMaestroReadPipeline::RunConverter(unsigned index, QZMaestroTag tags,
                                         QZMaestroPerception perception) {
  const MolConverter converter(tags, perception);
  MaestroChunkEntries entries;
  BoundedQueue<MoleculePtr>& spent = *spentMolecules_[index];
  while (std::optional<BatchPtr> item = input_.Pop()) {
    MaestroReadBatch& batch = **item;
    batch.producer = index;
    ReadMaestroChunk(batch.chunk, entries);
    batch.readWhole = entries.failed;
    batch.results.resize(entries.failed ? 0 : entries.count);
    for (size_t i = 0; i < batch.results.size(); ++i) {
      MaestroReadResult& result = batch.results[i];
      result.error = nullptr;
      try {
        std::optional<MoleculePtr> reused = spent.TryPop();
        MoleculePtr molecule = reused ? std::move(*reused) : MoleculePtr(QZChem::QZNewMolBase(1));
        converter.ConvertToQZ(*molecule, entries.records[i]);
        result.molecule = std::move(molecule);
      } catch (...) {
        result.molecule.reset();
        result.error = std::current_exception();
      }
    }
    // After the queue has been closed the piece has nobody to go to and is dropped.
    output_.Push(std::move(*item));
  }
  // The last converter to stop closes the output, after every converter has pushed its pieces.
  if (liveConverters_.fetch_sub(1) == 1) output_.Close();
}

QZMaestroReadPipeline::BatchPtr QZMaestroReadPipeline::NextInOrder() {
  for (;;) {
    const auto parked = parked_.find(nextSequence_);
    if (parked != parked_.end()) {
      BatchPtr batch = std::move(parked->second);
      parked_.erase(parked);
      ++nextSequence_;
      return batch;
    }
    std::optional<BatchPtr> item = output_.Pop();
    if (!item) return nullptr;
    if ((*item)->sequence != nextSequence_) {
      const uint64_t sequence = (*item)->sequence;
      parked_.emplace(sequence, std::move(*item));
      continue;
    }
    ++nextSequence_;
    return std::move(*item);
  }
}

void QZMaestroReadPipeline::Recycle(unsigned producer, MoleculePtr molecule) {
  // A full queue (the caller keeps far more molecules than are in flight) frees it here.
  spentMolecules_[producer]->TryPush(std::move(molecule));
}

QZMaestroReadPipeline::Outcome QZMaestroReadPipeline::Next(QZChem::QZMolBase& mol) {
  while (!current_ || nextResult_ == current_->results.size()) {
    if (current_) {
      if (current_->readWhole) {
        Stop();
        return Outcome::kReadWhole;
      }
      spentBatches_.TryPush(std::move(current_));
      current_.reset();
    }
    current_ = NextInOrder();
    nextResult_ = 0;
    if (!current_) return Outcome::kEnd;
  }
  MaestroReadResult& result = current_->results[nextResult_++];
  if (result.error) std::rethrow_exception(result.error);
  MoleculePtr molecule = std::move(result.molecule);
  // A lean molecule refuses a copy beyond its limits, which must not pass for a read molecule.
  const bool copied = mol.CopyFrom(*molecule);
  Recycle(current_->producer, std::move(molecule));
  if (!copied) throw MaestroConvertError("Failed to copy the converted entry into the molecule");
  return Outcome::kMolecule;
}

}  // namespace QZMaestro
