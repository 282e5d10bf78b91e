// Molecules from SMILES text, for building test and example molecules quickly.
#include <Python.h>

#include <string>

#include "chem/model/qzmolbase.h"
#include "chem/smiles/qzsmilesparse.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

// Adds the text's molecule to the molecule (the parser never clears it); False when the text is
// refused, with the parser's warning written through the error handler.
PyObject* ParseSmiles(PyObject*, PyObject* args) {
  return Call<MolTarget, std::string>(
      args, "QZParseSmiles", [](QZChem::QZMolBase& mol, const std::string& text) -> PyObject* {
        if (!WithoutNulCharacter(text, "QZParseSmiles", 2)) return nullptr;
        return QZPy::FromBool(QZChem::QZParseSmiles(mol, text, QZChem::QZSmilesParseOptions{}));
      });
}

const QZPy::MethodRegistration kSmilesMethods{
    {"QZParseSmiles", &ParseSmiles, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
