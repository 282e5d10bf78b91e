// Substructure matches of a SMARTS pattern, for scripts that test molecules against a pattern. A
// pattern that does not parse raises ValueError rather than answering that nothing matches.
#include <Python.h>

#include <cstdint>
#include <string>

#include "chem/match/qzmatch.h"
#include "chem/match/qzsubsearch.h"
#include "chem/model/qzmolbase.h"
#include "foundation/qziterhandle.h"
#include "python/qzchem/qzchemarguments.h"
#include "python/runtime/qzpymethods.h"

namespace QZPyChem {

namespace {

// (molecule, SMARTS, unique): the number of matches, up to the search's default limit.
PyObject* CountSmartsMatches(PyObject*, PyObject* args) {
  const char* function = "QZCountSmartsMatches";
  return Call<MolTarget, std::string, bool>(
      args, function,
      [function](QZChem::QZMolBase& mol, const std::string& smarts, bool unique) -> PyObject* {
        if (!WithoutNulCharacter(smarts, function, 2)) return nullptr;
        const QZChem::QZSubSearch search(smarts.c_str());
        if (search.HasParseError()) {
          PyErr_Format(PyExc_ValueError, "%s: the SMARTS \"%s\" does not parse", function,
                       smarts.c_str());
          return nullptr;
        }
        uint32_t count = 0;
        for (QZSystem::QZIterHandle<QZChem::QZMatchBase> match(search.Match(mol, unique)); match;
             ++match) {
          if (match->IsValid()) ++count;
        }
        return PyLong_FromUnsignedLong(count);
      });
}

const QZPy::MethodRegistration kSmartsMethods{
    {"QZCountSmartsMatches", &CountSmartsMatches, METH_VARARGS, nullptr},
};

}  // namespace

}  // namespace QZPyChem
