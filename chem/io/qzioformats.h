// The interfaces of the process-wide molecule-format registry: a format handler describes itself and
// opens molecule sources for reading and sinks for writing, configured through a std::any.
#ifndef QZ_CHEM_IO_QZIOFORMATS_H
#define QZ_CHEM_IO_QZIOFORMATS_H

#include <any>        // for std::any
#include <istream>    // for std::istream
#include <memory>     // for std::shared_ptr, std::unique_ptr
#include <stdexcept>  // for std::runtime_error
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/io/qzioreadresult.h"  // for qzio::ReadResult

namespace QZChem {
class QZGraphMol;
class QZMolBase;
}  // namespace QZChem

namespace qzio {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

class FormatError : public Error {
 public:
  explicit FormatError(const std::string& message) : Error(message) {}
};

struct FormatInfo {
  std::string name;
  std::vector<std::string> extensions;  // each with its leading dot
  std::string description;
  bool canRead = false;
  bool canWrite = false;
};

// A note about one molecule read or written; formats derive their own.
class Diagnostic {
 public:
  virtual ~Diagnostic() = default;
};
using Diagnostics = std::vector<std::unique_ptr<Diagnostic>>;

class MolSource {
 public:
  virtual ~MolSource() = default;
  // Empties diagnostics, then reads as Read does and adds what the format has to say.
  virtual bool ReadWithDiagnostics(QZChem::QZMolBase& mol, Diagnostics& diagnostics) = 0;
  // As Read; on success stores 0 in *status when status is given. options is the format's own.
  virtual bool ReadWithStatus(QZChem::QZMolBase& mol, const std::any& options,
                              int* status = nullptr) = 0;
  // The next molecule into mol; false at the end. Read errors are thrown.
  virtual bool Read(QZChem::QZMolBase& mol) = 0;
  virtual bool ReadInto(QZChem::QZGraphMol& mol) = 0;
  virtual bool IsSeekable() const = 0;
  // As Read, with read errors reported in the result instead of thrown.
  virtual ReadResult TryRead(QZChem::QZMolBase& mol) = 0;
};

class MolSink {
 public:
  virtual ~MolSink() = default;
  // Writes only when diagnostics is empty.
  virtual bool WriteWithDiagnostics(const QZChem::QZMolBase& mol,
                                    const Diagnostics& diagnostics) = 0;
  virtual bool Write(const QZChem::QZMolBase& mol) = 0;
  virtual void Close() = 0;
};

class FormatHandler {
 public:
  virtual ~FormatHandler() = default;
  virtual FormatInfo GetInfo() const = 0;
  // FormatError "qzio: stream-based reading not supported for this format" unless a format can.
  virtual std::unique_ptr<MolSource> OpenStreamSource(std::shared_ptr<std::istream> stream,
                                                      const std::any& config);
  virtual std::unique_ptr<MolSource> OpenSource(const std::string& file_name,
                                                const std::any& config) = 0;
  virtual std::unique_ptr<MolSink> OpenSink(const std::string& file_name,
                                            const std::any& config) = 0;
};

}  // namespace qzio

#endif
