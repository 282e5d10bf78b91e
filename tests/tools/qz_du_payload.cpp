// The design-unit records for tests/bio/check_du_payload.py, which decodes them with a decoder of
// its own written from the record layout.
// Usage: qz_du_payload write OUTDIR   writes empty.qzb and full.qzb (the group records of an empty
//                                     unit and of one with every field)
//        qz_du_payload read FILE...   reads the group record in each FILE and prints the result
//                                     name on a line, then, on success, the unit as JSON on the
//                                     next (one run for many files: a process start of the
//                                     sanitized build costs more than the records)
//        qz_du_payload check FILE...  prints only the result name of each file, one a line
// Exit status 1 only when a file cannot be opened or written.
#include <cstdio>    // for std::printf, std::fprintf
#include <fstream>   // for std::ifstream, std::ofstream
#include <iterator>  // for std::istreambuf_iterator
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "bio/qzdesignunit.h"                   // for QZBio::QZDesignUnit
#include "bio/qzdesignunitrecords.h"            // for QZBio::QZDesignUnitToString
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"  // for QZSystem::QZBReadRecord
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qztransform.h"             // for QZChem::QZTransBase
#include "chem/model/qztransformsequence.h"     // for QZChem::QZNewTransformIter
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"      // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"               // for QZPlatform::qzisstream
#include "tests/bio/qzdufixtures.h"             // for QZDUFixtures::FullUnit

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

std::string GridJSON(const QZBio::QZReceptorPvt::Grid& grid) {
  std::string json = "{\"dims\": [" + std::to_string(grid.GetXDim()) + ", " +
                     std::to_string(grid.GetYDim()) + ", " + std::to_string(grid.GetZDim()) +
                     "], \"spacing\": " + Number(grid.GetSpacing()) + ", \"mid\": [" +
                     Number(grid.GetXMid()) + ", " + Number(grid.GetYMid()) + ", " +
                     Number(grid.GetZMid()) + "], \"values\": [";
  for (uint32_t i = 0; i < grid.GetSize(); ++i) {
    json += (i ? ", " : "") + Number(grid.GetValues()[i]);
  }
  return json + "]}";
}

std::string ReceptorJSON(const QZBio::QZReceptorPvt& receptor) {
  std::string json = "{\"number\": " + std::to_string(receptor.GetReceptorNumber()) +
                     ", \"predicate\": " + Quoted(receptor.GetPredicateText()) +
                     ", \"inner\": " + Number(receptor.GetInnerContourLevel()) +
                     ", \"outer\": " + Number(receptor.GetOuterContourLevel()) +
                     ", \"grid\": " + GridJSON(receptor.GetGrid()) + ", \"features\": [";
  bool first = true;
  for (const auto& feature : receptor.GetFeatureList()) {
    json += std::string(first ? "" : ", ") + "{\"name\": " + Quoted(feature.GetName()) +
            ", \"enabled\": " + (feature.IsEnabled() ? "true" : "false") + ", \"spheres\": [";
    for (size_t s = 0; s < feature.GetSphereList().size(); ++s) {
      const auto& sphere = feature.GetSphereList()[s];
      json += std::string(s ? ", " : "") + "[" + Number(sphere.GetRadius()) + ", " +
              Number(sphere.GetX()) + ", " + Number(sphere.GetY()) + ", " +
              Number(sphere.GetZ()) + "]";
    }
    json += "], \"smarts\": [";
    for (size_t s = 0; s < feature.GetSmartsList().size(); ++s) {
      json += (s ? ", " : "") + Quoted(feature.GetSmartsList()[s]);
    }
    json += "]}";
    first = false;
  }
  json += "], \"constraints\": [";
  first = true;
  for (const auto& constraint : receptor.GetProteinConstraintList()) {
    const auto& residue = constraint.GetResidue();
    json += std::string(first ? "" : ", ") + "[" + Quoted(constraint.GetName()) + ", " +
            std::to_string(constraint.GetType()) + ", " +
            (constraint.IsEnabled() ? "true" : "false") + ", " +
            Quoted(constraint.GetAtomName()) + ", " + Quoted(residue.Name) + ", " +
            std::to_string(residue.ResidueNumber) + ", " + Quoted(residue.ChainId) + "]";
    first = false;
  }
  json += "], \"named_grids\": {";
  first = true;
  for (QZSystem::QZIterHandle<std::string> name(receptor.GetNamedGridNames()); name; ++name) {
    QZBio::QZReceptorPvt::Grid grid;
    receptor.GetNamedGrid(**name, grid);
    json += std::string(first ? "" : ", ") + Quoted(**name) + ": " + GridJSON(grid);
    first = false;
  }
  return json + "}}";
}

std::string UnitJSON(const QZBio::QZDesignUnit& unit) {
  const QZBio::QZDesignUnitImpl& impl = unit.GetImpl();
  std::string json = "{\"title\": " + Quoted(impl.GetTitle()) + ", \"tags\": {";
  bool first = true;
  for (const auto& [id, tag] : impl.GetComponentTagMap()) {
    json += std::string(first ? "" : ", ") + "\"" + std::to_string(id) + "\": " + Quoted(tag);
    first = false;
  }
  json += "}, \"components\": [";
  first = true;
  for (QZSystem::QZIterHandle<QZBio::QZDesignUnitComponent> it(unit.GetComponents(0xFFFFFFFFu));
       it; ++it) {
    json += std::string(first ? "" : ", ") + "[" + Quoted(it->first) + ", " +
            Quoted(it->second.GetTitle()) + ", " + std::to_string(it->second.NumAtoms()) + "]";
    first = false;
  }
  json += "], \"target\": " + std::to_string(impl.GetTargetComponentId()) + ", \"site\": [";
  first = true;
  for (const std::string& residue : impl.GetSiteResidues()) {
    json += (first ? "" : ", ") + Quoted(residue);
    first = false;
  }
  json += "], \"structure_atoms\": " +
          (impl.HasStructureData() ? std::to_string(impl.GetStructureData().NumAtoms())
                                   : std::string("null")) +
          ", \"quality\": " +
          (impl.HasSiteQuality() ? Quoted(QZBio::TessiumSiteDataToText(impl.GetSiteQuality()))
                                 : std::string("null")) +
          ", \"transforms\": [";
  std::vector<double> values;
  for (QZSystem::QZIterHandle<QZChem::QZTransBase> step(
           QZChem::QZNewTransformIter(impl.GetTransforms()));
       step; ++step) {
    double m[9], t[3];
    step->GetTransform(m, t);
    values.insert(values.end(), m, m + 9);
    values.insert(values.end(), t, t + 3);
  }
  for (size_t i = 0; i < values.size(); ++i) json += (i ? ", " : "") + Number(values[i]);
  json += std::string("], \"flag\": ") + (impl.GetFlag() ? "true" : "false") +
          ", \"symmetry\": " + std::to_string(impl.GetSymmetryNumber()) +
          ", \"alt\": " + Quoted(impl.GetAltLocation()) +
          ", \"word\": " + std::to_string(impl.GetWord()) + ", \"receptor\": " +
          (unit.HasReceptor() ? ReceptorJSON(unit.GetReceptor()) : std::string("null"));
  return json + "}";
}

// Prints the result name of reading the file, and the unit when asked and read.
bool Read(const std::string& path, QZSystem::QZBinaryIOHandler& handler, bool printUnit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QZPlatform::qzisstream stream;
  stream.OpenString(bytes);
  QZBio::QZDesignUnit unit;
  const QZSystem::QZBReturn result = QZSystem::QZBReadRecord(stream, unit, handler);
  std::printf("%s\n", QZSystem::QZBReturnName(result));
  if (printUnit && result == QZSystem::QZBReturn::Success) {
    std::printf("%s\n", UnitJSON(unit).c_str());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 3 || (mode != "read" && mode != "check" && argc != 3)) {
    std::fprintf(stderr, "usage: qz_du_payload write OUTDIR | read FILE... | check FILE...\n");
    return 2;
  }
  // Refused input is the expected answer of the truncated and damaged files.
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  if (mode == "read" || mode == "check") {
    QZSystem::QZBinaryIOHandler handler;
    QZSystem::QZBinaryIOHandler::RunDefaultInitializers(handler);
    for (int i = 2; i < argc; ++i) {
      if (!Read(argv[i], handler, mode == "read")) return 1;
    }
    return 0;
  }
  const std::string dir = argv[2];
  const bool written =
      WriteFile(dir + "/empty.qzb", QZBio::QZDesignUnitToString(QZBio::QZDesignUnit())) &&
      WriteFile(dir + "/full.qzb", QZBio::QZDesignUnitToString(QZDUFixtures::FullUnit()));
  return written ? 0 : 1;
}
