// The SMILES entry points: one parser per call, then bond orders from the written bond classes,
// by Kekule assignment or copied as they are.
#include "chem/smiles/qzsmilesparse.h"

#include <cstdint>  // for uint32_t

#include "chem/model/qzbondbase.h"       // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"        // for QZChem::QZPerceived
#include "chem/perception/qzkekulize.h"  // for QZChem::QZKekulize
#include "chem/smiles/qzsmilesparser.h"  // for QZChem::QZSmilesParser
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;

namespace {


// True when a bond was left with the aromatic class as its order.
bool CopyBondClassesToOrders(QZMolBase& mol) {
  bool aromaticOrder = false;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bond->SetOrder(bond->GetIntType());
    if (bond->GetIntType() == QZBondOrder::Aromatic) aromaticOrder = true;
  }
  return aromaticOrder;
}

}  // namespace

bool QZParseSmiles(QZMolBase& mol, const char* text, const QZSmilesParseOptions& opts) {
  if (!text) return false;
  QZSmilesParser parser(opts);
  if (!parser.Parse(mol, text)) {
    // What was built still gets bond orders; whether they form a Kekule structure is moot.
    QZKekulize(mol);
    return false;
  }
  if (opts.skipKekulization) {
    if (CopyBondClassesToOrders(mol) && !opts.quiet) {
      QZErrorHandler::Warning(
          "%s : molecule has bond(s) with incorrect bond order due to skipping kekulization!",
          "QZParseSmiles()");
    }
    return true;
  }
  if (QZKekulize(mol)) {
    mol.SetPerceived(QZPerceived::AtomStereo | QZPerceived::BondStereo, true);
    return true;
  }
  if (!opts.quiet) {
    QZErrorHandler::Warning("%s : unable to Kekulize SMILES:", "QZParseSmiles()");
    QZErrorHandler::Warning("%s", text);
  }
  return false;
}

bool QZParseSmiles(QZMolBase& mol, const std::string& text, const QZSmilesParseOptions& opts) {
  return QZParseSmiles(mol, text.c_str(), opts);
}

bool QZParseSmiles(QZMolBase& mol, const std::string& text, bool skipKekulization, bool strict) {
  QZSmilesParseOptions opts;
  opts.skipKekulization = skipKekulization ? 1 : 0;
  opts.strict = strict ? 1 : 0;
  return QZParseSmiles(mol, text.c_str(), opts);
}

}  // namespace QZChem
