// The format registry after start-up (the Maestro handler), re-registration of extensions with its
// warning, and the order of compound extensions.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "chem/io/qzioformats.h"
#include "chem/io/qzioregistry.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzioregistry_test {

namespace {

using qzio::FormatHandlerRegistry;

// Claims the given extensions and opens nothing.
class FakeHandler final : public qzio::FormatHandler {
 public:
  FakeHandler(std::string name, std::vector<std::string> extensions)
      : name_(std::move(name)), extensions_(std::move(extensions)) {}
  qzio::FormatInfo GetInfo() const override { return {name_, extensions_, "fake", true, false}; }
  std::unique_ptr<qzio::MolSource> OpenSource(const std::string&, const std::any&) override {
    return nullptr;
  }
  std::unique_ptr<qzio::MolSink> OpenSink(const std::string&, const std::any&) override {
    return nullptr;
  }

 private:
  std::string name_;
  std::vector<std::string> extensions_;
};

// Turns a lookup that finds no handler into an empty string, so a miss can be checked with the
// same EXPECT_EQ as a hit.
std::string NameFor(const std::string& file_name) {
  qzio::FormatHandler* handler = FormatHandlerRegistry::Instance().FindForFile(file_name);
  return handler ? handler->GetInfo().name : "";
}

TEST(FormatRegistry, MaestroIsKnownAfterStartUp) {
  EXPECT_EQ(FormatHandlerRegistry::Instance().NumHandlers(), 1u);
  // The second name has a dot in its directory part, which must not be taken for the start of the
  // extension.
  for (const char* name : {"a.mae", "dir.v2/a.maegz", "a.mae.gz"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(NameFor(name), "Maestro");
  }
  // Three ways to miss: ".gz" by itself is claimed by no handler, the match is case-sensitive, and
  // a name without a dot has no extension.
  EXPECT_EQ(NameFor("a.gz"), "");
  EXPECT_EQ(NameFor("a.MAE"), "");
  EXPECT_EQ(NameFor("mae"), "");
  const qzio::FormatInfo info = FormatHandlerRegistry::Instance().FindForFile("a.mae")->GetInfo();
  // Vector equality checks the order as well: longest first, with 7, 6 and 4 characters.
  EXPECT_EQ(info.extensions, (std::vector<std::string>{".mae.gz", ".maegz", ".mae"}));
  EXPECT_TRUE(info.canRead && info.canWrite);
}

// The registrations below use extensions of their own, so that tests run after them in the same
// process (a sanitizer shard) still see the start-up registry.
TEST(FormatRegistry, LastRegistrationOfAnExtensionWins) {
  FormatHandlerRegistry& registry = FormatHandlerRegistry::Instance();
  registry.Register(
      std::make_unique<FakeHandler>("First", std::vector<std::string>{".rr", ".rr.gz", ".rrgz"}));
  // Installed after the first registration, so the recorder holds just what the second one
  // reports.
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scope(recorder);
  // Claims two of First's three extensions. Replacement works per extension, so ".rrgz" must stay
  // with First.
  registry.Register(
      std::make_unique<FakeHandler>("Other", std::vector<std::string>{".rr", ".rr.gz"}));
  EXPECT_EQ(NameFor("a.rr"), "Other");
  EXPECT_EQ(NameFor("a.rr.gz"), "Other");
  EXPECT_EQ(NameFor("a.rrgz"), "First");
  const std::vector<QZErrorTesting::Message> expected = {
      {QZSystem::QZErrorLevel::Warning, "qzio: extension '.rr' re-registered (was First, now Other)"},
      {QZSystem::QZErrorLevel::Warning,
       "qzio: extension '.rr.gz' re-registered (was First, now Other)"}};
  EXPECT_EQ(recorder.Messages(), expected);
}

TEST(FormatRegistry, LongerCompoundExtensionsAreTriedFirst) {
  FormatHandlerRegistry& registry = FormatHandlerRegistry::Instance();
  // ".gz.ss.gz" (nine characters) is tried before ".ss.gz" (six); ".s.gz" (five) after it.
  registry.Register(std::make_unique<FakeHandler>("Middle", std::vector<std::string>{".ss.gz"}));
  // Registered after "Middle" on purpose: if lookup followed the order of registration,
  // "x.gz.ss.gz" would go to "Middle", because it ends in ".ss.gz" too.
  registry.Register(std::make_unique<FakeHandler>("Long", std::vector<std::string>{".gz.ss.gz"}));
  registry.Register(std::make_unique<FakeHandler>("Short", std::vector<std::string>{".s.gz"}));
  EXPECT_EQ(NameFor("x.gz.ss.gz"), "Long");
  EXPECT_EQ(NameFor("x.ss.gz"), "Middle");
  // "x.ss.gz" above does not end in ".s.gz", as the character before its last "s" is another "s"
  // and not a dot.
  EXPECT_EQ(NameFor("x.s.gz"), "Short");
  EXPECT_EQ(NameFor("x.mae.gz"), "Maestro");
}

TEST(FormatRegistry, StreamSourcesAreRefusedByDefault) {
  // Used directly and not registered. FakeHandler does not override OpenStreamSource, so the call
  // below reaches the base class.
  FakeHandler handler("Fake", {".fake"});
  try {
    handler.OpenStreamSource(nullptr, std::any());
    // Reached only if the call returns normally. FAIL records the failure and leaves the test, so
    // it does not end up in the catch below.
    FAIL() << "no exception";
  } catch (const qzio::FormatError& error) {
    EXPECT_STREQ(error.what(), "qzio: stream-based reading not supported for this format");
  }
}

}  // namespace

}  // namespace qzioregistry_test
