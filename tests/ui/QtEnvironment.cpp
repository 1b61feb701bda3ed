// The windows' tests run in one Qt application on the offscreen platform, with the English
// strings of the string table beside the test program, as the program loads them, and the
// 11-pixel font the windows' twips were drawn for (so the windows have the system's sizes).
// Qt's warnings are printed (so a test that causes one fails as noisy), except the offscreen
// platform's notes on what it cannot do.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/Paths.h"
#include "platform/ResourceLibrary.h"
#include "platform/ResourceStrings.h"

namespace {

void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (message.startsWith("This plugin does not support")) return;
  std::cerr << "Qt: " << message.toStdString() << "\n";
}

class QtEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    runtime_ = std::make_unique<QTemporaryDir>();
    // Qt wants a runtime folder of its own, owner-only; the test run makes one.
    setenv("XDG_RUNTIME_DIR", runtime_->path().toLocal8Bit().constData(), 1);
    qInstallMessageHandler(qtMessage);
    static int argc = 1;
    static char name[] = "deploy_ui_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    QApplication::setFont(font);
    std::optional<platform::ResourceLibrary> english =
        platform::ResourceLibrary::open(platform::exeDir(), "en");
    platform::loadResourceStrings(english ? &*english : nullptr);
  }
  void TearDown() override {
    application_.reset();
    runtime_.reset();
  }

 private:
  std::unique_ptr<QTemporaryDir> runtime_;
  std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const g_qt = testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
