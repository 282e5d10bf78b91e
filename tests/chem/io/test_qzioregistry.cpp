// The format registry after start-up (the Maestro handler), re-registration of extensions with its
// warning, and the order of compound extensions. Each test runs in a process of its own, so the
// handlers registered here do not leak into other tests.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "chem/io/qzioformats.h"
#include "chem/io/qzioregistry.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "tests/foundation/qzerrortesting.h"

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

std::string NameFor(const std::string& file_name) {
  qzio::FormatHandler* handler = FormatHandlerRegistry::Instance().FindForFile(file_name);
  return handler ? handler->GetInfo().name : "";
}

TEST(FormatRegistry, MaestroIsKnownAfterStartUp) {
  EXPECT_EQ(FormatHandlerRegistry::Instance().NumHandlers(), 1u);
  for (const char* name : {"a.mae", "dir.v2/a.maegz", "a.mae.gz"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(NameFor(name), "Maestro");
  }
  EXPECT_EQ(NameFor("a.gz"), "");
  EXPECT_EQ(NameFor("a.MAE"), "");
  EXPECT_EQ(NameFor("mae"), "");
  const qzio::FormatInfo info = FormatHandlerRegistry::Instance().FindForFile("a.mae")->GetInfo();
  EXPECT_EQ(info.extensions, (std::vector<std::string>{".mae.gz", ".maegz", ".mae"}));
  EXPECT_TRUE(info.canRead && info.canWrite);
}

TEST(FormatRegistry, LastRegistrationOfAnExtensionWins) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scope(recorder);
  FormatHandlerRegistry::Instance().Register(
      std::make_unique<FakeHandler>("Other", std::vector<std::string>{".mae", ".mae.gz"}));
  EXPECT_EQ(NameFor("a.mae"), "Other");
  EXPECT_EQ(NameFor("a.mae.gz"), "Other");
  EXPECT_EQ(NameFor("a.maegz"), "Maestro");
  const std::vector<QZErrorTesting::Message> expected = {
      {QZSystem::QZErrorLevel::Warning, "qzio: extension '.mae' re-registered (was Maestro, now Other)"},
      {QZSystem::QZErrorLevel::Warning,
       "qzio: extension '.mae.gz' re-registered (was Maestro, now Other)"}};
  EXPECT_EQ(recorder.Messages(), expected);
}

TEST(FormatRegistry, LongerCompoundExtensionsAreTriedFirst) {
  FormatHandlerRegistry& registry = FormatHandlerRegistry::Instance();
  // ".gz.mae.gz" (ten characters) is tried before ".mae.gz" (seven); ".e.gz" (five) after it.
  registry.Register(std::make_unique<FakeHandler>("Long", std::vector<std::string>{".gz.mae.gz"}));
  registry.Register(std::make_unique<FakeHandler>("Short", std::vector<std::string>{".e.gz"}));
  EXPECT_EQ(NameFor("x.gz.mae.gz"), "Long");
  EXPECT_EQ(NameFor("x.mae.gz"), "Maestro");
  EXPECT_EQ(NameFor("x.e.gz"), "Short");
}

TEST(FormatRegistry, StreamSourcesAreRefusedByDefault) {
  FakeHandler handler("Fake", {".fake"});
  try {
    handler.OpenStreamSource(nullptr, std::any());
    FAIL() << "no exception";
  } catch (const qzio::FormatError& error) {
    EXPECT_STREQ(error.what(), "qzio: stream-based reading not supported for this format");
  }
}

}  // namespace
