#include "maestro/qzmaestroreader.h"

#include <cstdint>       // for uint64_t
#include <exception>     // for std::exception
#include <filesystem>    // for std::filesystem::is_regular_file
#include <memory>        // for std::make_unique, std::shared_ptr, std::unique_ptr
#include <system_error>  // for std::error_code
#include <thread>        // for std::thread
#include <utility>       // for std::move
#include <vector>        // for std::vector

#include <maeparser/MaeBlock.hpp>  // for schrodinger::mae::Block

#include "chem/model/qzgraphmol.h"            // for QZChem::QZGraphMol
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "maestro/qzmaestroconvertscratch.h"  // for QZMaestro::MaestroConvertScratch
#include "maestro/qzmaestroentryblock.h"      // for QZMaestro::ReadMaestroEntryBlock, MaestroEntryTables
#include "maestro/qzmaestroentryreader.h"     // for QZMaestro::MaestroReader
#include "maestro/qzmaestroentrysplitter.h"   // for QZMaestro::MaestroEntrySplitter, MaestroRestOfText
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

// A pipe or a device is read on the caller's thread: its text comes as fast as its writer gives
// it, which a thread cutting it ahead could only wait for.
bool ReadsOnThreads(const std::string& file_name) {
  std::error_code error;
  return std::filesystem::is_regular_file(file_name, error);
}

}  // namespace

// The file is opened once and cut into pieces of whole entries (MaestroEntrySplitter), which are
// parsed and converted on the caller's thread, or on the pipeline for two or more threads. A piece
// that does not read as a piece, or text that cannot be cut, sends the reader to `whole_`, the
// entry-by-entry reader of the text from that piece on, which passes over the piece's entries
// handed out already and raises every error where and as a reader of the whole file does. The
// members are destroyed in reverse order: the pipeline's threads are joined before the splitter
// goes.
class QZMaestroReaderImpl {
 public:
  QZMaestroReaderImpl(const std::string& file_name, const QZMaestroReaderConfig& config)
      : file_name_(file_name),
        pieces_(OpenMaestroInput(file_name)),
        converter_(config.GetTags(), config.GetPerception()),
        threads_(ReadsOnThreads(file_name)
                     ? QZMaestroUsableThreadCount(config.GetNumThreads(),
                                                  std::thread::hardware_concurrency())
                     : 1) {
    if (threads_ >= 2) {
      pipeline_ = std::make_unique<QZMaestroReadPipeline>(pieces_, converter_.GetTagFormat(),
                                                          converter_.GetPerception(), threads_);
    }
  }

  bool Read(QZChem::QZMolBase& mol) {
    if (ended_) return false;
    if (pipeline_) {
      const QZMaestroReadPipeline::Outcome outcome = pipeline_->Next(mol);
      if (outcome != QZMaestroReadPipeline::Outcome::kReadWhole) {
        return outcome == QZMaestroReadPipeline::Outcome::kMolecule;
      }
      // None of the batch's entries was handed out.
      MaestroRestOfText rest = pipeline_->TakeRest();
      pipeline_.reset();
      ReadWholeFrom(std::move(rest), 0);
    }
    return whole_ ? ReadFromWhole(mol) : ReadFromPieces(mol);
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
  // The next entry of the pieces, parsed and converted on this thread.
  bool ReadFromPieces(QZChem::QZMolBase& mol) {
    for (;;) {
      bool in_piece = false;
      try {
        if (blocks_) {
          in_piece = true;
          if (const std::shared_ptr<schrodinger::mae::Block> block = blocks_->Next()) {
            ReadMaestroEntryBlock(*block, entry_, tables_);
            ++taken_;
            break;
          }
          blocks_.reset();
          in_piece = false;
        }
        const MaestroEntrySplitter::Outcome outcome = pieces_.Next(kMaestroPieceBytes, piece_);
        if (outcome == MaestroEntrySplitter::Outcome::kEnd) return false;
        if (outcome == MaestroEntrySplitter::Outcome::kUncuttable) {
          ReadWholeFrom(pieces_.TakeRest({}), 0);
          return ReadFromWhole(mol);
        }
        in_piece = true;
        taken_ = 0;
        blocks_ = std::make_unique<MaestroPieceReader>(piece_);
      } catch (...) {
        if (!in_piece) throw;
        // The piece is read again as the start of the rest, which raises the error at its place,
        // with the lines of the whole text.
        blocks_.reset();
        std::vector<MaestroTextPiece> again;
        again.push_back(std::move(piece_));
        ReadWholeFrom(pieces_.TakeRest(std::move(again)), taken_);
        return ReadFromWhole(mol);
      }
    }
    Convert(mol);
    return true;
  }

  // Until a parse error ends the input, which may come as the reader is made.
  void ReadWholeFrom(MaestroRestOfText rest, uint64_t handed_out) {
    ended_ = true;
    whole_ = std::make_unique<MaestroReader>(std::move(rest), file_name_);
    ended_ = false;
    handedOut_ = handed_out;
  }

  bool ReadFromWhole(QZChem::QZMolBase& mol) {
    for (; handedOut_ > 0; --handedOut_) {
      if (!whole_->ReadBlock()) return false;
    }
    if (!whole_->Read(entry_, tables_)) return false;
    Convert(mol);
    return true;
  }

  void Convert(QZChem::QZMolBase& mol) {
    const MaestroEntryTablesRelease release(tables_);
    if (threads_ < 2) {
      converter_.ConvertToQZ(mol, entry_, tables_, scratch_);
      return;
    }
    // As on the pipeline, mol stays untouched when the conversion fails.
    QZChem::QZGraphMol molecule;
    converter_.ConvertToQZ(molecule, entry_, tables_, scratch_);
    CopyConverted(mol, molecule);
  }

  const std::string file_name_;
  MaestroEntrySplitter pieces_;
  MolConverter converter_;
  unsigned threads_;
  MaestroMol entry_;  // the title and properties of the entry in hand, on the caller's thread
  MaestroEntryTables tables_;  // its atoms and bonds
  MaestroConvertScratch scratch_;  // the converter's, kept between entries
  bool failed_ = false;  // TryRead only
  bool ended_ = false;   // a parse error came as the whole text's reader was made
  // The piece in hand and its blocks, on one thread; the entries taken from it so far.
  MaestroTextPiece piece_;
  std::unique_ptr<MaestroPieceReader> blocks_;
  uint64_t taken_ = 0;
  std::unique_ptr<QZMaestroReadPipeline> pipeline_;
  // Once the pieces stop; the entries at its start that the pieces handed out already.
  std::unique_ptr<MaestroReader> whole_;
  uint64_t handedOut_ = 0;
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
