// QZMaestroWriter: toolkit molecules written to a Maestro file, one entry per conformer, with its
// configuration; QZWriteMaestro writes one molecule in a single call.
#ifndef QZ_MAESTRO_QZMAESTROWRITER_H
#define QZ_MAESTRO_QZMAESTROWRITER_H

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "maestro/qzmaestroenums.h"  // for QZMaestro::QZMaestroTag, QZMaestroWriteMode
#include "maestro/qzmolconverter.h"  // for QZMaestro::MolConverter

namespace QZChem {
class QZMolBase;
}

namespace QZMaestro {

class MaestroWriter;

// A plain value; setters store what they are given. The default owner goes into the keys of SD
// data whose names carry no owner of their own.
class QZMaestroWriterConfig {
 public:
  QZMaestroWriterConfig() = default;
  QZMaestroWriterConfig(QZMaestroTag tags, QZMaestroWriteMode mode) : tags_(tags), mode_(mode) {}
  QZMaestroWriterConfig(QZMaestroTag tags, QZMaestroWriteMode mode, const std::string& owner)
      : tags_(tags), mode_(mode), owner_(owner) {}

  QZMaestroTag GetTags() const { return tags_; }
  void SetTags(QZMaestroTag tags) { tags_ = tags; }
  QZMaestroWriteMode GetMode() const { return mode_; }
  void SetMode(QZMaestroWriteMode mode) { mode_ = mode; }
  const std::string& GetDefaultOwner() const { return owner_; }
  void SetDefaultOwner(const std::string& owner) { owner_ = owner; }

 private:
  QZMaestroTag tags_ = TAG_ALL;
  QZMaestroWriteMode mode_ = WRITE_CREATE;
  std::string owner_ = "user";
};

// Moved, never copied; a writer emptied by a move counts as closed. Opening fails as MaestroWriter
// does, except that a gzip file that cannot be created gives the gzip stream's std::runtime_error.
class QZMaestroWriter {
 public:
  explicit QZMaestroWriter(const std::string& file_name, QZMaestroWriteMode mode = WRITE_CREATE);
  // The configuration is read here only.
  QZMaestroWriter(const std::string& file_name, const QZMaestroWriterConfig& config);
  QZMaestroWriter(QZMaestroWriter&& other) noexcept;
  QZMaestroWriter& operator=(QZMaestroWriter&& other) noexcept;
  QZMaestroWriter(const QZMaestroWriter&) = delete;
  QZMaestroWriter& operator=(const QZMaestroWriter&) = delete;
  ~QZMaestroWriter();

  // One entry per conformer of a multi-conformer molecule with more than one, else one; stops at
  // the first entry the output refuses and answers false. The entries before an exception stay in
  // the file.
  bool Write(const QZChem::QZMolBase& mol);
  // As MaestroWriter::Close.
  void Close();

 private:
  MolConverter converter_;
  std::unique_ptr<MaestroWriter> writer_;
};

// Creates (or, with a configuration in WRITE_APPEND mode, extends) the file with the molecule's
// entries and closes it; the result of Write. Errors propagate, the file closed behind them.
bool QZWriteMaestro(const std::string& file_name, const QZChem::QZMolBase& mol);
bool QZWriteMaestro(const std::string& file_name, const QZChem::QZMolBase& mol,
                    const QZMaestroWriterConfig& config);

}  // namespace QZMaestro

#endif
