#include "maestro/qzmaestroreadpipeline.h"

#include <optional>  // for std::optional
#include <utility>   // for std::move

#include "maestro/qzmaestroentryreader.h"  // for QZMaestro::MaestroReader
#include "maestro/qzmolconverter.h"        // for QZMaestro::MolConverter

namespace QZMaestro {

QZMaestroReadPipeline::QZMaestroReadPipeline(MaestroReader& entries, QZMaestroTag tags,
                                             QZMaestroPerception perception, unsigned threads)
    : entries_(entries),
      input_(2 * static_cast<size_t>(threads)),
      output_(2 * static_cast<size_t>(threads)),
      spentRecords_(2 * static_cast<size_t>(threads)),
      spentMolecules_(2 * static_cast<size_t>(threads)),
      liveConverters_(threads - 1) {
  converters_.reserve(threads - 1);
  try {
    reader_ = std::thread(&QZMaestroReadPipeline::RunReader, this);
    for (unsigned i = 1; i < threads; ++i) {
      converters_.emplace_back(&QZMaestroReadPipeline::RunConverter, this, tags, perception);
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
  try {
    for (;;) {
      std::optional<MaestroMol> spent = spentRecords_.TryPop();
      MaestroMol record = spent ? std::move(*spent) : MaestroMol();
      if (!entries_.Read(record)) break;
      if (!input_.Push(Record(sequence, std::move(record)))) break;
      ++sequence;
    }
  } catch (...) {
    // The error takes the place of the entry that could not be read; nothing is read after it.
    output_.Push(SequencedResult(sequence, Result{nullptr, std::current_exception()}));
  }
  input_.Close();
}

void QZMaestroReadPipeline::RunConverter(QZMaestroTag tags, QZMaestroPerception perception) {
  const MolConverter converter(tags, perception);
  while (std::optional<Record> record = input_.Pop()) {
    Result result;
    try {
      std::optional<std::unique_ptr<QZChem::QZMol>> spent = spentMolecules_.TryPop();
      auto molecule = spent ? std::move(*spent) : std::make_unique<QZChem::QZMol>();
      converter.ConvertToQZ(*molecule, record->second);
      result.molecule = std::move(molecule);
    } catch (...) {
      result.error = std::current_exception();
    }
    const uint64_t sequence = record->first;
    spentRecords_.TryPush(std::move(record->second));
    record.reset();
    // After the queue has been closed the result has nobody to go to and is dropped.
    output_.Push(SequencedResult(sequence, std::move(result)));
  }
  // The last converter to stop closes the output, after every converter has pushed its results.
  if (liveConverters_.fetch_sub(1) == 1) output_.Close();
}

QZMaestroReadPipeline::Result QZMaestroReadPipeline::NextInOrder() {
  for (;;) {
    Result result;
    const auto parked = parked_.find(nextSequence_);
    if (parked != parked_.end()) {
      result = std::move(parked->second);
      parked_.erase(parked);
    } else {
      std::optional<SequencedResult> item = output_.Pop();
      if (!item) return Result();
      if (item->first != nextSequence_) {
        parked_.emplace(item->first, std::move(item->second));
        continue;
      }
      result = std::move(item->second);
    }
    ++nextSequence_;
    return result;
  }
}

std::unique_ptr<QZChem::QZMol> QZMaestroReadPipeline::Next() {
  Result result = NextInOrder();
  if (result.error) std::rethrow_exception(result.error);
  return std::move(result.molecule);
}

void QZMaestroReadPipeline::Recycle(std::unique_ptr<QZChem::QZMol> molecule) {
  spentMolecules_.TryPush(std::move(molecule));
}

}  // namespace QZMaestro
