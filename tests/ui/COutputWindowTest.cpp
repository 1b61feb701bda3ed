// The output window beside the wizard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <atomic>
#include <thread>

#include "GuiWizard.h"
#include "app/CDeployController.h"
#include "core/CDeployVeskCommon.h"
#include "ui/COutputWindow.h"

namespace {

TEST(OutputWindow, ShowsEveryLogEntryAndTheLogStillGoesToStandardError) {
  uitest::GuiWizard w;
  COutputWindow& output = w.session->output();
  EXPECT_TRUE(output.isVisible());
  // Beside the wizard, where the screen has room for both; on the screen in any case.
  const QRect screen = w.window().screen()->availableGeometry();
  if (screen.width() >= w.window().frameGeometry().width() + output.frameGeometry().width()) {
    EXPECT_EQ(output.x(), w.window().frameGeometry().right() + 1);
  }
  EXPECT_TRUE(screen.contains(output.frameGeometry()));
  EXPECT_EQ(output.height(), w.window().height());
  testing::internal::CaptureStderr();
  w.controller().getCommon().WriteLog("+++ first step...");
  w.controller().getCommon().WriteLog("two\r\nlines");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(output.text(), "+++ first step...\ntwo\nlines");
  EXPECT_EQ(err, "+++ first step...\ntwo\r\nlines\n");
}

TEST(OutputWindow, EntriesFromAnotherThreadShowWhileThatThreadWaits) {
  COutputWindow output;
  output.show();
  std::atomic<bool> seen = false;
  std::thread deployment([&] {
    output.appendEntry(">>>exec: a long tool");
    while (!seen) std::this_thread::yield();  // the tool runs on
    output.appendEntry("done");
  });
  // The window's thread shows the first entry while the other thread is still waiting.
  while (!seen) {
    QApplication::processEvents();
    seen = output.text() == ">>>exec: a long tool";
  }
  deployment.join();
  QApplication::processEvents();
  EXPECT_EQ(output.text(), ">>>exec: a long tool\ndone");
}

// The errors a deployment went past, as the batch mode counts them: its "!!!error: " lines,
// and each question answered Yes that no such line came before.
TEST(OutputWindow, CountsTheErrorsADeploymentWentPast) {
  COutputWindow output;
  output.appendEntry("!!!error: before the deployment");
  output.startCounting();
  output.appendEntry("+++ a step");
  output.appendEntry("!!!error: a script failed");
  output.answeredYes();  // its question: the same error
  output.answeredYes();  // a question of its own (a missing tool)
  output.appendEntry("ERROR - a tool's own line");
  EXPECT_EQ(output.errorsGonePast(), 2);
  output.showLastWord("The end.");
  output.appendEntry("!!!error: after it");
  EXPECT_EQ(output.errorsGonePast(), 2);
  EXPECT_TRUE(output.text().endsWith("\n\nThe end.\n!!!error: after it"));
}

}  // namespace
