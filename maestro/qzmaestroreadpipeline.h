// QZMaestroReadPipeline: threads that each cut the next piece of whole entries from the text of a
// Maestro input, parse it and convert its entries, with the molecules handed out in file order on
// the caller's thread.
#ifndef QZ_MAESTRO_QZMAESTROREADPIPELINE_H
#define QZ_MAESTRO_QZMAESTROREADPIPELINE_H

#include <atomic>              // for std::atomic
#include <condition_variable>  // for std::condition_variable
#include <cstddef>             // for size_t
#include <cstdint>             // for uint32_t, uint64_t
#include <map>                 // for std::map
#include <memory>              // for std::unique_ptr
#include <mutex>               // for std::mutex
#include <thread>              // for std::thread
#include <vector>              // for std::vector

#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "maestro/qzmaestroboundedqueue.h"   // for QZMaestro::BoundedQueue
#include "maestro/qzmaestroentrysplitter.h"  // for QZMaestro::MaestroEntrySplitter, MaestroTextChunk
#include "maestro/qzmaestroenums.h"          // for QZMaestro::QZMaestroTag, QZMaestroPerception

namespace QZMaestro {

// Handed between the threads: a queue operation per piece of entries, not per entry, keeps the
// threads from waiting on each other.
struct MaestroReadBatch;

// The splitter is used by the threads, one at a time, from construction until destruction, so it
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

  // Starts threads threads (at least 2), each with a converter of its own made from the bits. At
  // most 4 * threads pieces are cut and not yet handed out. When a thread cannot be started, those
  // already running are stopped and std::system_error is thrown.
  QZMaestroReadPipeline(MaestroEntrySplitter& splitter, QZMaestroTag tags,
                        QZMaestroPerception perception, unsigned threads);
  QZMaestroReadPipeline(const QZMaestroReadPipeline&) = delete;
  QZMaestroReadPipeline& operator=(const QZMaestroReadPipeline&) = delete;
  // Stops the cutting and joins the threads; a thread busy with a piece finishes it first.
  ~QZMaestroReadPipeline();

  // The next entry in file order into mol: a graph molecule exchanges its content with the
  // converted molecule, any other class copies it. An entry's conversion error is rethrown, with
  // its own type, at the entry's position, and so is a refused copy into mol (MaestroConvertError);
  // mol is untouched when the outcome is not kMolecule or Next throws.
  Outcome Next(QZChem::QZMolBase& mol);

 private:
  using BatchPtr = std::unique_ptr<MaestroReadBatch>;
  using MoleculePtr = std::unique_ptr<QZChem::QZGraphMolecule>;

  void Run(unsigned index, QZMaestroTag tags, QZMaestroPerception perception);
  // The next piece into batch, with its sequence number, once the window has room; false when
  // there is nothing more to cut or the pipeline stops. A failed cut comes as a piece to be read
  // from the whole text.
  bool Cut(MaestroReadBatch& batch);
  void Stop();
  // The piece of the next expected sequence number, parking the ones that come early; null when
  // the output has ended.
  BatchPtr NextInOrder();
  // Hands the molecule back to the thread that made its content.
  void Recycle(unsigned producer, MoleculePtr molecule);
  // The converted molecule into mol; false when a copy was refused.
  bool HandOver(MoleculePtr molecule, unsigned producer, QZChem::QZMolBase& mol);

  MaestroEntrySplitter& splitter_;
  const size_t window_;  // pieces cut and not yet handed out, at most
  // Guards the splitter and the three below.
  std::mutex cutting_;
  std::condition_variable windowOpen_;
  uint64_t cuts_ = 0;       // pieces cut so far
  uint64_t handedOut_ = 0;  // pieces the caller has taken
  bool cuttingEnded_ = false;  // by the end of the text, a failed cut or Stop
  BoundedQueue<BatchPtr> output_;
  // Used pieces and molecules go back to the threads, the molecules to the thread that made them,
  // so that memory is filled again and freed by the thread that allocated it: freeing another
  // thread's allocations takes the allocator's arena lock, and the threads then wait for it.
  BoundedQueue<BatchPtr> spentBatches_;
  std::vector<std::unique_ptr<BoundedQueue<MoleculePtr>>> spentMolecules_;  // per thread
  std::atomic<uint32_t> liveThreads_;
  std::vector<std::thread> threads_;  // in start order
  std::map<uint64_t, BatchPtr> parked_;
  uint64_t nextSequence_ = 0;
  BatchPtr current_;  // the piece being handed out
  size_t nextResult_ = 0;  // in current_
  // The thread that made the content the caller's molecule received last by an exchange; none
  // (the thread count) when that content is the caller's own.
  unsigned callerContentProducer_;
};

}  // namespace QZMaestro

#endif
