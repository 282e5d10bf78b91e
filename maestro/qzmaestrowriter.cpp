// QZMaestroWriter: molecules through MolConverter into MaestroWriter entries.
#include "maestro/qzmaestrowriter.h"

#include <vector>  // for std::vector

#include "chem/formats/qzreactionloss.h"  // for QZChem::QZWarnReactionWrittenAsMolecule
#include "maestro/qzmaestroentrywriter.h"  // for QZMaestro::MaestroWriter
#include "maestro/qzmaestroerrors.h"       // for QZMaestro::QZMaestroError
#include "maestro/qzmaestrogzip.h"         // for QZMaestro::IsCompressedMaestroName, ...

namespace QZMaestro {
namespace {

// Molecules become Maestro entries in two steps: the converter makes all the records of a
// molecule, then the entry writer opened at construction takes them in order. The file name alone
// decides whether that writer gets a gzip stream or the plain path. The one-call functions run the
// same steps on a local writer and close it.
std::unique_ptr<MaestroWriter> OpenWriter(const std::string& file_name, QZMaestroWriteMode mode) {
  if (!IsCompressedMaestroName(file_name)) return std::make_unique<MaestroWriter>(file_name, mode);
  // Refused before the gzip stream is made, so an existing file stays untouched.
  if (mode == WRITE_APPEND)
    throw QZMaestroError("APPEND mode is not supported for compressed files");
  return std::make_unique<MaestroWriter>(MakeGzipOutputStream(file_name), mode);
}

}  // namespace

QZMaestroWriter::QZMaestroWriter(const std::string& file_name, QZMaestroWriteMode mode)
    : converter_(TAG_ALL, PERCEPTION_NONE), writer_(OpenWriter(file_name, mode)) {}

QZMaestroWriter::QZMaestroWriter(const std::string& file_name, const QZMaestroWriterConfig& config)
    : converter_(config.GetTags(), PERCEPTION_NONE) {
  converter_.SetDefaultOwner(config.GetDefaultOwner());
  writer_ = OpenWriter(file_name, config.GetMode());
}

// Defaulted here, where MaestroWriter is a complete type, as unique_ptr needs to delete it.
QZMaestroWriter::QZMaestroWriter(QZMaestroWriter&& other) noexcept = default;
QZMaestroWriter& QZMaestroWriter::operator=(QZMaestroWriter&& other) noexcept = default;
QZMaestroWriter::~QZMaestroWriter() = default;

bool QZMaestroWriter::Write(const QZChem::QZMolBase& mol) {
  if (!writer_) throw QZMaestroError("Cannot write to closed MaestroWriter");
  std::vector<MaestroMol> records;
  // Every conformer is converted before the first is written, so a conversion error adds no entry
  // of this molecule.
  converter_.ConvertConformersToMaestro(records, mol);
  for (const MaestroMol& record : records)
    if (!writer_->Write(record)) return false;
  // Reached only once all entries are accepted.
  QZChem::QZWarnReactionWrittenAsMolecule(mol, "Maestro");
  return true;
}

void QZMaestroWriter::Close() {
  if (writer_) writer_->Close();
}

bool QZWriteMaestro(const std::string& file_name, const QZChem::QZMolBase& mol) {
  return QZWriteMaestro(file_name, mol, QZMaestroWriterConfig());
}

bool QZWriteMaestro(const std::string& file_name, const QZChem::QZMolBase& mol,
                    const QZMaestroWriterConfig& config) {
  QZMaestroWriter writer(file_name, config);
  const bool written = writer.Write(mol);
  // Closed also after a refused entry; an exception from closing reaches the caller in place of
  // the result.
  writer.Close();
  return written;
}

}  // namespace QZMaestro
