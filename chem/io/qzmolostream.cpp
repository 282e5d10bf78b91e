#include <cstdio>   // for std::fflush, stdout
#include <cstring>  // for std::strcmp, std::strcspn, std::strerror
#include <string>   // for std::string

#include "chem/io/qzmolstream.h"
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzfstream.h"           // for QZPlatform::qzofstream
#include "foundation/qzgzstream.h"          // for QZPlatform::qzogzstream
#include "foundation/qzioerror.h"           // for QZPlatform::QZIOError
#include "foundation/qzreplacingfstream.h"  // for QZPlatform::qzreplacingofstream
#include "foundation/qzsstream.h"           // for QZPlatform::qzosstream
#include "foundation/qzstdstreams.h"        // for QZPlatform::qzout, qzerr

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {

bool IsStandardStream(const QZPlatform::qzostream* stream) {
  return stream == &QZPlatform::qzout || stream == &QZPlatform::qzerr;
}

// The extension that chooses the output format of name, or null when name has none (the stream's
// format then stays): a bare extension for standard output, else the file's.
const char* OutputExtension(const char* name, bool standardOutput) {
  if (!standardOutput) return QZGetFileExtension(name);
  return name && std::strcmp(name, "-") != 0 ? name + 1 : nullptr;
}

// Whether the extension of name chooses a format the stream writes; the warning of open when not.
bool IsWritableExtension(const char* name, const char* extension) {
  const uint32_t format = QZGetFormatFromExtension(extension);
  if (QZIsWritableFormat(format)) return true;
  // The extension as the format table matches it: up to its first '.', so "cml" of "a.cml.gz".
  const std::string shown(extension, std::strcspn(extension, "."));
  if (format == QZFormat::UNDEFINED) {
    QZErrorHandler::Warning(
        "Unable to open \"%s\" for writing molecules: no molecule format has the extension "
        "\".%s\".",
        name, shown.c_str());
  } else {
    QZErrorHandler::Warning(
        "Unable to open \"%s\" for writing molecules: the %s format (\".%s\") can be read but "
        "not written.",
        name, QZGetFormatName(format), shown.c_str());
  }
  return false;
}

}  // namespace

qzmolostream::qzmolostream() : qzmolostream(&QZPlatform::qzout, false) {}

qzmolostream::qzmolostream(QZPlatform::qzostream* str, bool owned)
    : ownFile_(std::make_unique<QZPlatform::qzreplacingofstream>()),
      file_(ownFile_.get()),
      string_(std::make_unique<QZPlatform::qzosstream>()) {
  for (uint32_t format = 0; format < QZFormat::MAXFORMAT; ++format) {
    if (QZIsWritableFormat(format)) SetFlavor(format, QZGetDefaultOFlavor(format));
  }
  format_ = QZFormat::SMI;
  BeginOutput(str == &QZPlatform::qzout   ? "standard output"
              : str == &QZPlatform::qzerr ? "standard error"
                                          : "the output stream");
  if (!str) {
    QZErrorHandler::Warning(
        "qzmolostream(qzostream *str, bool owned): NULL pointer encountered, stream will be "
        "invalid");
    base_ = current_ = file_;
    return;
  }
  if (owned && !IsStandardStream(str)) ownedSink_.reset(str);
  base_ = current_ = str;
}

qzmolostream::~qzmolostream() {
  try {
    close();
  } catch (const QZPlatform::QZIOError& error) {
    QZPlatform::qzerr << "Caught QZIOError during qzmolostream destruction: " << error.what()
                      << QZPlatform::qzendl;
  }
}

void qzmolostream::FinishWriterState() {
  // Taken first: a Finish that writes must not see itself again.
  const std::unique_ptr<WriterState> state = std::move(writerState_);
  if (state && current_) state->Finish(*this);
}

void qzmolostream::SetWriterState(std::unique_ptr<WriterState> state) {
  FinishWriterState();
  writerState_ = std::move(state);
}

void qzmolostream::BeginOutput(std::string name) {
  name_ = std::move(name);
  writerState_.reset();
  lostOutput_ = false;
  failureReported_ = false;
}

void qzmolostream::EndGzip() {
  if (!gzipStream_) return;
  gzipStream_->Close();
  if (gzipStream_->HasError()) lostOutput_ = true;
  if (current_ == gzipStream_.get()) current_ = base_;
  gzipStream_.reset();
}

void qzmolostream::DropOwnedSink() {
  if (!ownedSink_) return;
  if (base_ == ownedSink_.get()) base_ = nullptr;
  if (current_ == ownedSink_.get()) current_ = nullptr;
  ownedSink_->Close();
  if (ownedSink_->HasError()) lostOutput_ = true;
  ownedSink_.reset();
}

bool qzmolostream::LostOutput() const {
  return lostOutput_ || (current_ && current_->HasError()) || (base_ && base_->HasError());
}

void qzmolostream::ReportWriteFailure() {
  if (failureReported_) return;
  failureReported_ = true;
  const int error = base_ == file_ ? file_->WriteErrorNumber() : 0;
  QZErrorHandler::Warning("Unable to write molecules to %s: %s.", name_.c_str(),
                          error != 0 ? std::strerror(error) : "the stream cannot take output");
}

bool qzmolostream::Sync() {
  if (!current_) {
    ReportWriteFailure();
    return false;
  }
  if (base_ == string_.get()) return !current_->Failed();
  if (current_->Sync() && !LostOutput()) return true;
  ReportWriteFailure();
  return false;
}

bool qzmolostream::open(const char* name) {
  // The output before, finished the way close finishes it, reports its own losses.
  close();
  const bool standardOutput = !name || std::string(name) == "-" || QZIsBareExtension(name);
  BeginOutput(standardOutput ? "standard output" : std::string("\"") + name + "\"");
  if (!ownFile_) ownFile_ = std::make_unique<QZPlatform::qzreplacingofstream>();
  const char* extension = OutputExtension(name, standardOutput);
  if (extension && !IsWritableExtension(name, extension)) {
    // Nothing is written, and the old file, if any, stays as it was.
    file_ = ownFile_.get();
    base_ = current_ = file_;
    gzip_ = false;
    return false;
  }
  if (standardOutput) {
    ownFile_.reset();
    file_ = &QZPlatform::qzout;
  } else {
    file_ = ownFile_.get();
    file_->Open(name);
  }
  SetFormat(QZGetFormatFromExtension(extension));
  base_ = current_ = file_;
  const bool gzip = QZIsGzipName(name);
  // A change of the flag alone would keep the sink; the file is always the new sink.
  gzip_ = !gzip;
  if (!SetGzip(gzip, file_, false)) {
    if (gzip) {
      QZErrorHandler::Warning("Unable to open %s as gzipped stream.", name);
    } else {
      QZErrorHandler::Warning("Unable to disable gzip output.");
    }
    return false;
  }
  if (!IsValid()) {
    QZErrorHandler::Warning("Unable to open \"%s\" for writing molecules.", name ? name : "-");
    return false;
  }
  return true;
}

bool qzmolostream::SetFormat(uint32_t format) {
  if (!QZIsWritableFormat(format)) {
    const char* newName = QZGetFormatName(format);
    QZErrorHandler::Warning(
        "Unable to set unknown write format (%s) in output stream, using existing format (%s)",
        newName, QZGetFormatName(format_));
    return false;
  }
  if (format != format_) {
    binaryHandler_.reset();
    FinishWriterState();
  }
  format_ = format;
  return true;
}

bool qzmolostream::SetFlavor(uint32_t format, uint32_t flavor) {
  if (!QZIsWritableFormat(format)) {
    QZErrorHandler::Warning("Unknown file format (%s) in set oflavor.", QZGetFormatName(format));
    return false;
  }
  if (!QZIsValidOFlavor(format, flavor)) {
    QZErrorHandler::Warning("Unknown flavor (%x) for format(%s) in set oflavor .", flavor,
                            QZGetFormatName(format));
    return false;
  }
  flavors_[format] = flavor;
  return true;
}

bool qzmolostream::close() {
  FinishWriterState();
  qzmolstreambase::close();
  EndGzip();
  if (IsStandardStream(file_)) {
    if (!file_->Flush()) lostOutput_ = true;
  } else if (LostOutput()) {
    // Output that is incomplete never replaces the file it was meant to replace.
    ownFile_->Abandon();
  } else {
    file_->Close();
  }
  std::fflush(stdout);
  string_->Close();
  DropOwnedSink();
  current_ = base_;
  // The file keeps its error across Close, so a failure of its last flush shows here too.
  if (!LostOutput()) return true;
  ReportWriteFailure();
  return false;
}

bool qzmolostream::SetGzip(bool gzip, QZPlatform::qzostream* sink, bool owns) {
  if (gzip == gzip_ && !sink) return true;
  gzip_ = gzip;
  if (sink) {
    EndGzip();
    if (sink != ownedSink_.get()) DropOwnedSink();
    if (owns && !IsStandardStream(sink) && sink != ownedSink_.get()) ownedSink_.reset(sink);
    base_ = sink;
  } else {
    EndGzip();
  }
  if (!gzip) {
    current_ = base_;
    return true;
  }
  if (!base_ || base_->Failed()) {
    QZErrorHandler::Warning("Failed to allocate gzstream");
    current_ = base_;
    return false;
  }
  gzipStream_ = std::make_unique<QZPlatform::qzogzstream>(base_, false);
  current_ = gzipStream_.get();
  return true;
}

bool qzmolostream::openstring(bool gzip) {
  FinishWriterState();
  ClearCSVColumns();
  EndGzip();
  DropOwnedSink();
  // The output before reports its own losses.
  if (LostOutput()) ReportWriteFailure();
  string_->Clear();
  BeginOutput("in-memory data");
  base_ = string_.get();
  // Every openstring chooses afresh: gzip from an earlier one never carries over.
  gzip_ = !gzip;
  if (!SetGzip(gzip, string_.get(), false)) {
    QZErrorHandler::Warning("Unable to openstring with gzip");
    return false;
  }
  return true;
}

std::string qzmolostream::GetString() {
  if (current_ != string_.get() && !gzip_) {
    QZErrorHandler::Warning("Called qzmolostream::GetString without qzmolostream::openstring.");
  }
  FinishWriterState();
  if (gzip_ && gzipStream_ && base_ == string_.get()) {
    // The member is completed into the string; a new one takes further output.
    gzipStream_->Detach();
    gzipStream_->Attach(string_.get(), false);
  }
  return string_->Str();
}

qzmolostream& qzmolostream::operator<<(QZPlatform::qzostreamManipulator manipulator) {
  if (!current_) return *this;
  if (manipulator == QZPlatform::qzends || manipulator == QZPlatform::qzflush) {
    manipulator(*current_);
  } else {
    QZPlatform::qzendl(*current_);
  }
  return *this;
}

bool qzmolostream::IsValid() const { return current_ && !current_->Failed(); }

}  // namespace QZChem
