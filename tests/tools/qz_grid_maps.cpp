// Reads, writes and regularises grid files for tests/grid/check_gemmi_maps.py, which compares
// what it does with gemmi's reading and interpolation of the same maps.
// Usage:
//   qz_grid_maps write-linear OUT NX NY NZ XMID YMID ZMID SPACING C0 CX CY CZ
//       a scalar grid holding C0 + CX x + CY y + CZ z at its points, written as a CCP4 map
//   qz_grid_maps dump TYPE IN            the skewed grid read from IN, as JSON
//   qz_grid_maps copy TYPE IN TYPE OUT   IN read as a skewed grid and written to OUT
//   qz_grid_maps regularize TYPE IN [bounded]
//       IN read as a skewed grid (its wrap flags cleared with bounded) and regularised; JSON of
//       the input grid and the regular grid
//   qz_grid_maps serve
//       runs the commands above read from standard input, one a line with its words separated by
//       tabs, each one's output followed by a line "exit STATUS": the check interleaves the
//       commands with its own reading and writing of maps, and a process start of the sanitized
//       build costs more than most commands
// TYPE is a grid file type number (3 CCP4, 4 XPLOR, ...). Exit status 1 when a step fails.
#include <cstdio>    // for std::printf, std::fflush
#include <cstdlib>   // for std::atoi, std::atof
#include <iostream>  // for std::cin
#include <sstream>   // for std::istringstream
#include <string>    // for std::string, std::getline
#include <vector>    // for std::vector

#include "foundation/qzfstream.h"      // for QZPlatform::qzifstream, QZPlatform::qzofstream
#include "foundation/qztags.h"         // for QZSystem::QZGetTag
#include "grid/qzgridfile.h"           // for QZSystem::QZReadSkewGridFromStream
#include "grid/qzscalargridconvert.h"  // for QZSystem::QZScalarGridFromSkewGrid

using namespace QZSystem;

namespace {

void PrintFloats(const char* name, const float* values, size_t count) {
  std::printf("\"%s\": [", name);
  for (size_t i = 0; i < count; ++i) std::printf("%s%.9g", i ? ", " : "", values[i]);
  std::printf("]");
}

// Geometry and values of the regular frame of a grid.
void PrintFrame(const QZGridAbstractBase& grid, const float* values) {
  std::printf("\"counts\": [%u, %u, %u], ", grid.GetXDim(), grid.GetYDim(), grid.GetZDim());
  const float mid[3] = {grid.GetXMid(), grid.GetYMid(), grid.GetZMid()};
  PrintFloats("mid", mid, 3);
  std::printf(", \"spacing\": %.9g, ", grid.GetSpacing());
  PrintFloats("values", values, grid.GetSize());
}

void PrintFizzGrid(const QZFizzGrid& grid) {
  std::printf("{");
  PrintFrame(grid, grid.GetFloatGrid().GetValues());
  std::printf(", \"skewed\": %s, ", grid.IsSkewed() ? "true" : "false");
  PrintFloats("matrix", grid.GetCellMatrix(), 9);
  float cell[6];
  grid.GetUnitCell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
  std::printf(", ");
  PrintFloats("cell", cell, 6);
  uint32_t intervals[3];
  grid.GetCellCounts(intervals[0], intervals[1], intervals[2]);
  std::printf(", \"intervals\": [%u, %u, %u], \"space_group\": %u, \"wrap\": %u, \"title\": \"%s\"",
              intervals[0], intervals[1], intervals[2], grid.GetSpaceGroup(),
              grid.GetNegativeFlags(), grid.GetTitle().c_str());
  std::printf(", \"statistics\": {");
  const char* names[4] = {"AMIN", "AMAX", "AMEAN", "ARMS"};
  for (int i = 0; i < 4; ++i) {
    std::printf("%s\"%s\": %.9g", i ? ", " : "", names[i],
                grid.GetTypedData<float>(QZGetTag(names[i])));
  }
  std::printf("}, \"points\": [");
  for (uint32_t n = 0; n < grid.GetSize(); ++n) {
    float x, y, z;
    grid.GetPointCoords(n, x, y, z);
    std::printf("%s[%.9g, %.9g, %.9g]", n ? ", " : "", x, y, z);
  }
  std::printf("]}");
}

bool ReadSkewGrid(const char* type, const char* path, QZSkewGrid& grid) {
  QZPlatform::qzifstream in;
  return in.Open(path) && QZReadSkewGridFromStream(in, grid, std::atoi(type));
}

int WriteLinear(char** argv) {
  const uint32_t counts[3] = {static_cast<uint32_t>(std::atoi(argv[3])),
                              static_cast<uint32_t>(std::atoi(argv[4])),
                              static_cast<uint32_t>(std::atoi(argv[5]))};
  QZScalarGrid grid(counts[0], counts[1], counts[2], std::atof(argv[6]), std::atof(argv[7]),
                    std::atof(argv[8]), std::atof(argv[9]), "linear", nullptr);
  const double c[4] = {std::atof(argv[10]), std::atof(argv[11]), std::atof(argv[12]),
                       std::atof(argv[13])};
  for (uint32_t k = 0; k < counts[2]; ++k) {
    for (uint32_t j = 0; j < counts[1]; ++j) {
      for (uint32_t i = 0; i < counts[0]; ++i) {
        float x, y, z;
        grid.GetPointCoords(i, j, k, x, y, z);
        grid.GetValues()[i + counts[0] * (j + counts[1] * k)] =
            static_cast<float>(c[0] + c[1] * x + c[2] * y + c[3] * z);
      }
    }
  }
  QZPlatform::qzofstream out;
  return out.Open(argv[2]) && QZWriteScalarGridToStream(out, grid, QZGridFileType::CCP4) ? 0 : 1;
}

int Dump(char** argv) {
  QZSkewGrid grid;
  if (!ReadSkewGrid(argv[2], argv[3], grid)) return 1;
  PrintFizzGrid(grid.GetFizzGrid());
  std::printf("\n");
  return 0;
}

int Copy(char** argv) {
  QZSkewGrid grid;
  if (!ReadSkewGrid(argv[2], argv[3], grid)) return 1;
  QZPlatform::qzofstream out;
  const unsigned type = static_cast<unsigned>(std::atoi(argv[4]));
  return out.Open(argv[5]) && QZWriteSkewGridToStream(out, grid, type) ? 0 : 1;
}

int Regularize(int argc, char** argv) {
  QZSkewGrid grid;
  if (!ReadSkewGrid(argv[2], argv[3], grid)) return 1;
  if (argc > 4 && std::string(argv[4]) == "bounded") grid.GetFizzGrid().SetNegativeFlags(false);
  QZScalarGrid regular;
  if (!QZScalarGridFromSkewGrid(regular, grid, 0.0f)) return 1;
  std::printf("{\"input\": ");
  PrintFizzGrid(grid.GetFizzGrid());
  std::printf(", \"regular\": {");
  PrintFrame(regular, regular.GetValues());
  std::printf("}}\n");
  return 0;
}

int Run(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "write-linear" && argc == 14) return WriteLinear(argv);
  if (command == "dump" && argc == 4) return Dump(argv);
  if (command == "copy" && argc == 6) return Copy(argv);
  if (command == "regularize" && (argc == 4 || argc == 5)) return Regularize(argc, argv);
  std::fprintf(stderr, "usage: see the head of tests/tools/qz_grid_maps.cpp\n");
  return 2;
}

int Serve(char* program) {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::vector<std::string> words;
    std::istringstream fields(line);
    for (std::string word; std::getline(fields, word, '\t');) words.push_back(word);
    std::vector<char*> arguments{program};
    for (std::string& word : words) arguments.push_back(&word[0]);
    arguments.push_back(nullptr);
    const int status = Run(static_cast<int>(arguments.size()) - 1, arguments.data());
    std::printf("exit %d\n", status);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "serve") return Serve(argv[0]);
  return Run(argc, argv);
}
