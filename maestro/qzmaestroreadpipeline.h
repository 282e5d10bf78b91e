// QZMaestroReadPipeline: one thread cutting the text of a Maestro input into pieces of whole entries
// and several threads each parsing and converting whole pieces, with the molecules handed out in
// file order on the caller's thread.
#ifndef QZ_MAESTRO_QZMAESTROREADPIPELINE_H
#define QZ_MAESTRO_QZMAESTROREADPIPELINE_H

#include <atomic>     // for std::atomic
#include <cstdint>    // for uint32_t, uint64_t
#include <exception>  // for std::exception_ptr
#include <map>        // for std::map
#include <memory>     // for std::unique_ptr
#include <thread>     // for std::thread
#include <vector>     // for std::vector

#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "maestro/qzmaestroboundedqueue.h"   // for QZMaestro::BoundedQueue
#include "maestro/qzmaestroentrysplitter.h"  // for QZMaestro::MaestroEntrySplitter, MaestroTextChunk
#include "maestro/qzmaestroenums.h"          // for QZMaestro::QZMaestroTag, QZMaestroPerception

namespace QZMaestro {

// Handed between the threads: a queue operation per piece of entries, not per entry, keeps the
// threads from waiting on each other.
struct MaestroReadBatch;

// The splitter is used by the reader thread alone from construction until destruction, so it
// must outlive the pipeline. The caller's side (Next) belongs to one thread at a time.
class QZMaestroReadPipeline {
 public:
  enum class Outcome {
    kMolecule,  // mol holds the next entry
    kEnd,       // the input has no more entries
    // The next piece did not read as pieces do (a parse error, a read error or a refusal of the
    // nesting scan, or a cut that is not maeparser's): the threads have stopped, and the entries
    // from the one after the last handed out on are to be read from the whole text.
    kReadWhole,
  };

  // Starts one reader thread and threads - 1 converter threads (threads is at least 2), each
  // converter with a converter of its own made from the bits; both queues hold 2 * threads
  // pieces. When a thread cannot be started, those already running are stopped and
  // std::system_error is thrown.
  QZMaestroReadPipeline(MaestroEntrySplitter& splitter, QZMaestroTag tags,
                        QZMaestroPerception perception, unsigned threads);
  QZMaestroReadPipeline(const QZMaestroReadPipeline&) = delete;
  QZMaestroReadPipeline& operator=(const QZMaestroReadPipeline&) = delete;
  // Closes the queues and joins the threads; a thread busy with a piece finishes it first.
  ~QZMaestroReadPipeline();

  // The next entry in file order into mol. An entry's conversion error is rethrown, with its own
  // type, at the entry's position, and so is a refused copy into mol (MaestroConvertError); mol is
  // untouched when the outcome is not kMolecule or Next throws.
  Outcome Next(QZChem::QZMolBase& mol);

 private:
  using BatchPtr = std::unique_ptr<MaestroReadBatch>;
  using MoleculePtr = std::unique_ptr<QZChem::QZMolBase>;

  void RunReader();
  void RunConverter(unsigned index, QZMaestroTag tags, QZMaestroPerception perception);
  void Stop();
  // The piece of the next expected sequence number, parking the ones that come early; null when
  // the output has ended.
  BatchPtr NextInOrder();
  // Hands the molecule back to the converter that made it.
  void Recycle(unsigned producer, MoleculePtr molecule);

  MaestroEntrySplitter& splitter_;
  BoundedQueue<BatchPtr> input_;
  BoundedQueue<BatchPtr> output_;
  // Used pieces go back to the reader thread and used molecules to the converter that made them,
  // so that memory is filled again and freed by the thread that allocated it: freeing another
  // thread's allocations takes the allocator's arena lock, and the threads then wait for it.
  BoundedQueue<BatchPtr> spentBatches_;
  std::vector<std::unique_ptr<BoundedQueue<MoleculePtr>>> spentMolecules_;  // per converter
  std::atomic<uint32_t> liveConverters_;
  std::thread reader_;
  std::vector<std::thread> converters_;  // in start order
  std::map<uint64_t, BatchPtr> parked_;
  uint64_t nextSequence_ = 0;
  BatchPtr current_;  // the piece being handed out
  size_t nextResult_ = 0;  // in current_
};

}  // namespace QZMaestro

#endif
