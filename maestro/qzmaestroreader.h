// QZMaestroReader: the molecules of a Maestro file in file order, read and converted on the caller's
// thread, or on a pipeline of one thread cutting the text into pieces of whole entries and several
// threads parsing and converting them; QZReadMaestro reads the first entry of a file only.
#ifndef QZ_MAESTRO_QZMAESTROREADER_H
#define QZ_MAESTRO_QZMAESTROREADER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/io/qzioreadresult.h"  // for qzio::ReadResult
#include "maestro/qzmaestroenums.h"  // for QZMaestro::QZMaestroTag, QZMaestroPerception

namespace QZChem {
class QZMolBase;
}

namespace QZMaestro {

// The default thread count is the hardware concurrency limited to 1..2 (1 when it is unknown).
// Setters store what they are given.
class QZMaestroReaderConfig {
 public:
  QZMaestroReaderConfig();
  QZMaestroReaderConfig(QZMaestroTag tags, QZMaestroPerception perception);
  QZMaestroReaderConfig(QZMaestroTag tags, QZMaestroPerception perception, unsigned threads);

  QZMaestroTag GetTags() const { return tags_; }
  void SetTags(QZMaestroTag tags) { tags_ = tags; }
  QZMaestroPerception GetPerception() const { return perception_; }
  void SetPerception(QZMaestroPerception perception) { perception_ = perception; }
  unsigned GetNumThreads() const { return threads_; }
  void SetNumThreads(unsigned threads) { threads_ = threads; }

 private:
  QZMaestroTag tags_;
  QZMaestroPerception perception_;
  unsigned threads_;
};

class QZMaestroReaderImpl;

// Moved, never copied; a reader emptied by a move must not be read again. Not for use from two
// threads at once.
class QZMaestroReader {
 public:
  explicit QZMaestroReader(const std::string& file_name);
  QZMaestroReader(const std::string& file_name, QZMaestroReaderConfig config);
  QZMaestroReader(QZMaestroReader&& other) noexcept;
  QZMaestroReader& operator=(QZMaestroReader&& other) noexcept;
  QZMaestroReader(const QZMaestroReader&) = delete;
  QZMaestroReader& operator=(const QZMaestroReader&) = delete;
  // Stops the pipeline after the entries in progress.
  ~QZMaestroReader();

  // The next molecule into mol; false when the file has no more entries. An entry's error is
  // raised at that entry's position. On every thread count mol is untouched when Read returns
  // false or raises a MaestroParseError, and left cleared (never partly filled) after a
  // MaestroConvertError. After a MaestroParseError the input has ended and every later call
  // returns false; after a MaestroConvertError reading goes on with the next entry.
  bool Read(QZChem::QZMolBase& mol);
  // As Read, with errors reported in the result; after status 2 every later call gives status 1.
  qzio::ReadResult TryRead(QZChem::QZMolBase& mol);

  QZMaestroTag GetTagFormat() const;
  QZMaestroPerception GetPerception() const;
  // The converter's bits and the effective thread count (a configured 0 reads as 1, a count above
  // the hardware concurrency as that).
  QZMaestroReaderConfig GetConfig() const;

 private:
  std::unique_ptr<QZMaestroReaderImpl> impl_;
};

// The first entry of the file into mol; false, with mol untouched, when there is none. Errors as
// QZMaestroReader::Read leaves mol after them.
bool QZReadMaestro(const std::string& file_name, QZChem::QZMolBase& mol,
                   QZMaestroReaderConfig config);
bool QZReadMaestro(const std::string& file_name, QZChem::QZMolBase& mol);

}  // namespace QZMaestro

#endif
