// QZMaestroReadPipeline: one thread reading the entries of a Maestro input and several threads
// converting them to molecules, with the results handed out in file order on the caller's thread.
#ifndef QZ_MAESTRO_QZMAESTROREADPIPELINE_H
#define QZ_MAESTRO_QZMAESTROREADPIPELINE_H

#include <atomic>     // for std::atomic
#include <cstdint>    // for uint32_t, uint64_t
#include <exception>  // for std::exception_ptr
#include <map>        // for std::map
#include <memory>     // for std::unique_ptr
#include <thread>     // for std::thread
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzmol.h"              // for QZChem::QZMol
#include "maestro/qzmaestroboundedqueue.h"  // for QZMaestro::BoundedQueue
#include "maestro/qzmaestroenums.h"         // for QZMaestro::QZMaestroTag, QZMaestroPerception
#include "maestro/qzmaestrorecords.h"       // for QZMaestro::MaestroMol

namespace QZMaestro {

class MaestroReader;

// The entry reader is used by the reader thread alone from construction until destruction, so it
// must outlive the pipeline. The caller's side (Next) belongs to one thread at a time.
class QZMaestroReadPipeline {
 public:
  // Starts one reader thread and threads - 1 converter threads (threads is at least 2), each
  // converter with a converter of its own made from the bits; both queues hold 2 * threads items.
  // When a thread cannot be started, those already running are stopped and std::system_error is
  // thrown.
  QZMaestroReadPipeline(MaestroReader& entries, QZMaestroTag tags, QZMaestroPerception perception,
                        unsigned threads);
  QZMaestroReadPipeline(const QZMaestroReadPipeline&) = delete;
  QZMaestroReadPipeline& operator=(const QZMaestroReadPipeline&) = delete;
  // Closes both queues and joins the threads; a thread busy with an entry finishes it first.
  ~QZMaestroReadPipeline();

  // The next molecule in file order; null when there are no more. An entry's error is rethrown,
  // with its own type, at the entry's position; an error of the reader thread ends the input after
  // it.
  std::unique_ptr<QZChem::QZMol> Next();
  // Hands a molecule from Next back once the caller has copied it, so that a converter thread
  // fills it again.
  void Recycle(std::unique_ptr<QZChem::QZMol> molecule);

 private:
  // A converted entry holds exactly one of the two.
  struct Result {
    std::unique_ptr<QZChem::QZMol> molecule;
    std::exception_ptr error;
  };
  using Record = std::pair<uint64_t, MaestroMol>;
  using SequencedResult = std::pair<uint64_t, Result>;

  void RunReader();
  void RunConverter(QZMaestroTag tags, QZMaestroPerception perception);
  void Stop();
  // The result of the next expected sequence number, parking the ones that come early; a result
  // without either part when the output has ended.
  Result NextInOrder();

  MaestroReader& entries_;
  BoundedQueue<Record> input_;
  BoundedQueue<SequencedResult> output_;
  // Used records go back to the reader thread and used molecules to the converters, so that memory
  // is filled again and freed by the thread that allocated it: freeing another thread's allocations
  // takes the allocator's arena lock, and the threads then spend their time waiting for it.
  BoundedQueue<MaestroMol> spentRecords_;
  BoundedQueue<std::unique_ptr<QZChem::QZMol>> spentMolecules_;
  std::atomic<uint32_t> liveConverters_;
  std::thread reader_;
  std::vector<std::thread> converters_;  // in start order
  std::map<uint64_t, Result> parked_;
  uint64_t nextSequence_ = 0;
};

}  // namespace QZMaestro

#endif
