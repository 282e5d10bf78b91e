/*
 * Attaches a molecule reader to a file, standard input, a caller's stream or bytes in memory, and
 * keeps the state its readers share. Bytes flow from the attached source, base_, through
 * gzipStream_ when gzip_ is on, to current_, which the reads, peeks and seeks use. Records read
 * ahead wait in queue_ with their positions and count as lying before the byte stream. Opening or
 * closing empties the queue and the CSV columns, while flavors and the error count carry over. A
 * change of source needs a new gzip stream, because the old one reads from the old base.
 */
#include "chem/io/qzmolstream.h"

#include "chem/io/qzconftest.h"          // for QZChem::QZDefaultConfTest
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "foundation/platform/qzfile.h"  // for QZPlatform::QZGetFileKind, QZIsSameFile
#include "foundation/qzcharclass.h"      // for QZSystem::QZIsWhiteSpace
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qzfstream.h"        // for QZPlatform::qzifstream
#include "foundation/qzgzstream.h"      // for QZPlatform::qzigzstream
#include "foundation/qzsstream.h"       // for QZPlatform::qzisstream
#include "foundation/qzstdstreams.h"    // for QZPlatform::qzin

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

constexpr int kStandardInputDescriptor = 0;

std::string QuotedName(const char* name) { return std::string("\"") + name + "\""; }

}  // namespace

qzmolstreambase::~qzmolstreambase() = default;

bool qzmolstreambase::close() {
  ClearCSVColumns();
  return true;
}

uint32_t qzmolstreambase::GetFlavor(uint32_t format) const {
  // The id indexes flavors_, whose last valid index is MAXFORMAT - 1, so MAXFORMAT itself is
  // refused too.
  if (format >= QZFormat::MAXFORMAT) {
    QZErrorHandler::Warning("format (%d) is larger than QZFormat::MAXFORMAT",
                            static_cast<int>(format));
    return 0;
  }
  return flavors_[format];
}

qzmolstreambase::CSVTable& qzmolstreambase::CSV() {
  if (!csv_) csv_ = std::make_unique<CSVTable>();
  return *csv_;
}

std::vector<std::string>& qzmolstreambase::GetCSVColumns() { return CSV().columns; }

std::set<std::string>& qzmolstreambase::GetCSVKeysWithoutColumn() {
  return CSV().keysWithoutColumn;
}

void qzmolstreambase::ClearCSVColumns() {
  // Emptied in place, so references handed out by GetCSVColumns and GetCSVKeysWithoutColumn still
  // refer to live containers.
  if (csv_) *csv_ = CSVTable();
}

qzmolistream::qzmolistream()
    : ownFile_(std::make_unique<QZPlatform::qzifstream>()),
      file_(ownFile_.get()),
      base_(file_),
      current_(file_),
      confTest_(std::make_unique<QZDefaultConfTest>()) {
  // SetFlavor warns about a format that cannot be read, so such formats are skipped rather than
  // tried.
  for (uint32_t format = 0; format < QZFormat::MAXFORMAT; ++format) {
    if (QZIsReadableFormat(format)) SetFlavor(format, QZGetDefaultFlavor(format));
  }
  open(nullptr);
  SetFormat(QZFormat::SMI);
}

qzmolistream::~qzmolistream() { close(); }

// errorCount_ is left alone: it adds up over the stream's inputs, unlike the molecule count.
void qzmolistream::BeginInput(std::string name, bool named) {
  name_ = std::move(name);
  named_ = named;
  moleculeCount_ = 0;
  sawText_ = false;
  endReported_ = false;
}

qzmolistream::SourceKind qzmolistream::ExamineOpenedFile() const {
  const int descriptor = file_->Descriptor();
  switch (QZPlatform::QZGetFileKind(descriptor)) {
    case QZPlatform::QZFileKind::Regular:
      return SourceKind::File;
    case QZPlatform::QZFileKind::Pipe:
      return SourceKind::Stream;
    // Directories end up here as well. A path such as "/dev/stdin" that leads to the terminal on
    // descriptor 0 is accepted, while another terminal is refused.
    default:
      // A terminal or other device is read only when it is the process's standard input.
      return QZPlatform::QZIsSameFile(descriptor, kStandardInputDescriptor) ? SourceKind::Stream
                                                                            : SourceKind::Refused;
  }
}

// The route follows gzip_, so the flag has to be set before the call, as SetGzip does.
void qzmolistream::ReadFrom(QZPlatform::qzistream* base) {
  base_ = base;
  gzipStream_.reset();
  if (gzip_) {
    gzipStream_ = std::make_unique<QZPlatform::qzigzstream>(base_, false);
    current_ = gzipStream_.get();
  } else {
    current_ = base_;
  }
}

void qzmolistream::UseOwnClosedFile() {
  if (file_ == &QZPlatform::qzin) {
    ownFile_ = std::make_unique<QZPlatform::qzifstream>();
    file_ = ownFile_.get();
  } else {
    file_->Close();
  }
  gzipStream_.reset();
  base_ = current_ = file_;
}

bool qzmolistream::open(const char* name) {
  ClearCSVColumns();
  ClearQueue();
  ownedSource_.reset();
  // Null is tested first, since std::string cannot be built from it. A bare extension makes two
  // choices: for ".sdf.gz" the format comes from "sdf.gz", the text after the dot, and the gzip
  // flag from the whole name further down.
  const bool standardInput = !name || std::string(name) == "-" || QZIsBareExtension(name);
  BeginInput(standardInput ? "standard input" : QuotedName(name), true);
  SourceKind kind = SourceKind::Stream;
  if (standardInput) {
    // The gzip stream goes before ownFile_, which it may still refer to.
    gzipStream_.reset();
    ownFile_.reset();
    file_ = &QZPlatform::qzin;
    base_ = current_ = file_;
    SetFormat(name && std::string(name) != "-" ? QZGetFormatFromExtension(name + 1)
                                               : QZFormat::SMI);
  } else {
    if (file_ == &QZPlatform::qzin) {
      ownFile_ = std::make_unique<QZPlatform::qzifstream>();
      file_ = ownFile_.get();
    }
    gzipStream_.reset();
    base_ = current_ = file_;
    const bool opened = file_->Open(name);
    // The format is set before the result of Open is looked at, so a failed open of a name with a
    // known extension still changes it. The gzip flag changes only once the file is accepted.
    const uint32_t format = QZGetFormatFromExtension(QZGetFileExtension(name));
    SetFormat(format);
    kind = opened ? ExamineOpenedFile() : SourceKind::Refused;
    if (kind == SourceKind::Refused) {
      file_->Close();
      QZErrorHandler::Warning("Unable to open \"%s\" for reading molecules.", name);
      return false;
    }
  }
  const bool gzip = QZIsGzipName(name);
  // Passing file_ gets past SetGzip's early return, so two gzip files opened in a row each get a
  // new decoder.
  if (!SetGzip(gzip, file_, false)) {
    if (gzip) {
      QZErrorHandler::Warning("Unable to open %s as gzipped stream.", name);
    } else {
      QZErrorHandler::Warning("Unable to disable gzip output.");
    }
    return false;
  }
  // Loading the first block consumes nothing; a pipe or terminal is not asked, as that would wait
  // for its writer.
  if (kind == SourceKind::File && !current_->Refill()) {
    QZErrorHandler::Warning("Unable to open \"%s\" for reading molecules.", name);
    return false;
  }
  return true;
}

bool qzmolistream::SetFormat(uint32_t format) {
  if (!QZIsReadableFormat(format)) {
    const char* newName = QZGetFormatName(format);
    QZErrorHandler::Warning(
        "Unable to set unknown read format (%s) in input stream, using existing format (%s)",
        newName, QZGetFormatName(format_));
    return false;
  }
  if (format != format_) binaryHandler_.reset();
  format_ = format;
  return true;
}

bool qzmolistream::SetFlavor(uint32_t format, uint32_t flavor) {
  if (!QZIsReadableFormat(format)) {
    QZErrorHandler::Warning("Unknown file format (%d) in set iflavor.", static_cast<int>(format));
    return false;
  }
  if (!QZIsValidIFlavor(format, flavor)) {
    QZErrorHandler::Warning("Unknown flavor (%d) for format (%d) in set iflavor.",
                            static_cast<int>(flavor), static_cast<int>(format));
    return false;
  }
  flavors_[format] = flavor;
  return true;
}

// The gzip flag stays as it was: after "a.sdf.gz" is read and closed, openstring still decodes its
// bytes as gzip until SetGzip(false).
bool qzmolistream::close() {
  qzmolstreambase::close();
  ClearQueue();
  ownedSource_.reset();
  if (string_) string_->Reset();
  UseOwnClosedFile();
  BeginInput("", false);
  return true;
}

bool qzmolistream::SetGzip(bool gzip, QZPlatform::qzistream* source, bool owns) {
  // Keeps the current gzip stream together with what it has already decoded; a rebuilt one would
  // lose that.
  if (gzip == gzip_ && !source) return true;
  gzip_ = gzip;
  if (!source) {
    ReadFrom(base_);
    return true;
  }
  // The source is wrapped before an owned stream it replaces goes.
  std::unique_ptr<QZPlatform::qzistream> replaced;
  // A source the stream already owns stays owned, whatever owns says. Without this test, replaced
  // and ownedSource_ would both hold it, and it would be deleted on return while still being read.
  if (source != ownedSource_.get()) {
    replaced = std::move(ownedSource_);
    if (owns) ownedSource_.reset(source);
  }
  ReadFrom(source);
  return true;
}

bool qzmolistream::openstring(const std::string& text) {
  return openstring(text.data(), text.size());
}

bool qzmolistream::openstring(const void* data, size_t length) {
  ClearCSVColumns();
  ClearQueue();
  if (!string_) string_ = std::make_unique<QZPlatform::qzisstream>();
  // Empty data ends here, with the queue and columns already emptied but base_ and current_
  // unchanged.
  if (!string_->OpenBuffer(data, length, true)) {
    if (length != 0) QZErrorHandler::Warning("Unable to open qzmolistream string from buffer");
    return false;
  }
  ownedSource_.reset();
  gzipStream_.reset();
  BeginInput("in-memory data", false);
  base_ = string_.get();
  if (gzip_) {
    gzipStream_ = std::make_unique<QZPlatform::qzigzstream>();
    if (!gzipStream_->Attach(base_, false)) {
      QZErrorHandler::Warning("Unable to open qzmolistream string as gzipped stream.");
      // Reads then go to the gzip stream that failed to attach, not to the compressed bytes as if
      // they were text.
      current_ = gzipStream_.get();
      return false;
    }
    current_ = gzipStream_.get();
  } else {
    current_ = base_;
  }
  return true;
}

bool qzmolistream::Seek(int64_t position) {
  // Queued records were read ahead from the old position and would otherwise be delivered before
  // those at the new one.
  ClearQueue();
  return current_->MoveWithinBuffer(position) || current_->Seek(position);
}

bool qzmolistream::Rewind() {
  ClearCSVColumns();
  return Seek(0);
}

int64_t qzmolistream::CurrentPosition() const {
  // With a record queued from position 100 and the byte stream already at 250, this gives 100, so
  // a later Seek there reads that record again.
  return queue_.empty() ? current_->Tell() : queue_.front().second;
}

bool qzmolistream::IsReadable() {
  // The queue is asked before Refill, so a queued record is reported without waiting for a pipe's
  // writer.
  return format_ != QZFormat::UNDEFINED && (!queue_.empty() || current_->Refill());
}

int qzmolistream::ReadChar() { return current_->GetChar(); }

int qzmolistream::PeekChar() {
  if (!current_->Refill()) return -1;
  // Without the cast, a byte of 0xFF would be -1 where char is signed, the same as the end of
  // input.
  return static_cast<unsigned char>(*current_->BufferCurrent());
}

bool qzmolistream::HasTextAhead() {
  if (!current_->Refill()) return false;
  // Only the loaded buffer is scanned, so false does not prove that the rest of the input is
  // blank.
  for (const char* at = current_->BufferCurrent(); at != current_->BufferEnd(); ++at) {
    if (!QZSystem::QZIsWhiteSpace(*at)) {
      sawText_ = true;
      return true;
    }
  }
  return false;
}

void qzmolistream::ReportEndOfInput() {
  if (endReported_) return;
  endReported_ = true;
  if (current_->HasError()) {
    QZErrorHandler::Warning(
        "Reading molecules from %s stopped early: the data is damaged or cut short, or could not "
        "be read.",
        name_.c_str());
    CountError();
  }
  // Input of nothing but white space leaves sawText_ false and gets no warning here.
  if (named_ && moleculeCount_ == 0 && sawText_) {
    QZErrorHandler::Warning("No molecule could be read from %s in %s format.", name_.c_str(),
                            QZGetFormatName(format_));
  }
}

void qzmolistream::QueueRecord(std::unique_ptr<QZMolBase> record, int64_t position) {
  queue_.emplace_back(std::move(record), position);
}

void qzmolistream::PutBackRecord(std::unique_ptr<QZMolBase> record, int64_t position) {
  // If a read returned A and queued its conformers B and C, putting A back gives A, B, C.
  queue_.emplace_front(std::move(record), position);
}

std::unique_ptr<QZMolBase> qzmolistream::TakeQueuedRecord() {
  if (queue_.empty()) return nullptr;
  // Moved out before pop_front, which would otherwise delete the record with its entry.
  std::unique_ptr<QZMolBase> record = std::move(queue_.front().first);
  queue_.pop_front();
  return record;
}

// The queue keeps ownership: ClearQueue, and with it Seek, open and close, deletes the record
// behind this pointer.
QZMolBase* qzmolistream::PeekQueuedRecord() const {
  return queue_.empty() ? nullptr : queue_.front().first.get();
}

void qzmolistream::ClearQueue() { queue_.clear(); }

void qzmolistream::SetConfTest(QZConfTestBase* test) {
  // Ignoring null keeps confTest_ set, which GetConfTest relies on when it dereferences it.
  if (test) confTest_.reset(test);
}

}  // namespace QZChem
