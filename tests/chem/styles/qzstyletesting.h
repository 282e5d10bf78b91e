// Test helpers of the display styles: reading and writing styles, colorers and lists through their
// JSON texts with the warnings the reads gave, and small molecules to carry lists.
#ifndef QZ_TESTS_CHEM_STYLES_QZSTYLETESTING_H
#define QZ_TESTS_CHEM_STYLES_QZSTYLETESTING_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "chem/formats/smiles/qzsmilesline.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/styles/qz3dmolstyle.h"
#include "chem/styles/qzstylecolorer.h"
#include "chem/styles/qzstylelist.h"
#include "foundation/qzjsonwriter.h"
#include "tests/foundation/qzerrortesting.h"

namespace QZStyleTesting {

// What a call returned and the messages (level, text) it gave.
struct Outcome {
  bool ok = false;
  std::vector<QZErrorTesting::Message> messages;
  // Matches a part of a message, so a test can name the telling words without the whole text. The
  // level is not looked at, and an outcome without messages gives false.
  bool Said(const std::string& text) const {
    for (const auto& message : messages) {
      if (message.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// Runs the call once while the recorder is installed, then hands back its return value together
// with what it reported. The other Read helpers go through here, so a test can check result and
// warnings from one object.
inline Outcome Recorded(const std::function<bool()>& call) {
  QZErrorTesting::RecordingHandler recorder;
  Outcome outcome;
  {
    // The inner block ends the life of the scoped handler before the messages are collected, and
    // while the recorder it refers to still exists.
    QZErrorTesting::ScopedHandler installed(recorder);
    outcome.ok = call();
  }
  outcome.messages = recorder.Messages();
  return outcome;
}

// Malformed text is not reported here: the document stays a JSON null and goes to the reader as
// such. The flag lets NaN and Inf stand as numbers, which plain JSON forbids.
inline rapidjson::Document Parse(const std::string& text) {
  rapidjson::Document document;
  document.Parse<rapidjson::kParseNanAndInfFlag>(text.c_str());
  return document;
}

template <class T, class Write>
std::string TextOf(const T& value, Write write) {
  rapidjson::StringBuffer buffer;
  QZSystem::QZJSONWriter writer(buffer);
  write(value, writer);
  // The return type copies the characters into a string, since the buffer they lie in ends with
  // this function.
  return buffer.GetString();
}

inline std::string StyleText(const QZChem::QZ3DMolStyle& style) {
  return TextOf(style, QZChem::QZ3DMolStyleToJSON);
}

inline std::string ColorerText(const QZChem::QZStyleColorer& colorer) {
  return TextOf(colorer, QZChem::QZStyleColorerToJSON);
}

inline Outcome ReadStyle(const std::string& text, QZChem::QZ3DMolStyle& style) {
  // Parsed ahead of the recorded call, so the outcome holds only what the style reader itself
  // reports.
  const rapidjson::Document document = Parse(text);
  return Recorded([&] { return QZChem::QZ3DMolStyleFromJSON(style, document); });
}

inline Outcome ReadColorer(const std::string& text, QZChem::QZStyleColorer& colorer) {
  const rapidjson::Document document = Parse(text);
  return Recorded([&] { return QZChem::QZStyleColorerFromJSON(document, "atomcolorer", colorer); });
}

inline Outcome ReadList(QZChem::QZMolBase& mol, const std::string& text) {
  // The raw text is passed on without Parse, so the parsing too happens inside the recorded call.
  return Recorded([&] { return QZChem::QZStyleListFromJSONText(mol, text, false); });
}

inline std::unique_ptr<QZChem::QZGraphMolecule> FromSmiles(const std::string& smiles) {
  auto mol = std::make_unique<QZChem::QZGraphMolecule>();
  QZChem::QZSmilesToMolecule(*mol, smiles);
  return mol;
}

// A multi-conformer molecule of the SMILES with count conformers.
inline std::unique_ptr<QZChem::QZFloatMCMol> WithConformers(const std::string& smiles,
                                                            size_t count) {
  auto mol = std::make_unique<QZChem::QZFloatMCMol>();
  QZChem::QZSmilesToMolecule(*mol, smiles);
  // Three floats for each atom index, sized by the index limit rather than by the atom count.
  std::vector<float> coords(3 * mol->GetMaxAtomIdx(), 0.0f);
  while (mol->NumConfs() < count) {
    // Moves the first x coordinate by one before each addition, so no two of the added conformers
    // share coordinates.
    coords[0] += 1.0f;
    mol->NewConf(coords.data());
  }
  return mol;
}

inline QZChem::QZ3DMolStyle StyleWith(uint32_t id, int32_t value) {
  QZChem::QZ3DMolStyle style;
  style.SetInt(id, value);
  return style;
}

}  // namespace QZStyleTesting

#endif
