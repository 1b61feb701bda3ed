// The wizard's title, which names the model file that the program was given.

#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <optional>
#include <string>

#include "config/CQuayloCfg.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "platform/Paths.h"
#include "platform/ResourceLibrary.h"
#include "platform/ResourceStrings.h"
#include "support/TestSupport.h"
#include "ui/COutputWindow.h"
#include "ui/CWizardSession.h"
#include "ui/frmWizard.h"
#include "umbrello/UmbrelloHost.h"

namespace {

// The string table of a language while it lives; English, as the windows' tests have it, after.
struct StringTable {
  explicit StringTable(const char* language) { load(language); }
  ~StringTable() { load("en"); }
  static void load(const char* language) {
    const std::optional<platform::ResourceLibrary> table =
        platform::ResourceLibrary::open(platform::exeDir(), language);
    ASSERT_TRUE(table.has_value()) << language;
    platform::loadResourceStrings(&*table);
  }
};

// Resource string 15, then the file's name, in each language, for a model document and a model
// drawn in Umbrello alike; the wizard opened on that model.
TEST(WizardTitle, NamesTheModelFile) {
  const struct {
    const char* language;
    const char* file;
    const char* title;
  } cases[] = {
      {"en", "examples/shop/model.xml", "J2EE Deployment Wizard - model.xml"},
      {"en", "examples/shop/shop.xmi", "J2EE Deployment Wizard - shop.xmi"},
      {"de", "examples/shop/shop.xmi", "J2EE-Verteilungsassistent - shop.xmi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.file);
    const StringTable strings(c.language);
    testsupport::ScopedTempDir temp;
    testsupport::RecordingUserInterface answers;
    const std::string path = testsupport::sourcePath(c.file).string();
    const modeldoc::DocumentOptions quiet{false, false, {}};
    if (umbrello::isUmbrelloFile(path))
      umbrello::installUmbrelloHost(path, quiet);
    else
      modeldoc::installModelDocumentHost(path, quiet);
    CQuayloCfg quaylo;
    quaylo.load(platform::exeDir() + "/quaylo.xml");
    ui::CWizardSession session(quaylo, {}, {}, std::filesystem::path(path).filename().string());
    EXPECT_EQ(session.wizard().windowTitle().toStdString(), c.title);
    EXPECT_GT(session.wizard().findChild<QComboBox*>("comboTarget")->count(), 0);
    EXPECT_TRUE(answers.messages.empty());
  }
}

// A model's warnings are not left on a terminal the desktop user never sees: the output window
// beside the wizard shows them as the model is read. Here the drawing has lost its side file.
TEST(WizardTitle, TheModelsWarningsShowInTheOutputWindow) {
  testsupport::ScopedTempDir temp;
  testsupport::RecordingUserInterface answers;
  const std::filesystem::path xmi = temp.path() / "copy.xmi";
  std::filesystem::copy_file(testsupport::sourcePath("examples/shop/shop.xmi"), xmi);
  umbrello::installUmbrelloHost(xmi.string(), modeldoc::DocumentOptions{false, false, {}});
  CQuayloCfg quaylo;
  quaylo.load(platform::exeDir() + "/quaylo.xml");
  testing::internal::CaptureStderr();
  ui::CWizardSession session(
      quaylo, [](const ui::HostWindows& windows) { modeldoc::setLogListener(windows.log); }, {}, "copy.xmi");
  const std::string shown = session.output().text().toStdString();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("warning: there is no side file"), std::string::npos);
  EXPECT_NE(shown.find("copy.deploy.xml: warning: there is no side file beside 'copy.xmi'"),
            std::string::npos)
      << shown;
  EXPECT_TRUE(answers.messages.empty());
}

}  // namespace
