// QZMaestroReadPipeline: one thread cutting the text of a Maestro input into pieces of whole entries
// and several threads parsing and converting the pieces to molecules, with the results handed out
// in file order on the caller's thread.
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
#include "maestro/qzmaestroconvertscratch.h"  // for QZMaestro::MaestroConvertScratch
#include "maestro/qzmaestroentrysplitter.h"   // for QZMaestro::MaestroEntrySplitter, MaestroTextPiece
#include "maestro/qzmaestroentryblock.h"      // for QZMaestro::MaestroEntryTables
#include "maestro/qzmaestroenums.h"           // for QZMaestro::QZMaestroTag, QZMaestroPerception
#include "maestro/qzmaestrorecords.h"         // for QZMaestro::MaestroMol
#include "maestro/qzmolconverter.h"           // for QZMaestro::MolConverter

namespace QZMaestro {

// The splitter is used by the reader thread alone from construction until destruction, so it
// must outlive the pipeline. The caller's side (Next) belongs to one thread at a time.
//
// maeparser's tokenising is most of a read, so it runs on every thread: each batch is one piece of
// the text (MaestroEntrySplitter), parsed and converted by one thread. A queue operation per entry
// would cost more than converting a small entry; a piece is many small molecules or a single
// protein. A fixed set of batches circulates (reader, converter, caller, reader), which bounds how
// far the reader runs ahead.
//
// A piece that does not parse as a piece, or text that cannot be cut, is no verdict on the input:
// Next then says that the entries from there on are to be read as one text (TakeRest), which
// raises every error where an entry-by-entry reader does.
class QZMaestroReadPipeline {
 public:
  enum class Outcome {
    kMolecule,
    kEnd,
    // No entry was taken: this one and every later one are to be read from the whole text.
    kReadWhole,
  };

  // Starts one reader thread and threads - 1 converter threads (threads is at least 2), each
  // converter with a converter of its own made from the bits; the caller's thread converts too
  // while no converted batch is waiting for it. When a thread cannot be started, those already
  // running are stopped and std::system_error is thrown.
  QZMaestroReadPipeline(MaestroEntrySplitter& pieces, QZMaestroTag tags,
                        QZMaestroPerception perception, unsigned threads);
  QZMaestroReadPipeline(const QZMaestroReadPipeline&) = delete;
  QZMaestroReadPipeline& operator=(const QZMaestroReadPipeline&) = delete;
  // Closes the queues and joins the threads; a thread busy with a batch finishes it first.
  ~QZMaestroReadPipeline();

  // The next molecule in file order into mol. A graph molecule takes the converted content over
  // without a copy where it can, any other molecule gets a copy; a copy that mol refuses is a
  // MaestroConvertError. An entry's conversion error is raised, with its own type and message, at
  // the entry's position, and reading goes on after it. mol is untouched unless the outcome is
  // kMolecule; after kEnd or kReadWhole every later call says the same.
  Outcome Next(QZChem::QZMolBase& mol);

  // After Next said kReadWhole: stops the threads and gives the input from the start of the piece
  // that said so as one text. Next is not to be called after it.
  MaestroRestOfText TakeRest();

 private:
  using MoleculePtr = std::unique_ptr<QZChem::QZGraphMolecule>;
  // A molecule, or the error of its conversion.
  struct Entry {
    MoleculePtr molecule;
    // The molecule that the atoms and bonds of molecule name as theirs: molecule itself, or the
    // caller's molecule that was expected to take the content over.
    QZChem::QZMolBase* named = nullptr;
    std::optional<MaestroCarriedError> error;
  };
  struct Batch {
    uint64_t sequence = 0;
    unsigned converter = 0;  // the converter that made the molecules
    MaestroTextPiece piece;
    std::vector<Entry> entries;  // the first count are this use's
    size_t count = 0;
    // The piece did not parse, or there was no piece to cut: from its first entry on, the input is
    // to be read as one text; the batch holds no entries then.
    bool readWhole = false;
    bool uncut = false;  // no piece was cut: piece holds nothing of this use
  };
  using BatchPtr = std::unique_ptr<Batch>;

  // What a converting thread keeps for itself: one record, filled again for every entry, and the
  // molecules whose content it made, to be cleared and filled again; so memory is filled again
  // and freed by the thread that allocated it: freeing another thread's allocations takes the
  // allocator's arena lock, and the threads then spend their time waiting for it.
  struct Worker {
    Worker(QZMaestroTag tags, QZMaestroPerception perception, size_t molecules);
    MolConverter converter;
    MaestroMol record;  // the entry's title and properties
    MaestroEntryTables tables;  // its atoms and bonds
    MaestroConvertScratch scratch;
    BoundedQueue<MoleculePtr> spent;
  };

  void RunReader();
  void RunConverter(unsigned index);
  // Parses the batch's piece and converts its entries with the worker's converter and molecules.
  void Convert(unsigned index, Batch& batch);
  void ConvertEntry(Worker& worker, Entry& entry);
  void Stop();
  // The batch of the next expected sequence number, parking the ones that come early; null when
  // the output has ended.
  BatchPtr NextInOrder();
  // Gives the entry's molecule to mol and sends the content that mol held to the converter that
  // made it, to be cleared and filled again there.
  void HandOver(Entry& entry, unsigned maker, QZChem::QZMolBase& mol);

  MaestroEntrySplitter& pieces_;
  BoundedQueue<BatchPtr> freeBatches_;
  BoundedQueue<BatchPtr> input_;
  BoundedQueue<BatchPtr> output_;
  std::vector<std::unique_ptr<Worker>> workers_;  // the converter threads', then the caller's
  std::atomic<uint32_t> liveConverters_;
  // Set by TakeRest: the batches still in flight are passed on unparsed, for their text.
  std::atomic<bool> draining_{false};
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
  // The molecule that the caller read into last. A converter makes its atoms and bonds name it
  // while they are in its cache; a hand-over that meets the same molecule need not touch them on
  // the caller's thread, where they are cache misses.
  std::atomic<QZChem::QZMolBase*> expectedTarget_{nullptr};
};

}  // namespace QZMaestro

#endif
