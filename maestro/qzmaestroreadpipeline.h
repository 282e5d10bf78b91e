// QZMaestroReadPipeline: one thread reading the entries of a Maestro input and several threads
// converting them to molecules, in batches of entries, with the results handed out in file order
// on the caller's thread.
#ifndef QZ_MAESTRO_QZMAESTROREADPIPELINE_H
#define QZ_MAESTRO_QZMAESTROREADPIPELINE_H

#include <atomic>    // for std::atomic
#include <cstddef>   // for size_t
#include <cstdint>   // for uint32_t, uint64_t
#include <map>       // for std::map
#include <memory>    // for std::unique_ptr
#include <optional>  // for std::optional
#include <thread>    // for std::thread
#include <vector>    // for std::vector

#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "maestro/qzmaestroboundedqueue.h"    // for QZMaestro::BoundedQueue
#include "maestro/qzmaestrocarriederror.h"    // for QZMaestro::MaestroCarriedError
#include "maestro/qzmaestroenums.h"           // for QZMaestro::QZMaestroTag, QZMaestroPerception
#include "maestro/qzmaestrorecords.h"         // for QZMaestro::MaestroMol
#include "maestro/qzmolconverter.h"           // for QZMaestro::MolConverter

namespace schrodinger::mae {
class Block;
}  // namespace schrodinger::mae

namespace QZMaestro {

class MaestroReader;

// The entry reader is used by the reader thread alone from construction until destruction, so it
// must outlive the pipeline. The caller's side (Next) belongs to one thread at a time.
//
// A queue operation per entry costs more than converting a small entry, so entries travel in
// batches of a few hundred kilobytes of text: many small molecules or a single protein. A fixed
// set of batches circulates (reader, converter, caller, reader), which bounds how far the reader
// runs ahead and brings every block back to the thread that made it.
class QZMaestroReadPipeline {
 public:
  // Starts one reader thread and threads - 1 converter threads (threads is at least 2), each
  // converter with a converter of its own made from the bits; the caller's thread converts too
  // while the next batch in order is not ready. When a thread cannot be started,
  // those already running are stopped and std::system_error is thrown.
  QZMaestroReadPipeline(MaestroReader& entries, QZMaestroTag tags, QZMaestroPerception perception,
                        unsigned threads);
  QZMaestroReadPipeline(const QZMaestroReadPipeline&) = delete;
  QZMaestroReadPipeline& operator=(const QZMaestroReadPipeline&) = delete;
  // Closes the queues and joins the threads; a thread busy with a batch finishes it first.
  ~QZMaestroReadPipeline();

  // The next molecule in file order into mol; false when there are no more. A graph molecule
  // takes the converted content over without a copy where it can, any other molecule gets a copy;
  // a copy that mol refuses is a MaestroConvertError. An entry's error is raised, with its own
  // type and message, at the entry's position; an error of the reader thread ends the input after
  // it. mol is untouched when Next returns false or throws.
  bool Next(QZChem::QZMolBase& mol);

 private:
  using MoleculePtr = std::unique_ptr<QZChem::QZGraphMolecule>;
  // The reader thread only parses the entry's text; its tables are converted, and the entry made
  // a molecule, on a converter thread, which then holds a molecule or an error.
  struct Entry {
    // Made and freed on the reader thread, which replaces it when the batch comes back.
    std::shared_ptr<schrodinger::mae::Block> block;
    MoleculePtr molecule;
    std::optional<MaestroCarriedError> error;
    // The tables could not be read, which ends the input as it does for the entry reader.
    bool endsInput = false;
  };
  struct Batch {
    uint64_t sequence = 0;
    unsigned converter = 0;  // the converter that made the molecules
    std::vector<Entry> entries;  // the first count are this use's
    size_t count = 0;
    std::optional<MaestroCarriedError> readError;  // comes after the entries; the input ends there
  };
  using BatchPtr = std::unique_ptr<Batch>;

  // What a converting thread keeps for itself: one record, filled again for every entry, and the
  // molecules whose content it made, to be cleared and filled again; so memory is filled again
  // and freed by the thread that allocated it: freeing another thread's allocations takes the
  // allocator's arena lock, and the threads then spend their time waiting for it.
  struct Worker {
    Worker(QZMaestroTag tags, QZMaestroPerception perception, size_t molecules);
    MolConverter converter;
    MaestroMol record;
    BoundedQueue<MoleculePtr> spent;
  };

  void RunReader();
  void RunConverter(unsigned index);
  // Converts the batch's entries with the worker's converter and molecules.
  void Convert(unsigned index, Batch& batch);
  void Stop();
  // The batch of the next expected sequence number, parking the ones that come early; null when
  // the output has ended.
  BatchPtr NextInOrder();
  // Gives the entry's molecule to mol and sends the content that mol held to the converter that
  // made it, to be cleared and filled again there.
  void HandOver(MoleculePtr molecule, unsigned maker, QZChem::QZMolBase& mol);

  MaestroReader& entries_;
  BoundedQueue<BatchPtr> freeBatches_;
  BoundedQueue<BatchPtr> input_;
  BoundedQueue<BatchPtr> output_;
  std::vector<std::unique_ptr<Worker>> workers_;  // the converter threads', then the caller's
  std::atomic<uint32_t> liveConverters_;
  const unsigned callerWorker_;
  std::thread reader_;
  std::vector<std::thread> converters_;  // in start order
  std::map<uint64_t, BatchPtr> parked_;
  uint64_t nextSequence_ = 0;
  BatchPtr current_;  // the batch being handed out
  size_t nextEntry_ = 0;  // in current_
  bool ended_ = false;
  // The converter whose content the caller's molecule holds after an exchange, else none.
  unsigned callerContentMaker_;
};

}  // namespace QZMaestro

#endif
