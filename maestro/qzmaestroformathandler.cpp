// The Maestro entry of the format registry, registered when the library is loaded: its sources read
// through QZMaestroReader and its sinks write through QZMaestroWriter.
#include <any>       // for std::any, std::any_cast
#include <memory>    // for std::unique_ptr
#include <optional>  // for std::optional
#include <string>    // for std::string

#include "chem/io/qzioformats.h"        // for qzio::FormatHandler, MolSource, MolSink
#include "chem/io/qzioregistry.h"       // for qzio::FormatHandlerRegistry
#include "chem/model/qzgraphmol.h"      // for QZChem::QZGraphMol
#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "maestro/qzmaestroreader.h"    // for QZMaestro::QZMaestroReader
#include "maestro/qzmaestrowriter.h"    // for QZMaestro::QZMaestroWriter

namespace QZMaestro {

namespace {

// The configuration held by config when it is a Config, else the default; a value of another type
// is warned about.
template <class Config>
Config ConfigFrom(const std::any& config, const char* warning) {
  if (!config.has_value()) return Config();
  if (const Config* given = std::any_cast<Config>(&config)) return *given;
  QZSystem::QZErrorHandler::Warning("%s", warning);
  return Config();
}

class MaestroMolSource final : public qzio::MolSource {
 public:
  MaestroMolSource(const std::string& file_name, const std::any& config) {
    reader_.emplace(file_name,
                    ConfigFrom<QZMaestroReaderConfig>(
                        config, "qzio: Maestro reader received unexpected config type; using defaults"));
  }

  bool ReadWithDiagnostics(QZChem::QZMolBase& mol, qzio::Diagnostics& diagnostics) override {
    diagnostics.clear();
    return Read(mol);
  }
  bool ReadWithStatus(QZChem::QZMolBase& mol, const std::any&, int* status) override {
    if (!Read(mol)) return false;
    if (status) *status = 0;
    return true;
  }
  bool Read(QZChem::QZMolBase& mol) override {
    mol.Clear();
    return reader_->Read(mol);
  }
  bool ReadInto(QZChem::QZGraphMol& mol) override { return Read(mol); }
  bool IsSeekable() const override { return false; }
  qzio::ReadResult TryRead(QZChem::QZMolBase& mol) override {
    mol.Clear();
    return reader_->TryRead(mol);
  }

 private:
  std::optional<QZMaestroReader> reader_;
};

class MaestroMolSink final : public qzio::MolSink {
 public:
  MaestroMolSink(const std::string& file_name, const std::any& config) {
    writer_.emplace(file_name,
                    ConfigFrom<QZMaestroWriterConfig>(
                        config, "qzio: Maestro writer received unexpected config type; using defaults"));
  }

  bool WriteWithDiagnostics(const QZChem::QZMolBase& mol,
                            const qzio::Diagnostics& diagnostics) override {
    return diagnostics.empty() && Write(mol);
  }
  bool Write(const QZChem::QZMolBase& mol) override { return writer_->Write(mol); }
  void Close() override { writer_->Close(); }

 private:
  std::optional<QZMaestroWriter> writer_;
};

class MaestroFormatHandler final : public qzio::FormatHandler {
 public:
  qzio::FormatInfo GetInfo() const override {
    return {"Maestro", {".mae.gz", ".maegz", ".mae"}, "Schrodinger Maestro format", true, true};
  }
  std::unique_ptr<qzio::MolSource> OpenSource(const std::string& file_name,
                                              const std::any& config) override {
    return std::make_unique<MaestroMolSource>(file_name, config);
  }
  std::unique_ptr<qzio::MolSink> OpenSink(const std::string& file_name,
                                          const std::any& config) override {
    return std::make_unique<MaestroMolSink>(file_name, config);
  }
};

void RegisterMaestroFormatHandler() {
  qzio::FormatHandlerRegistry::Instance().Register(std::make_unique<MaestroFormatHandler>());
}

// Runs while the library is loaded, so the format is known before any caller looks.
const bool registered = (RegisterMaestroFormatHandler(), true);

}  // namespace

}  // namespace QZMaestro
