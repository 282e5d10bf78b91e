// Reads lines of coordinates from standard input, each one conformer of a molecule of as many
// atoms as the first line holds triples, stores them in a double-precision multi-conformer molecule
// and prints the hex payload of its "QZMCMolCartConfHalfFloat" record.
// tests/chem/formats/binary/check_half_conformers.py compares the values with numpy's float16.
// Usage: qz_qzb_half_conformers < coordinates
#include <cstdio>    // for std::printf
#include <iostream>  // for std::cin, std::getline
#include <memory>    // for std::make_unique
#include <sstream>   // for std::istringstream
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "chem/formats/binary/qzbconfrecords.h"  // for QZChem::QZBWriteCartConfRecord
#include "chem/model/qzmcmolecule.h"             // for QZChem::QZDoubleMCMol
#include "foundation/qzhalffloat.h"              // for QZPlatform::QZHalfFloat
#include "foundation/qzsstream.h"                // for QZPlatform::qzosstream

int main() {
  QZChem::QZDoubleMCMol mol;
  std::string line;
  bool first = true;
  while (std::getline(std::cin, line)) {
    std::istringstream numbers(line);
    std::vector<double> coords;
    for (double value; numbers >> value;) coords.push_back(value);
    if (first) {
      for (size_t i = 0; i < coords.size() / 3; ++i) mol.NewAtom(6);
      mol.ClearConfs();
      first = false;
    }
    if (coords.size() == 3ull * mol.NumAtoms()) mol.NewConf(coords.data());
  }
  auto out = std::make_unique<QZPlatform::qzosstream>();
  if (!QZChem::QZBWriteCartConfRecord<QZPlatform::QZHalfFloat>(*out, mol,
                                                                "QZMCMolCartConfHalfFloat")) {
    return 1;
  }
  for (unsigned char byte : out->Str()) std::printf("%02X", byte);
  std::printf("\n");
  return 0;
}
