// Writes the documents of grid JSON, of records carrying grid and molecule fields, and the stored
// bytes of a "Chem.Mol" field, for tests/grid/check_grid_documents.py, which reads them with
// Python's json and gzip modules.
// Usage: qz_grid_documents OUTDIR   (exit status 1 when a file cannot be written)
#include <cstdio>  // for std::fprintf
#include <string>  // for std::string

#include "chem/formats/dispatch/qzmoleculebytes.h"  // for QZChem::QZMoleculeToBytes
#include "chem/formats/smiles/qzsmilesline.h"       // for QZChem::QZSmilesToMolecule
#include "dataflow/qzfield.h"                       // for QZDataFlow::QZField
#include "dataflow/qzmolfieldtypes.h"               // for QZDataFlow::QZFieldType<QZMol>
#include "dataflow/qzrecord.h"                      // for QZDataFlow::QZRecord
#include "foundation/qzfstream.h"                   // for QZPlatform::qzofstream
#include "foundation/qzjsondata.h"                  // for QZSystem::QZJSONEscapeAngleBracketsFlag
#include "grid/qzgridfieldtypes.h"                  // for QZDataFlow::QZFieldType<QZScalarGrid>
#include "grid/qzgridjson.h"                        // for QZSystem::QZScalarGridToJSONString

namespace {

using QZDataFlow::QZBytes;
using QZSystem::QZScalarGrid;
using QZSystem::QZSkewGrid;

// Reports success only when the stream took as many bytes as were given, so a short write counts
// as a failure just like a failed open; empty bytes write 0 of 0 and succeed.
bool WriteFile(const std::string& path, const std::string& bytes) {
  QZPlatform::qzofstream out;
  if (!out.Open(path.c_str()) || out.WriteString(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  out.Close();
  return true;
}

// The lookup result is dereferenced untested, so name must be that of a registered field type.
const QZDataFlow::QZFieldTypeHandler& Handler(const char* name) {
  return *QZDataFlow::QZFindFieldTypeHandler(name);
}

// The 3 x 2 x 2 dimensions need exactly 12 values. They mix a negative, a tiny 1e-9 and numbers a
// float cannot hold exactly, such as 0.1 and 9.123456789, so the reader sees how floats are
// printed. The quotes, backslash and angle brackets in the title and note put string escaping to
// work.
QZScalarGrid Scalar() {
  const float values[12] = {0, 0.1f, 0.25f, -1, 1e-9f, 3, 4, 5, 6, 7, 8, 9.123456789f};
  QZScalarGrid grid(3, 2, 2, 0.123456f, -2, 3, 0.5f, "a \"quoted\" <title>", values);
  grid.SetGridType(1);
  grid.SetStringDataByName("note", "text with \\ and \"");
  grid.SetIntDataByName("center", 5);
  return grid;
}

// The cell has unequal edges and angles of 90, 100 and 110, so swapped axes or angles would show.
// The 8 values fill the 2 x 2 x 2 points; change the dimensions and the count together.
QZSkewGrid Skew() {
  QZSkewGrid grid;
  grid.SetDimensions(2, 2, 2);
  grid.SetUnitCell(10, 12, 14, 90, 100, 110, 2, 2, 2);
  const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  grid.SetValues(values, 8);
  return grid;
}

// The title is set after parsing, so the molecule ends up with the title argument.
QZChem::QZMol Molecule(const char* smiles, const char* title) {
  QZChem::QZMol mol(1);
  QZChem::QZSmilesToMolecule(static_cast<QZChem::QZMCMolBase&>(mol), smiles);
  mol->SetTitle(title);
  return mol;
}

// Copies by range rather than up to a terminator, so zero bytes inside binary field data survive.
std::string Text(const QZBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qz_grid_documents OUTDIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const QZScalarGrid scalar = Scalar();
  const QZSkewGrid skew = Skew();
  QZScalarGrid point;
  // Relies on a default-constructed grid having at least one point.
  point.GetValues()[0] = 2.5f;
  const QZChem::QZMol mol = Molecule("c1ccccc1C(=O)O", "benzoic acid");
  // The empty element comes first here and in the middle of gridVec, so missing entries are
  // covered in both positions.
  const QZDataFlow::QZOptionalVector<QZChem::QZMol> mols = {std::nullopt, Molecule("CCN", "ethylamine")};
  const QZDataFlow::QZOptionalVector<QZScalarGrid> gridVec = {scalar, std::nullopt, point};
  const QZDataFlow::QZOptionalVector<QZSkewGrid> skewVec = {skew};

  QZDataFlow::QZRecord record;
  // A handler is picked by a string, so the compiler cannot match it to the field: the name, the
  // field's template type and the pointed-to value must be kept in step by hand.
  record.SetValue(QZDataFlow::QZField<QZScalarGrid>("grid"), Handler("Chem.Grid").ValueToBytes(&scalar));
  record.SetValue(QZDataFlow::QZVectorField<QZScalarGrid>("grids"),
                  Handler("Chem.GridVec").ValueToBytes(&gridVec));
  record.SetValue(QZDataFlow::QZField<QZSkewGrid>("skew"), Handler("Chem.SkewGrid").ValueToBytes(&skew));
  record.SetValue(QZDataFlow::QZVectorField<QZSkewGrid>("skews"),
                  Handler("Chem.SkewGridVec").ValueToBytes(&skewVec));
  record.SetValue(QZDataFlow::QZField<QZChem::QZMol>("mol"), Handler("Chem.Mol").ValueToBytes(&mol));
  record.SetValue(QZDataFlow::QZVectorField<QZChem::QZMol>("mols"),
                  Handler("Chem.MolVec").ValueToBytes(&mols));

  std::string plainMol;
  QZChem::QZMoleculeToBytes(plainMol, 25, 0, false, mol);
  // The && chain stops at the first file that fails, so the ones after it are not written in that
  // run. The vector and molecule JSON goes through ValueToBytes and then BytesToJSON, so it shows
  // what the stored bytes decode to, not the value in memory.
  const bool written =
      WriteFile(dir + "scalar.json",
                QZSystem::QZScalarGridToJSONString(scalar, QZSystem::QZGridJSONDefaultFlavor)) &&
      WriteFile(
          dir + "scalar-escaped.json",
          QZSystem::QZScalarGridToJSONString(scalar, QZSystem::QZJSONEscapeAngleBracketsFlag)) &&
      WriteFile(dir + "skew.json",
                QZSystem::QZSkewGridToJSONString(skew, QZSystem::QZGridJSONDefaultFlavor)) &&
      WriteFile(dir + "point.json", QZSystem::QZScalarGridToJSONString(point, 0)) &&
      WriteFile(
          dir + "gridvec.json",
          Handler("Chem.GridVec").BytesToJSON(Handler("Chem.GridVec").ValueToBytes(&gridVec))) &&
      WriteFile(dir + "molvec.json",
                Handler("Chem.MolVec").BytesToJSON(Handler("Chem.MolVec").ValueToBytes(&mols))) &&
      WriteFile(dir + "mol.json",
                Handler("Chem.Mol").BytesToJSON(Handler("Chem.Mol").ValueToBytes(&mol))) &&
      WriteFile(dir + "record.json", record.ToJSON()) &&
      WriteFile(dir + "mol.gz", Text(Handler("Chem.Mol").ValueToBytes(&mol))) &&
      WriteFile(dir + "mol.qzb", plainMol);
  return written ? 0 : 1;
}
