// What the Maestro fuzz target does with one input, shared with the regression test of its
// findings: the bytes as a Maestro text, read entry by entry with MaestroReader over a string
// stream, each record converted into a molecule with every perception step and that molecule back
// into a record; then the same bytes
// as a file under a gzip name (decoded when they are gzip data, passed through when not), read by
// the threaded QZMaestroReader. The library's errors are the expected answers to bad input and are
// caught here; anything else leaves the function.
#ifndef QZ_FUZZ_QZMAESTROFUZZINPUT_H
#define QZ_FUZZ_QZMAESTROFUZZINPUT_H

#include <unistd.h>  // for getpid

#include <cstdio>   // for std::remove
#include <cstdlib>  // for std::getenv
#include <fstream>  // for std::ofstream
#include <memory>   // for std::make_shared
#include <sstream>  // for std::istringstream
#include <string>   // for std::string

#include "chem/model/qzgraphmol.h"         // for QZChem::QZGraphMol
#include "maestro/qzmaestroentryreader.h"  // for QZMaestro::MaestroReader
#include "maestro/qzmaestroerrors.h"       // for QZMaestro::QZMaestroError
#include "maestro/qzmaestroreader.h"       // for QZMaestro::QZMaestroReader
#include "maestro/qzmolconverter.h"        // for QZMaestro::MolConverter

namespace QZMaestroFuzz {

// The number of records read. A conversion error loses only its entry; after a parse error every
// Read must be false, so the loop goes on and ends at once (a reader that raised for ever would
// hang here).
inline int ReadRecordsAndConvert(const std::string& text) {
  int records = 0;
  try {
    QZMaestro::MaestroReader reader(std::make_shared<std::istringstream>(text));
    const QZMaestro::MolConverter converter(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_ALL);
    QZMaestro::MaestroMol record;
    QZChem::QZGraphMol mol;
    for (;;) {
      try {
        if (!reader.Read(record)) break;
        ++records;
        converter.ConvertToQZ(mol, record);
        // And back: the stereo and SD data the molecule now holds become properties again.
        converter.ConvertToMaestro(record, mol);
      } catch (const QZMaestro::MaestroConvertError&) {
      } catch (const QZMaestro::MaestroParseError&) {
      }
    }
  } catch (const QZMaestro::QZMaestroError&) {
  }
  return records;
}

// The molecules read from the bytes written to a file of this process under a gzip name, through a
// pipeline of a reader and two converter threads, in the same loop.
inline int ReadMoleculesThreaded(const std::string& bytes) {
  const char* directory = std::getenv("TMPDIR");
  const std::string path = std::string(directory && *directory ? directory : "/tmp") +
                           "/qz_fuzz_maestro_" + std::to_string(::getpid()) + ".maegz";
  std::ofstream(path, std::ios::binary) << bytes;
  int molecules = 0;
  try {
    QZMaestro::QZMaestroReader reader(
        path, QZMaestro::QZMaestroReaderConfig(QZMaestro::TAG_ALL, QZMaestro::PERCEPTION_ALL, 3));
    QZChem::QZGraphMol mol;
    for (;;) {
      try {
        if (!reader.Read(mol)) break;
        ++molecules;
      } catch (const QZMaestro::MaestroConvertError&) {
      } catch (const QZMaestro::MaestroParseError&) {
      }
    }
  } catch (const QZMaestro::QZMaestroError&) {
  }
  std::remove(path.c_str());
  return molecules;
}

struct ReadCounts {
  int records;
  int molecules;
};

inline ReadCounts ReadAndConvert(const std::string& bytes) {
  return ReadCounts{ReadRecordsAndConvert(bytes), ReadMoleculesThreaded(bytes)};
}

}  // namespace QZMaestroFuzz

#endif
