// The wizard's title, which names the model file that the program was given.

#include <gtest/gtest.h>

#include <QComboBox>
#include <filesystem>
#include <string>

#include "config/CQuayloCfg.h"
#include "modeldoc/DocShellProvider.h"
#include "platform/Paths.h"
#include "platform/ResourceStrings.h"
#include "support/TestSupport.h"
#include "ui/CWizardSession.h"
#include "ui/frmWizard.h"
#include "umbrello/UmbrelloHost.h"

namespace {

// The resource string's title, then the file's name, for a model document and a model drawn
// in Umbrello alike; the wizard opened on that model.
TEST(WizardTitle, NamesTheModelFile) {
  for (const char* file : {"examples/shop/model.xml", "examples/shop/shop.xmi"}) {
    SCOPED_TRACE(file);
    testsupport::ScopedTempDir temp;
    testsupport::RecordingUserInterface answers;
    const std::string path = testsupport::sourcePath(file).string();
    const modeldoc::DocumentOptions quiet{false, false, {}};
    if (umbrello::isUmbrelloFile(path))
      umbrello::installUmbrelloHost(path, quiet);
    else
      modeldoc::installModelDocumentHost(path, quiet);
    CQuayloCfg quaylo;
    quaylo.load(platform::exeDir() + "/quaylo.xml");
    const std::string name = std::filesystem::path(path).filename().string();
    ui::CWizardSession session(quaylo, {}, {}, name);
    EXPECT_EQ(session.wizard().windowTitle().toStdString(), platform::resString(15) + " - " + name);
    EXPECT_GT(session.wizard().findChild<QComboBox*>("comboTarget")->count(), 0);
    EXPECT_TRUE(answers.messages.empty());
  }
}

}  // namespace
