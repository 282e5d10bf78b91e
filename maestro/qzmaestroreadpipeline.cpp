#include "maestro/qzmaestroreadpipeline.h"

#include <memory>    // for std::make_unique, std::shared_ptr
#include <optional>  // for std::optional
#include <utility>   // for std::move
#include <vector>    // for std::vector

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::Block

#include "foundation/qztypeid.h"           // for QZSystem::QZTypeId
#include "maestro/qzmaestroentryblock.h"   // for ReadMaestroEntryBlock, MaestroEntryTablesRelease
#include "maestro/qzmaestroerrors.h"       // for QZMaestro::MaestroConvertError
#include "maestro/qzmaestropiecereader.h"  // for QZMaestro::MaestroPieceReader

namespace QZMaestro {

namespace {

// The molecules that each converter keeps for reuse.
constexpr size_t kMoleculesPerBatch = 256;
// Enough batches per thread that no thread waits for one while the caller drains the others.
constexpr size_t kBatchesPerThread = 3;

}  // namespace

QZMaestroReadPipeline::Worker::Worker(QZMaestroTag tags, QZMaestroPerception perception,
                                      size_t molecules)
    : converter(tags, perception), spent(molecules) {}

QZMaestroReadPipeline::QZMaestroReadPipeline(MaestroEntrySplitter& pieces, QZMaestroTag tags,
                                             QZMaestroPerception perception, unsigned threads)
    : pieces_(pieces),
      freeBatches_(kBatchesPerThread * threads),
      input_(kBatchesPerThread * threads),
      output_(kBatchesPerThread * threads),
      liveConverters_(threads - 1),
      callerWorker_(threads - 1),
      callerContentMaker_(threads) {
  for (size_t i = 0; i < kBatchesPerThread * threads; ++i) {
    freeBatches_.TryPush(std::make_unique<Batch>());
  }
  // The converter threads' and, last, the caller's.
  for (unsigned i = 0; i < threads; ++i) {
    workers_.push_back(
        std::make_unique<Worker>(tags, perception, kBatchesPerThread * threads * kMoleculesPerBatch));
  }
  converters_.reserve(threads - 1);
  try {
    reader_ = std::thread(&QZMaestroReadPipeline::RunReader, this);
    for (unsigned i = 0; i < callerWorker_; ++i) {
      converters_.emplace_back(&QZMaestroReadPipeline::RunConverter, this, i);
    }
  } catch (...) {
    // A thread that never started cannot close the output queue; Stop closes every queue anyway.
    Stop();
    throw;
  }
}

QZMaestroReadPipeline::~QZMaestroReadPipeline() { Stop(); }

void QZMaestroReadPipeline::Stop() {
  freeBatches_.Close();
  input_.Close();
  output_.Close();
  if (reader_.joinable()) reader_.join();
  for (std::thread& converter : converters_) {
    if (converter.joinable()) converter.join();
  }
}

void QZMaestroReadPipeline::RunReader() {
  uint64_t sequence = 0;
  bool ended = false;
  while (!ended) {
    std::optional<BatchPtr> free = freeBatches_.Pop();
    if (!free) break;
    Batch& batch = **free;
    batch.sequence = sequence++;
    batch.count = 0;
    const MaestroEntrySplitter::Outcome outcome = pieces_.Next(kMaestroPieceBytes, batch.piece);
    if (outcome == MaestroEntrySplitter::Outcome::kEnd) break;
    batch.uncut = outcome == MaestroEntrySplitter::Outcome::kUncuttable;
    batch.readWhole = batch.uncut;
    ended = batch.uncut;
    if (!input_.Push(std::move(*free))) break;
  }
  input_.Close();
}

void QZMaestroReadPipeline::RunConverter(unsigned index) {
  while (std::optional<BatchPtr> item = input_.Pop()) {
    Convert(index, **item);
    // After the queue has been closed the batch has nobody to go to and is dropped.
    if (!output_.Push(std::move(*item))) break;
  }
  // The last converter to stop closes the output, after every converter has pushed its batches.
  if (liveConverters_.fetch_sub(1) == 1) output_.Close();
}

void QZMaestroReadPipeline::Convert(unsigned index, Batch& batch) {
  if (batch.readWhole || draining_.load(std::memory_order_relaxed)) return;
  Worker& worker = *workers_[index];
  batch.converter = index;
  try {
    // The blocks are made and freed here, on the thread that parses them.
    MaestroPieceReader blocks(batch.piece);
    while (const std::shared_ptr<schrodinger::mae::Block> block = blocks.Next()) {
      ReadMaestroEntryBlock(*block, worker.record, worker.tables);
      if (batch.count == batch.entries.size()) batch.entries.emplace_back();
      ConvertEntry(worker, batch.entries[batch.count++]);
    }
  } catch (...) {
    // The whole text's reader raises the error at its place, with the lines of the whole text.
    for (size_t i = 0; i < batch.count; ++i) batch.entries[i].molecule.reset();
    batch.count = 0;
    batch.readWhole = true;
  }
}

void QZMaestroReadPipeline::ConvertEntry(Worker& worker, Entry& entry) {
  const MaestroEntryTablesRelease release(worker.tables);
  entry.error.reset();
  try {
    std::optional<MoleculePtr> recycled = worker.spent.TryPop();
    MoleculePtr molecule =
        recycled ? std::move(*recycled) : std::make_unique<QZChem::QZGraphMolecule>();
    // The old content is cleared here, on the thread that made it, and its atoms and bond cells
    // are reused; the new one lives outside the molecule object, so that it can be handed over
    // without a copy.
    molecule->ClearForRefill();
    molecule->Record().ReserveHeapCells(worker.tables.atoms.rows, worker.tables.bonds.rows);
    worker.converter.ConvertToQZ(*molecule, worker.record, worker.tables, worker.scratch);
    entry.named = expectedTarget_.load(std::memory_order_relaxed);
    if (entry.named) {
      molecule->Record().NameOwner(entry.named);
    } else {
      entry.named = molecule.get();
    }
    entry.molecule = std::move(molecule);
  } catch (...) {
    entry.molecule.reset();
    entry.error = MaestroCarriedError::OfCurrentException();
  }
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
    // A converted batch first, so that batches go back to the reader as soon as they can; rather
    // than wait for one, the caller converts a batch itself, as one more converter.
    std::optional<BatchPtr> item = output_.TryPop();
    if (!item) {
      item = input_.TryPop();
      if (item) {
        Convert(callerWorker_, **item);
      } else {
        item = output_.Pop();
        if (!item) return nullptr;
      }
    }
    const uint64_t sequence = (*item)->sequence;
    if (sequence != nextSequence_) {
      parked_.emplace(sequence, std::move(*item));
      continue;
    }
    ++nextSequence_;
    return std::move(*item);
  }
}

QZMaestroReadPipeline::Outcome QZMaestroReadPipeline::Next(QZChem::QZMolBase& mol) {
  if (ended_) return current_ ? Outcome::kReadWhole : Outcome::kEnd;
  expectedTarget_.store(&mol, std::memory_order_relaxed);
  while (!current_ || nextEntry_ == current_->count) {
    // Every batch fits: the queue holds as many as there are.
    if (current_) freeBatches_.TryPush(std::move(current_));
    current_ = NextInOrder();
    nextEntry_ = 0;
    if (!current_ || current_->readWhole) {
      // A batch that says so stays current, to say so again.
      ended_ = true;
      return current_ ? Outcome::kReadWhole : Outcome::kEnd;
    }
  }
  Entry& entry = current_->entries[nextEntry_++];
  if (entry.error) {
    const MaestroCarriedError error = std::move(*entry.error);
    entry.error.reset();
    error.Raise();
  }
  HandOver(entry, current_->converter, mol);
  return Outcome::kMolecule;
}

MaestroRestOfText QZMaestroReadPipeline::TakeRest() {
  // The reader stops at the next free batch, which it no longer finds; the converters pass on
  // what they are given, and the last one closes the output.
  draining_.store(true, std::memory_order_relaxed);
  freeBatches_.Close();
  while (freeBatches_.TryPop()) {
  }
  while (std::optional<BatchPtr> item = output_.Pop()) {
    const uint64_t sequence = (*item)->sequence;
    parked_.emplace(sequence, std::move(*item));
  }
  Stop();
  // Every piece cut after the current one is parked now, in order.
  std::vector<MaestroTextPiece> again;
  if (current_ && !current_->uncut) again.push_back(std::move(current_->piece));
  for (auto& [sequence, batch] : parked_) {
    if (!batch->uncut) again.push_back(std::move(batch->piece));
  }
  parked_.clear();
  current_.reset();
  return pieces_.TakeRest(std::move(again));
}

void QZMaestroReadPipeline::HandOver(Entry& entry, unsigned maker, QZChem::QZMolBase& mol) {
  const unsigned workers = static_cast<unsigned>(workers_.size());
  MoleculePtr molecule = std::move(entry.molecule);
  if (mol.GetDataType() == QZSystem::QZTypeId<QZChem::QZGraphMolecule>) {
    auto& graph = static_cast<QZChem::QZGraphMolecule&>(mol);
    // What mol held goes to be refilled, so its objects need not be told their new molecule.
    const QZChem::QZSwapTells tells =
        entry.named == &mol ? QZChem::QZSwapTells::kNeither : QZChem::QZSwapTells::kThisOnly;
    if (graph.SwapContent(*molecule, tells)) {
      // molecule now holds what mol held: back to the thread that made it, which frees it.
      const unsigned previous = callerContentMaker_;
      callerContentMaker_ = maker;
      // A full queue (the caller keeps far more molecules than are in flight) frees it here.
      workers_[previous < workers ? previous : maker]->spent.TryPush(std::move(molecule));
      return;
    }
  }
  if (entry.named != molecule.get()) molecule->Record().NameOwner(molecule.get());
  // A lean molecule refuses a copy beyond its limits, which must not pass for a read molecule.
  const bool copied = mol.CopyFrom(*molecule);
  callerContentMaker_ = workers;
  workers_[maker]->spent.TryPush(std::move(molecule));
  if (!copied) throw MaestroConvertError("Failed to copy the converted entry into the molecule");
}

}  // namespace QZMaestro
