#include "maestro/qzmaestroreader.h"

#include <cstdint>       // for uint64_t
#include <exception>     // for std::exception
#include <filesystem>    // for std::filesystem::is_regular_file
#include <memory>        // for std::make_unique, std::shared_ptr, std::unique_ptr
#include <system_error>  // for std::error_code
#include <thread>        // for std::thread
#include <utility>       // for std::move

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::Block

#include "chem/model/qzgraphmol.h"            // for QZChem::QZGraphMol
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "maestro/qzmaestroentryblock.h"      // for QZMaestro::ReadMaestroEntryBlock, MaestroEntryTables
#include "maestro/qzmaestroentryreader.h"     // for QZMaestro::MaestroReader
#include "maestro/qzmaestroentrysplitter.h"   // for QZMaestro::MaestroEntrySplitter
#include "maestro/qzmaestroerrors.h"          // for QZMaestro::QZMaestroError, MaestroConvertError
#include "maestro/qzmaestroinput.h"           // for QZMaestro::OpenMaestroInput
#include "maestro/qzmaestropiecereader.h"     // for QZMaestro::MaestroPieceReader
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

// Pieces that do not read as pieces send the reader to the whole text, which opens the file a
// second time from its start: only a regular file gives the same text again. A pipe or a device
// is read as one text, on one thread.
bool ReadsInPieces(const std::string& file_name) {
  std::error_code error;
  return std::filesystem::is_regular_file(file_name, error);
}

}  // namespace

// A regular file is read in pieces (MaestroEntrySplitter) from a second opening of it: on the
// caller's thread, or on the pipeline for two or more threads. Where the pieces stop, `entries_`,
// the entry-by-entry reader of the whole text opened first, passes over the entries handed out
// already and reads on from there, raising every error where and as it does for a file that is
// not read in pieces. The members are destroyed in reverse order: the pipeline's threads are
// joined before the splitter goes.
class QZMaestroReaderImpl {
 public:
  QZMaestroReaderImpl(const std::string& file_name, const QZMaestroReaderConfig& config)
      : entries_(file_name),
        converter_(config.GetTags(), config.GetPerception()),
        threads_(QZMaestroUsableThreadCount(config.GetNumThreads(),
                                            std::thread::hardware_concurrency())) {
    if (!ReadsInPieces(file_name)) {
      threads_ = 1;
      return;
    }
    pieces_ = std::make_unique<MaestroEntrySplitter>(OpenMaestroInput(file_name));
    if (threads_ >= 2) {
      pipeline_ = std::make_unique<QZMaestroReadPipeline>(*pieces_, converter_.GetTagFormat(),
                                                          converter_.GetPerception(), threads_);
    }
  }

  bool Read(QZChem::QZMolBase& mol) {
    if (pipeline_) {
      QZMaestroReadPipeline::Outcome outcome = QZMaestroReadPipeline::Outcome::kEnd;
      try {
        outcome = pipeline_->Next(mol);
      } catch (...) {
        ++handedOut_;  // the entry's conversion error takes the entry's place
        throw;
      }
      if (outcome == QZMaestroReadPipeline::Outcome::kMolecule) ++handedOut_;
      if (outcome != QZMaestroReadPipeline::Outcome::kReadWhole) {
        return outcome == QZMaestroReadPipeline::Outcome::kMolecule;
      }
      StopPieces();
    }
    return pieces_ ? ReadFromPieces(mol) : ReadFromWhole(mol);
  }

  qzio::ReadResult TryRead(QZChem::QZMolBase& mol) {
    qzio::ReadResult result;
    if (failed_) return result;
    try {
      // On two threads or more mol is left untouched on failure already; the synchronous path
      // converts into a molecule of its own first.
      if (threads_ >= 2) {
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
  // The next entry of the pieces, parsed and converted on this thread; where the pieces stop, the
  // whole text's.
  bool ReadFromPieces(QZChem::QZMolBase& mol) {
    for (;;) {
      bool whole = false;
      try {
        if (const std::shared_ptr<schrodinger::mae::Block> block =
                blocks_ ? blocks_->Next() : nullptr) {
          ReadMaestroEntryBlock(*block, scratch_, tables_);
          break;
        }
        blocks_.reset();
        const MaestroEntrySplitter::Outcome outcome = pieces_->Next(kMaestroPieceBytes, piece_);
        if (outcome == MaestroEntrySplitter::Outcome::kEnd) return false;
        whole = outcome == MaestroEntrySplitter::Outcome::kUncuttable;
        if (!whole) blocks_ = std::make_unique<MaestroPieceReader>(piece_);
      } catch (...) {
        // The whole text's reader raises the error at its place, with the lines of the whole text.
        whole = true;
      }
      if (whole) {
        StopPieces();
        return ReadFromWhole(mol);
      }
    }
    ++handedOut_;  // also when the conversion fails, which is the entry's error
    const MaestroEntryTablesRelease release(tables_);
    converter_.ConvertToQZ(mol, scratch_, tables_);
    return true;
  }

  bool ReadFromWhole(QZChem::QZMolBase& mol) {
    for (; handedOut_ > 0; --handedOut_) {
      if (!entries_.ReadBlock()) return false;
    }
    if (!entries_.Read(scratch_)) return false;
    if (threads_ < 2) {
      converter_.ConvertToQZ(mol, scratch_);
      return true;
    }
    // As on the pipeline, mol stays untouched when the conversion fails.
    QZChem::QZGraphMol molecule;
    converter_.ConvertToQZ(molecule, scratch_);
    CopyConverted(mol, molecule);
    return true;
  }

  void StopPieces() {
    pipeline_.reset();
    blocks_.reset();
    pieces_.reset();
  }

  MaestroReader entries_;
  MolConverter converter_;
  MaestroMol scratch_;  // the synchronous path's record
  MaestroEntryTables tables_;  // its atoms and bonds, when it was read from a piece
  bool failed_ = false;  // TryRead only
  unsigned threads_;
  // Entries that the pieces handed out (molecules and conversion errors), which entries_ has
  // still to pass over.
  uint64_t handedOut_ = 0;
  // Until the whole text takes over; the piece and its blocks on one thread only, the pipeline
  // on two or more.
  std::unique_ptr<MaestroEntrySplitter> pieces_;
  MaestroTextPiece piece_;
  std::unique_ptr<MaestroPieceReader> blocks_;
  std::unique_ptr<QZMaestroReadPipeline> pipeline_;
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

// The single-thread path converts straight into mol, which the converter clears when it fails;
// the pipeline converts into a molecule of its own. Clearing here gives both the same outcome.
bool QZMaestroReader::Read(QZChem::QZMolBase& mol) {
  try {
    return ImplOf(impl_).Read(mol);
  } catch (const MaestroConvertError&) {
    mol.Clear();
    throw;
  }
}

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
