#include "maestro/qzmaestroreader.h"

#include <exception>  // for std::exception
#include <cstddef>    // for size_t
#include <cstdint>    // for uint64_t
#include <memory>     // for std::make_unique, std::unique_ptr
#include <thread>     // for std::thread
#include <utility>    // for std::move

#include "chem/model/qzgraphmol.h"            // for QZChem::QZGraphMol
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "maestro/qzmaestrochunkentries.h"   // for QZMaestro::ReadMaestroChunk, MaestroChunkEntries
#include "maestro/qzmaestroentryreader.h"     // for QZMaestro::MaestroReader
#include "maestro/qzmaestroentrysplitter.h"   // for QZMaestro::MaestroEntrySplitter, kMaestroPieceBytes
#include "maestro/qzmaestroerrors.h"          // for QZMaestro::QZMaestroError, MaestroConvertError
#include "maestro/qzmaestroinput.h"           // for QZMaestro::OpenMaestroInput
#include "maestro/qzmaestroreadpipeline.h"    // for QZMaestro::QZMaestroReadPipeline
#include "maestro/qzmaestrorecords.h"         // for QZMaestro::MaestroMol
#include "maestro/qzmaestrothreadcount.h"     // for QZMaestroDefaultThreadCount, QZMaestroUsableThreadCount
#include "maestro/qzmolconverter.h"           // for QZMaestro::MolConverter

namespace QZMaestro {

QZMaestroReaderConfig::QZMaestroReaderConfig() : QZMaestroReaderConfig(TAG_ALL, PERCEPTION_DEFAULT) {}

QZMaestroReaderConfig::QZMaestroReaderConfig(QZMaestroTag tags, QZMaestroPerception perception)
    : QZMaestroReaderConfig(tags, perception,
                            QZMaestroDefaultThreadCount(std::thread::hardware_concurrency())) {}

QZMaestroReaderConfig::QZMaestroReaderConfig(QZMaestroTag tags, QZMaestroPerception perception,
                                             unsigned threads)
    : tags_(tags), perception_(perception), threads_(threads) {}

namespace {

// A lean molecule refuses a copy beyond its limits, which must not pass for a read molecule.
void CopyConverted(QZChem::QZMolBase& mol, const QZChem::QZMolBase& converted) {
  if (!mol.CopyFrom(converted)) {
    throw MaestroConvertError("Failed to copy the converted entry into the molecule");
  }
}

}  // namespace

// Entries are read piece by piece (see MaestroEntrySplitter), on this thread or on the pipeline.
// A piece that does not read as a piece sends the reader to the whole text, read entry by entry
// from the start by `whole_`, which passes over the entries handed out already and raises every
// error where and as an entry-by-entry reader does. The members are destroyed in reverse order:
// the pipeline's threads are joined before the splitter goes.
class QZMaestroReaderImpl {
 public:
  QZMaestroReaderImpl(const std::string& file_name, const QZMaestroReaderConfig& config)
      : whole_(file_name),
        splitter_(OpenMaestroInput(file_name)),
        converter_(config.GetTags(), config.GetPerception()),
        threads_(QZMaestroUsableThreadCount(config.GetNumThreads(),
                                            std::thread::hardware_concurrency())) {
    if (threads_ >= 2) {
      pipeline_ = std::make_unique<QZMaestroReadPipeline>(splitter_, converter_.GetTagFormat(),
                                                          converter_.GetPerception(), threads_);
    }
  }

  bool Read(QZChem::QZMolBase& mol) {
    if (!readingWhole_) {
      if (pipeline_ ? ReadFromPipeline(mol) : ReadFromPieces(mol)) return true;
      if (!readingWhole_) return false;
      pipeline_.reset();
    }
    return ReadFromWhole(mol);
  }

  qzio::ReadResult TryRead(QZChem::QZMolBase& mol) {
    qzio::ReadResult result;
    if (failed_) return result;
    try {
      // The pipeline leaves mol untouched on failure by itself; the synchronous path converts into
      // a molecule of its own first.
      if (pipeline_) {
        if (Read(mol)) result.status = 0;
        return result;
      }
      QZChem::QZGraphMol molecule;
      if (!Read(molecule)) return result;
      CopyConverted(mol, molecule);
      result.status = 0;
    } catch (const std::exception& error) {
      // Also every QZMaestroError, which is a std::exception.
      failed_ = true;
      result.status = 2;
      result.message = error.what();
    }
    return result;
  }

  QZMaestroReaderConfig GetConfig() const {
    return QZMaestroReaderConfig(converter_.GetTagFormat(), converter_.GetPerception(), threads_);
  }
  const MolConverter& Converter() const { return converter_; }

 private:
  // Each reads the next entry into mol, counting it in handedOut_ also when its conversion
  // throws; false at the end of the input or, with readingWhole_ set, where the whole text takes
  // over.
  bool ReadFromPipeline(QZChem::QZMolBase& mol) {
    QZMaestroReadPipeline::Outcome outcome;
    try {
      outcome = pipeline_->Next(mol);
    } catch (...) {
      ++handedOut_;
      throw;
    }
    readingWhole_ = outcome == QZMaestroReadPipeline::Outcome::kReadWhole;
    if (outcome != QZMaestroReadPipeline::Outcome::kMolecule) return false;
    ++handedOut_;
    return true;
  }

  bool ReadFromPieces(QZChem::QZMolBase& mol) {
    while (nextRecord_ == pieceEntries_.count) {
      try {
        if (!splitter_.Next(kMaestroPieceBytes, piece_)) return false;
      } catch (...) {
        readingWhole_ = true;
        return false;
      }
      ReadMaestroChunk(piece_, pieceEntries_);
      nextRecord_ = 0;
      if (pieceEntries_.failed) {
        pieceEntries_.count = 0;
        readingWhole_ = true;
        return false;
      }
    }
    ++handedOut_;
    converter_.ConvertToQZ(mol, pieceEntries_.records[nextRecord_++]);
    return true;
  }

  bool ReadFromWhole(QZChem::QZMolBase& mol) {
    for (; passedOver_ < handedOut_; ++passedOver_) {
      if (!whole_.Read(wholeRecord_)) return false;
    }
    if (!whole_.Read(wholeRecord_)) return false;
    ++passedOver_;
    ++handedOut_;
    if (threads_ < 2) {
      converter_.ConvertToQZ(mol, wholeRecord_);
      return true;
    }
    // As on the pipeline, mol stays untouched when the conversion fails.
    QZChem::QZGraphMol molecule;
    converter_.ConvertToQZ(molecule, wholeRecord_);
    CopyConverted(mol, molecule);
    return true;
  }

  MaestroReader whole_;  // opened first: its errors are the reader's opening errors
  MaestroEntrySplitter splitter_;
  MolConverter converter_;
  MaestroTextChunk piece_;  // the synchronous path's piece and its entries
  MaestroChunkEntries pieceEntries_;
  size_t nextRecord_ = 0;  // in pieceEntries_
  MaestroMol wholeRecord_;
  uint64_t handedOut_ = 0;  // entries read so far, converted or not
  uint64_t passedOver_ = 0;  // entries of whole_ read so far
  bool readingWhole_ = false;
  bool failed_ = false;  // TryRead only
  unsigned threads_;
  std::unique_ptr<QZMaestroReadPipeline> pipeline_;  // two or more threads, until the whole text
                                                      // takes over
};

QZMaestroReader::QZMaestroReader(const std::string& file_name)
    : QZMaestroReader(file_name, QZMaestroReaderConfig()) {}

QZMaestroReader::QZMaestroReader(const std::string& file_name, QZMaestroReaderConfig config)
    : impl_(std::make_unique<QZMaestroReaderImpl>(file_name, config)) {}

QZMaestroReader::QZMaestroReader(QZMaestroReader&& other) noexcept = default;
QZMaestroReader& QZMaestroReader::operator=(QZMaestroReader&& other) noexcept = default;
QZMaestroReader::~QZMaestroReader() = default;

namespace {

constexpr char kMovedFromMessage[] = "QZMaestroReader used after it was moved from";

QZMaestroReaderImpl& ImplOf(const std::unique_ptr<QZMaestroReaderImpl>& impl) {
  if (!impl) throw QZMaestroError(kMovedFromMessage);
  return *impl;
}

}  // namespace

bool QZMaestroReader::Read(QZChem::QZMolBase& mol) { return ImplOf(impl_).Read(mol); }

qzio::ReadResult QZMaestroReader::TryRead(QZChem::QZMolBase& mol) {
  if (!impl_) return qzio::ReadResult{2, kMovedFromMessage, false};
  return impl_->TryRead(mol);
}

QZMaestroTag QZMaestroReader::GetTagFormat() const { return ImplOf(impl_).Converter().GetTagFormat(); }

QZMaestroPerception QZMaestroReader::GetPerception() const {
  return ImplOf(impl_).Converter().GetPerception();
}

QZMaestroReaderConfig QZMaestroReader::GetConfig() const { return ImplOf(impl_).GetConfig(); }

bool QZReadMaestro(const std::string& file_name, QZChem::QZMolBase& mol,
                   QZMaestroReaderConfig config) {
  // Only the first entry is read, so the work is done on this thread.
  config.SetNumThreads(1);
  return QZMaestroReader(file_name, config).Read(mol);
}

bool QZReadMaestro(const std::string& file_name, QZChem::QZMolBase& mol) {
  return QZReadMaestro(file_name, mol, QZMaestroReaderConfig());
}

}  // namespace QZMaestro
