// Compilation of residue patterns: each pattern is read into its instruction sequence, the
// sequences are merged into a tree by their common beginnings, and the tree is laid out in preorder.
#include "chem/perception/residue/qzresiduetemplatecompile.h"

#include <charconv>      // for std::from_chars
#include <cstddef>       // for size_t, std::ptrdiff_t
#include <cstdint>       // for int32_t, uint8_t, uint32_t, UINT8_MAX
#include <cstring>       // for std::strlen
#include <string>        // for std::string, std::to_string
#include <system_error>  // for std::errc
#include <vector>        // for std::vector

#include "chem/model/qzelements.h"                    // for QZChem::QZGetAtomicNumFromSymbol
#include "chem/perception/residue/qzresiduetables.h"  // for QZChem::QZAtomCodeToName
#include "foundation/qzerrorhandler.h"                // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

std::vector<std::string> SplitAtBlanks(const char* text) {
  std::vector<std::string> tokens;
  std::string token;
  for (const char* c = text ? text : ""; ; ++c) {
    if (*c == ' ' || *c == '\0') {
      if (!token.empty()) tokens.push_back(token);
      token.clear();
      if (*c == '\0') break;
    } else {
      token += *c;
    }
  }
  return tokens;
}

// The whole token as a number that fits an instruction argument.
bool ReadNumber(const std::string& token, int32_t& value) {
  if (token.empty()) return false;
  const char* end = token.data() + token.size();
  const auto result = std::from_chars(token.data(), end, value);
  return result.ec == std::errc() && result.ptr == end && value >= 0;
}

// The code whose name, without its blanks, is name; 0 for none.
uint32_t CodeOfBareName(const std::string& name) {
  for (uint32_t code = 1; code <= UINT8_MAX; ++code) {
    const char* full = QZAtomCodeToName(code);
    if (!full) continue;
    std::string bare;
    for (const char* c = full; *c; ++c)
      if (*c != ' ') bare += *c;
    if (bare == name) return code;
  }
  return 0;
}

QZResidueInstruction Step(int32_t op, int32_t arg) {
  return {op, arg, -1, -1};
}

struct ReadPattern {
  std::vector<QZResidueInstruction> steps;  // without the accepting instruction
  std::vector<uint8_t> codes;
  uint32_t packedName = 0;
};

// The pattern's instructions and codes, or the reason it cannot be read.
bool Read(const QZResiduePattern& pattern, ReadPattern& read, std::string& problem) {
  if (!pattern.residueName || std::strlen(pattern.residueName) != 3) {
    problem = "the residue name is not three characters";
    return false;
  }
  read.packedName = QZPackResidueName(pattern.residueName);
  const std::vector<std::string> tokens = SplitAtBlanks(pattern.tests);
  int32_t number = 0;
  if (tokens.empty() || !ReadNumber(tokens[0], number)) {
    problem = "the tests do not begin with a count";
    return false;
  }
  read.steps = {Step(QZResidueOp::Expand, 0), Step(QZResidueOp::Count, number)};
  int32_t matched = 1;
  for (size_t i = 1; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    int32_t ring = 0;
    if (token[0] == 'R' && ReadNumber(token.substr(1), ring)) {
      if (ring >= matched) {
        problem = "ring test " + token + " names an atom not matched yet";
        return false;
      }
      read.steps.push_back(Step(QZResidueOp::Ring, ring));
    } else if (i + 1 < tokens.size() && ReadNumber(tokens[i + 1], number)) {
      const uint32_t element = QZGetAtomicNumFromSymbol(token.c_str());
      if (element == 0) {
        problem = "unknown element " + token;
        return false;
      }
      read.steps.push_back(Step(QZResidueOp::Element, static_cast<int32_t>(element)));
      read.steps.push_back(Step(QZResidueOp::Expand, 0));
      read.steps.push_back(Step(QZResidueOp::Count, number));
      ++matched;
      ++i;
    } else {
      const uint32_t code = CodeOfBareName(token);
      if (code == 0) {
        problem = "unknown atom name " + token;
        return false;
      }
      read.steps.push_back(Step(QZResidueOp::Named, static_cast<int32_t>(code)));
    }
  }
  const std::vector<std::string> names = SplitAtBlanks(pattern.atomNames);
  if (names.size() != static_cast<size_t>(matched)) {
    problem = std::to_string(names.size()) + " atom names for " + std::to_string(matched) +
              " matched atoms";
    return false;
  }
  if (names.size() > QZResidueMatchCapacity) {
    problem = "more atoms than a match holds";
    return false;
  }
  for (const std::string& name : names) {
    const uint32_t code = CodeOfBareName(name);
    if (code == 0) {
      problem = "unknown atom name " + name;
      return false;
    }
    read.codes.push_back(static_cast<uint8_t>(code));
  }
  return true;
}

// Order among siblings. Ring and name tests come before element tests, which would also take the
// atom they test. A count of 0 comes before the other counts, so that when it fails its fallback is
// remembered before the longer patterns are tried. The accepting instruction, which has no failure
// continuation, comes last.
int Rank(const QZResidueInstruction& instruction) {
  switch (instruction.op) {
    case QZResidueOp::Ring:
    case QZResidueOp::Named:
      return 0;
    case QZResidueOp::Count:
      return instruction.arg == 0 ? 0 : 1;
    case QZResidueOp::Accept:
      return 2;
    default:
      return 1;
  }
}

class Tree {
 public:
  Tree() : nodes_(1) {}

  // False when an equal pattern was added before.
  bool Add(const ReadPattern& read) {
    size_t node = 0;
    for (const QZResidueInstruction& step : read.steps) node = ChildFor(node, step);
    for (size_t child : nodes_[node].children)
      if (nodes_[child].instruction.op == QZResidueOp::Accept) return false;
    QZResidueInstruction accept = Step(QZResidueOp::Accept, static_cast<int32_t>(read.packedName));
    accept.onSuccess = static_cast<int32_t>(read.codes.size());
    accept.onFailure = static_cast<int32_t>(codes_.size());
    codes_.insert(codes_.end(), read.codes.begin(), read.codes.end());
    AddChild(node, accept);
    return true;
  }

  // Preorder: a node's first child follows it, and its next sibling follows its subtree.
  QZResidueProgram LayOut() const {
    std::vector<int32_t> position(nodes_.size(), -1);
    std::vector<size_t> order;
    std::vector<size_t> stack(nodes_[0].children.rbegin(), nodes_[0].children.rend());
    while (!stack.empty()) {
      const size_t node = stack.back();
      stack.pop_back();
      position[node] = static_cast<int32_t>(order.size());
      order.push_back(node);
      stack.insert(stack.end(), nodes_[node].children.rbegin(), nodes_[node].children.rend());
    }
    QZResidueProgram program;
    program.codes = codes_;
    for (size_t node : order) {
      QZResidueInstruction instruction = nodes_[node].instruction;
      if (instruction.op != QZResidueOp::Accept) {
        const std::vector<size_t>& children = nodes_[node].children;
        instruction.onSuccess = children.empty() ? -1 : position[children.front()];
        instruction.onFailure = NextSibling(node) ? position[NextSibling(node)] : -1;
      }
      program.instructions.push_back(instruction);
    }
    return program;
  }

 private:
  struct Node {
    QZResidueInstruction instruction;
    size_t parent;
    std::vector<size_t> children;
  };

  size_t ChildFor(size_t node, const QZResidueInstruction& step) {
    for (size_t child : nodes_[node].children) {
      const QZResidueInstruction& existing = nodes_[child].instruction;
      if (existing.op == step.op && existing.arg == step.arg) return child;
    }
    return AddChild(node, step);
  }

  size_t AddChild(size_t node, const QZResidueInstruction& instruction) {
    const size_t child = nodes_.size();
    nodes_.push_back({instruction, node, {}});
    std::vector<size_t>& children = nodes_[node].children;
    size_t at = children.size();
    while (at > 0 && Rank(nodes_[children[at - 1]].instruction) > Rank(instruction)) --at;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), child);
    return child;
  }

  // 0 (the root, never a sibling) for none.
  size_t NextSibling(size_t node) const {
    const std::vector<size_t>& siblings = nodes_[nodes_[node].parent].children;
    for (size_t i = 0; i + 1 < siblings.size(); ++i)
      if (siblings[i] == node) return siblings[i + 1];
    return 0;
  }

  std::vector<Node> nodes_;  // nodes_[0] is the root above the first instruction
  std::vector<uint8_t> codes_;
};

}  // namespace

QZResidueProgram QZCompileResiduePatterns(const QZResiduePattern* patterns, size_t count) {
  Tree tree;
  for (size_t i = 0; i < count; ++i) {
    const QZResiduePattern& pattern = patterns[i];
    ReadPattern read;
    std::string problem;
    if (Read(pattern, read, problem) && !tree.Add(read)) problem = "it repeats an earlier pattern";
    if (!problem.empty()) {
      QZErrorHandler::Warning("QZCompileResiduePatterns: pattern %zu (%s \"%s\") left out: %s", i,
                              pattern.residueName ? pattern.residueName : "(null)",
                              pattern.tests ? pattern.tests : "(null)", problem.c_str());
    }
  }
  return tree.LayOut();
}

}  // namespace QZChem
