// Molecule streams: qzmolistream reads molecules from a file, standard input, a string or gzip data,
// qzmolostream writes them to a file, standard output, a string or gzip data, each in one of the
// formats of chem/io/qzformat.h with one flavor word per format. The reads and writes themselves
// are the read and write dispatch (chem/formats/dispatch/).
#ifndef QZ_CHEM_IO_QZMOLSTREAM_H
#define QZ_CHEM_IO_QZMOLSTREAM_H

#include <array>    // for std::array
#include <cstddef>  // for size_t
#include <cstdint>  // for int64_t, uint32_t
#include <deque>    // for std::deque
#include <memory>   // for std::unique_ptr
#include <set>      // for std::set
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/io/qzformat.h"    // for QZChem::QZFormat
#include "foundation/qzbase.h"    // for QZSystem::QZBase
#include "foundation/qzstream.h"  // for QZPlatform::qzistream, qzostream, qzostreamManipulator

namespace QZPlatform {
class qzifstream;
class qzigzstream;
class qzisstream;
class qzofstream;
class qzogzstream;
class qzosstream;
class qzreplacingofstream;
}  // namespace QZPlatform

namespace QZChem {

class QZConfTestBase;
class QZMolBase;

// Messages are warnings of the error handler; a failing operation returns false and leaves the
// stream usable. Format and flavors survive open, openstring and close. The shared standard input,
// output and error objects are never closed or deleted by a molecule stream. A stream is used by one
// thread at a time.
class qzmolstreambase {
 public:
  virtual bool open(const char* name) = 0;
  virtual ~qzmolstreambase();
  // False, keeping the current format, for a format this direction cannot use.
  virtual bool SetFormat(uint32_t format) = 0;
  // False, keeping the word, for an unusable format or a flavor its rule refuses.
  virtual bool SetFlavor(uint32_t format, uint32_t flavor) = 0;
  // False when the stream could not finish its work (output that did not reach its file).
  virtual bool close();

  uint32_t GetFormat() const { return format_; }
  // How messages name the stream's file: its name in double quotes, or "standard input",
  // "standard output", "in-memory data" or "the output stream" handed over by the caller.
  const std::string& GetStreamName() const { return name_; }
  // A format id of QZFormat::MAXFORMAT or more warns and gives 0.
  uint32_t GetFlavor(uint32_t format) const;
  bool IsGzip() const { return gzip_; }
  // The CSV column names of the current input or output, emptied whenever the stream is re-attached.
  std::vector<std::string>& GetCSVColumns();
  // The SD keys the CSV writer found no column for in the current output, so that each is
  // reported once per file; emptied with the columns.
  std::set<std::string>& GetCSVKeysWithoutColumn();
  // The record handler of the binary formats, which their reader and writer make on first use
  // (this layer cannot: it lives above it); a change of format drops it, so that the next
  // binary read or write builds the registrations of the new format.
  QZSystem::QZBase* GetBinaryHandler() const { return binaryHandler_.get(); }
  // Remembers the number of default initialisers the handler was made under
  // (chem/io/qzbinaryhandlersource.h).
  void SetBinaryHandler(std::unique_ptr<QZSystem::QZBase> handler);
  // A long-lived stream made before further record types were registered replaces its handler by a
  // new one that knows them; nothing when it has no handler or the number is the same.
  void RefreshBinaryHandler();

 protected:
  qzmolstreambase() = default;
  qzmolstreambase(const qzmolstreambase&) = delete;
  qzmolstreambase& operator=(const qzmolstreambase&) = delete;

  struct CSVTable {
    std::vector<std::string> columns;
    std::set<std::string> keysWithoutColumn;
  };
  // Made on first use: most streams never see CSV.
  CSVTable& CSV();
  // The columns and the keys reported.
  void ClearCSVColumns();

  uint32_t format_ = QZFormat::UNDEFINED;
  // Words of formats the stream cannot use stay 0.
  std::array<uint32_t, QZFormat::MAXFORMAT> flavors_{};
  bool gzip_ = false;
  std::string name_;
  std::unique_ptr<CSVTable> csv_;
  std::unique_ptr<QZSystem::QZBase> binaryHandler_;
  size_t initializerCount_ = 0;
};

class qzmolistream : public qzmolstreambase {
 public:
  // Standard input in format 1, with the input default flavors.
  qzmolistream();
  ~qzmolistream() override;

  // Null, "-" or a bare extension (".sdf", ".sdf.gz") read standard input; any other name is a file,
  // whose extension chooses the format (an unknown one keeps the format, with SetFormat's warning)
  // and whose final ".gz" switches gzip on. A directory, a path that is neither a regular file nor
  // a named pipe (nor standard input under another name), and a file that holds no data (after
  // gzip decoding) do not open: "Unable to open ... for reading molecules.", false.
  bool open(const char* name) override;
  bool SetFormat(uint32_t format) override;
  bool SetFlavor(uint32_t format, uint32_t flavor) override;
  // Leaves an unopened file current: reads find nothing until the next open. Always true.
  bool close() override;

  // Reads through gzip (on) or directly (off) from source, or when source is null from the stream
  // now read; an owned source is deleted by the stream. False only when gzip was asked and could
  // not be set up.
  bool SetGzip(bool gzip, QZPlatform::qzistream* source = nullptr, bool owns = false);

  // Reads a private copy of the bytes, through gzip when it is on. False for empty data (a warning
  // only when length is not 0).
  bool openstring(const std::string& text);
  bool openstring(const void* data, size_t length);

  // Empties the record queue and moves the byte stream: inside its buffer when the position is
  // buffered, else through its own Seek.
  bool Seek(int64_t position);
  // Seek(0), and the CSV columns are emptied too.
  bool Rewind();
  // The position of the first queued record, else the byte stream's.
  int64_t CurrentPosition() const;
  // The format is set and there is something left: queued records, or input (which this may load
  // into the byte stream's buffer, consuming nothing).
  bool IsReadable();

  // The byte stream all readers read.
  QZPlatform::qzistream& GetStream() { return *current_; }
  // The next byte of the text input as 0-255, taken (ReadChar) or left for the next read
  // (PeekChar); -1 at the end of the input. For readers that decide by a line's first character.
  int ReadChar();
  int PeekChar();

  // Records read ahead and delivered by the next read (chem/formats/dispatch/qzreadmolecule.h).
  bool HasQueuedRecords() const { return !queue_.empty(); }
  void QueueRecord(std::unique_ptr<QZMolBase> record, int64_t position);
  // A record read from the stream and not taken, put back before the records its read queued
  // (the further conformers of a multi-conformer record), so that they keep their file order.
  void PutBackRecord(std::unique_ptr<QZMolBase> record, int64_t position);
  // The first queued record, removed from the queue; null when none is queued.
  std::unique_ptr<QZMolBase> TakeQueuedRecord();
  // The first queued record, still queued; null when none is queued.
  QZMolBase* PeekQueuedRecord() const;
  void ClearQueue();

  QZConfTestBase& GetConfTest() { return *confTest_; }
  // The stream takes the test over; null keeps the current one.
  void SetConfTest(QZConfTestBase* test);

  int32_t GetErrorCount() const { return errorCount_; }
  void CountError() { ++errorCount_; }

  // The bookkeeping of the reads (chem/formats/dispatch/qzreadmolecule.h), kept per attachment
  // (open, openstring, close). Whether a byte that is not white space (QZIsWhiteSpace) lies ahead
  // in the byte stream's buffer, which this loads when it is used up (consuming nothing); a true
  // answer is remembered for the end-of-input report.
  bool HasTextAhead();
  void CountMolecule() { ++moleculeCount_; }
  // The reads call this when the input has ended; only the first call after an attachment reports.
  // A byte stream that broke off (damaged or cut gzip data, a failed read) gives a warning naming
  // the input and counts an error. An input opened by name (a file or standard input) whose text
  // gave no molecule at all gives one warning naming it and the format.
  void ReportEndOfInput();

 private:
  // Reads base, through gzip when gzip_ is on.
  void ReadFrom(QZPlatform::qzistream* base);
  // The stream's own unopened file becomes current.
  void UseOwnClosedFile();
  // A fresh start of the bookkeeping for input now attached, named as GetStreamName says; named
  // inputs get the no-molecule report.
  void BeginInput(std::string name, bool named);
  enum class SourceKind {
    File,     // a regular file, which open tests for data
    Stream,   // a pipe or standard input, read as it comes: a test would wait for its writer
    Refused,  // a directory or another device
  };
  SourceKind ExamineOpenedFile() const;

  std::unique_ptr<QZPlatform::qzifstream> ownFile_;
  // ownFile_ or the process-wide standard input.
  QZPlatform::qzifstream* file_ = nullptr;
  std::unique_ptr<QZPlatform::qzisstream> string_;
  // A source handed over by SetGzip.
  std::unique_ptr<QZPlatform::qzistream> ownedSource_;
  // The stream under gzip, or the current stream when gzip is off.
  QZPlatform::qzistream* base_ = nullptr;
  std::unique_ptr<QZPlatform::qzigzstream> gzipStream_;
  QZPlatform::qzistream* current_ = nullptr;
  std::deque<std::pair<std::unique_ptr<QZMolBase>, int64_t>> queue_;
  std::unique_ptr<QZConfTestBase> confTest_;
  int32_t errorCount_ = 0;
  uint64_t moleculeCount_ = 0;
  bool sawText_ = false;
  bool named_ = false;
  bool endReported_ = false;
};

class qzmolostream : public qzmolstreambase {
 public:
  // Standard output in format 1, with the output default flavors.
  qzmolostream();
  // Writes to str (deleted by the stream when owned). A null str warns, and nothing written
  // reaches a file.
  qzmolostream(QZPlatform::qzostream* str, bool owned);
  // Closes; a stream error on the way is written to standard error, never thrown.
  ~qzmolostream() override;

  // The same name rules as qzmolistream::open, for output, except that an extension naming no
  // format this stream can write (".cml", ".rdf") does not open: "Unable to open <name> for writing
  // molecules: <why>.", false, the stream then invalid and the file untouched. A name without an
  // extension keeps the format. A new file is created; an existing regular file is replaced whole
  // when the stream closes (QZPlatform::qzreplacingofstream), and stays as it was when the output
  // failed or the writer died before.
  bool open(const char* name) override;
  bool SetFormat(uint32_t format) override;
  bool SetFlavor(uint32_t format, uint32_t flavor) override;
  // Finishes gzip output and closes the own file; after closing a stream handed over as owned,
  // writes fail until the next open. False, with the write-failure warning unless it was given
  // before, when some output of this opening did not reach its file (the file is incomplete).
  bool close() override;

  // Writes through gzip (on) or directly (off) into sink, or when sink is null into the stream now
  // written. False only when gzip was asked and could not be set up.
  bool SetGzip(bool gzip, QZPlatform::qzostream* sink = nullptr, bool owns = false);

  // Collects what is written in memory, gzip-compressed when gzip is true and plain otherwise.
  bool openstring(bool gzip = false);
  // What was collected since openstring; gzip data is a complete gzip member. The writer state
  // is finished first, so the text is complete (a later molecule begins a new entry).
  std::string GetString();

  // qzendl: a line feed and a flush; qzends: one zero byte; qzflush: a flush; any other manipulator
  // acts as qzendl.
  qzmolostream& operator<<(QZPlatform::qzostreamManipulator manipulator);
  template <class T>
  qzmolostream& operator<<(const T& value) {
    if (current_) *current_ << value;
    return *this;
  }

  // The current stream can take output.
  bool IsValid() const;
  // Hands everything written so far to the file, through gzip, so that a writer killed afterwards
  // leaves it readable: the write dispatch calls it for each record before it reports the record
  // written. Output collected in memory is not synced (a dying writer loses it anyway, and gzip data
  // keeps its full compression). False, after the warning "Unable to write molecules to <name>:
  // <reason>." (the reason is the system's, for example "No space left on device"; the warning is
  // given once per opening), when the output failed.
  bool Sync();
  // The byte stream all writers write; the stream must have one (IsValid).
  QZPlatform::qzostream& GetStream() { return *current_; }
  bool HasStream() const { return current_ != nullptr; }

  // What a format's writer keeps from one molecule to the next of the same output (the mmCIF
  // writer: the entry whose atom-site table the entry's later models continue). The writer makes
  // it (this layer cannot: it lives above it); each attachment and change of format drops it.
  class WriterState {
   public:
    virtual ~WriterState() = default;
    // Called once, before the state is dropped or replaced and before GetString, close or a new
    // opening end the output it belongs to: writes to out what the writer held back until the
    // last molecule was known (the mmCIF writer: the anisotropic table of every model, after the
    // atom sites).
    virtual void Finish(qzmolostream& out) { (void)out; }
  };
  WriterState* GetWriterState() const { return writerState_.get(); }
  // The state before is finished first.
  void SetWriterState(std::unique_ptr<WriterState> state);

 private:
  // Finishes the writer state, if any, and drops it.
  void FinishWriterState();
  // Finishes and deletes the gzip stream, if any; its sink becomes current when it was.
  void EndGzip();
  // Deletes a stream handed over as owned, noting when its last bytes did not reach it.
  void DropOwnedSink();
  // Some output since the last opening was lost: a stream on the way to the file recorded an error.
  bool LostOutput() const;
  // The write-failure warning of Sync, once per opening.
  void ReportWriteFailure();
  // A fresh start for output now attached, named as GetStreamName says.
  void BeginOutput(std::string name);

  std::unique_ptr<QZPlatform::qzreplacingofstream> ownFile_;
  // ownFile_ or the process-wide standard output.
  QZPlatform::qzofstream* file_ = nullptr;
  std::unique_ptr<QZPlatform::qzosstream> string_;
  std::unique_ptr<QZPlatform::qzostream> ownedSink_;
  QZPlatform::qzostream* base_ = nullptr;
  std::unique_ptr<QZPlatform::qzogzstream> gzipStream_;
  QZPlatform::qzostream* current_ = nullptr;
  std::unique_ptr<WriterState> writerState_;
  // Set by a failing gzip stream or owned sink before they are deleted.
  bool lostOutput_ = false;
  bool failureReported_ = false;
};

}  // namespace QZChem

#endif
