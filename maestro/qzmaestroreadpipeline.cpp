#include "maestro/qzmaestroreadpipeline.h"

#include <optional>  // for std::optional
#include <utility>   // for std::move

#include "foundation/qztypeid.h"            // for QZSystem::QZTypeId
#include "maestro/qzmaestrochunkentries.h"  // for QZMaestro::ReadMaestroChunk, MaestroChunkEntries
#include "maestro/qzmaestroerrors.h"        // for QZMaestro::MaestroConvertError
#include "maestro/qzmolconverter.h"         // for QZMaestro::MolConverter

namespace QZMaestro {

namespace {

// Every molecule of the pieces in flight: a thread's molecules come back after the caller has taken
// them.
constexpr size_t kSpentMolecules = 4096;

}  // namespace

// A converted entry holds exactly one of the two.
struct MaestroReadResult {
  std::unique_ptr<QZChem::QZGraphMolecule> molecule;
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
      window_(4 * static_cast<size_t>(threads)),
      output_(window_),
      spentBatches_(window_),
      liveThreads_(threads),
      callerContentProducer_(threads) {
  for (unsigned i = 0; i < threads; ++i)
    spentMolecules_.push_back(std::make_unique<BoundedQueue<MoleculePtr>>(kSpentMolecules));
  threads_.reserve(threads);
  try {
    for (unsigned i = 0; i < threads; ++i)
      threads_.emplace_back(&QZMaestroReadPipeline::Run, this, i, tags, perception);
  } catch (...) {
    // The threads that never started cannot close the output; Stop does.
    Stop();
    throw;
  }
}

QZMaestroReadPipeline::~QZMaestroReadPipeline() { Stop(); }

void QZMaestroReadPipeline::Stop() {
  {
    std::lock_guard<std::mutex> lock(cutting_);
    cuttingEnded_ = true;
  }
  windowOpen_.notify_all();
  output_.Close();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

bool QZMaestroReadPipeline::Cut(MaestroReadBatch& batch) {
  std::unique_lock<std::mutex> lock(cutting_);
  windowOpen_.wait(lock, [this] { return cuttingEnded_ || cuts_ < handedOut_ + window_; });
  if (cuttingEnded_) return false;
  batch.sequence = cuts_;
  batch.readWhole = false;
  batch.results.clear();
  try {
    if (!splitter_.Next(kMaestroPieceBytes, batch.chunk)) {
      cuttingEnded_ = true;
      return false;
    }
  } catch (...) {
    // The whole-text reader raises the error at its place; nothing is cut after it.
    cuttingEnded_ = true;
    batch.readWhole = true;
  }
  ++cuts_;
  return true;
}

void QZMaestroReadPipeline::Run(unsigned index, QZMaestroTag tags,
                                QZMaestroPerception perception) {
  const MolConverter converter(tags, perception);
  MaestroChunkEntries entries;
  BoundedQueue<MoleculePtr>& spent = *spentMolecules_[index];
  for (;;) {
    std::optional<BatchPtr> reused = spentBatches_.TryPop();
    BatchPtr batch = reused ? std::move(*reused) : std::make_unique<MaestroReadBatch>();
    if (!Cut(*batch)) break;
    batch->producer = index;
    if (!batch->readWhole) {
      ReadMaestroChunk(batch->chunk, entries);
      batch->readWhole = entries.failed;
    }
    batch->results.resize(batch->readWhole ? 0 : entries.count);
    for (size_t i = 0; i < batch->results.size(); ++i) {
      MaestroReadResult& result = batch->results[i];
      result.error = nullptr;
      try {
        std::optional<MoleculePtr> recycled = spent.TryPop();
        MoleculePtr molecule =
            recycled ? std::move(*recycled) : std::make_unique<QZChem::QZGraphMolecule>();
        // The old content goes here, on the thread that made it; the new one lives outside the
        // molecule object, so that it can be handed over without a copy.
        molecule->Clear();
        const MaestroMol& record = entries.records[i];
        molecule->Record().ReserveHeapCells(record.atoms.size(), record.bonds.size());
        converter.ConvertToQZ(*molecule, record);
        result.molecule = std::move(molecule);
      } catch (...) {
        result.molecule.reset();
        result.error = std::current_exception();
      }
    }
    // After the queue has been closed the piece has nobody to go to and is dropped.
    if (!output_.Push(std::move(batch))) break;
  }
  // The last thread to stop closes the output, after every thread has pushed its pieces.
  if (liveThreads_.fetch_sub(1) == 1) output_.Close();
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
    {
      std::lock_guard<std::mutex> lock(cutting_);
      ++handedOut_;
    }
    windowOpen_.notify_one();
  }
  MaestroReadResult& result = current_->results[nextResult_++];
  if (result.error) std::rethrow_exception(result.error);
  // A lean molecule refuses a copy beyond its limits, which must not pass for a read molecule.
  if (!HandOver(std::move(result.molecule), current_->producer, mol))
    throw MaestroConvertError("Failed to copy the converted entry into the molecule");
  return Outcome::kMolecule;
}

bool QZMaestroReadPipeline::HandOver(MoleculePtr molecule, unsigned producer,
                                     QZChem::QZMolBase& mol) {
  if (mol.GetDataType() == QZSystem::QZTypeId<QZChem::QZGraphMolecule>) {
    auto& graph = static_cast<QZChem::QZGraphMolecule&>(mol);
    if (graph.SwapContent(*molecule)) {
      // molecule now holds what mol held: back to the thread that made it, which frees it.
      const unsigned previous = callerContentProducer_;
      callerContentProducer_ = producer;
      Recycle(previous < spentMolecules_.size() ? previous : producer, std::move(molecule));
      return true;
    }
  }
  const bool copied = mol.CopyFrom(*molecule);
  callerContentProducer_ = static_cast<unsigned>(spentMolecules_.size());
  Recycle(producer, std::move(molecule));
  return copied;
}

}  // namespace QZMaestro
