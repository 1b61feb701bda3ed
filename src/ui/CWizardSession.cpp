/*
 * Runs the window mode from start to exit code. runWizard makes the Qt application and a session,
 * and the session joins wizard, output window, help viewer and controller by signals and
 * callbacks. The wizard's processEnded leads to wizardEnded, which either emits programEnded at
 * once or keeps the exit code until the output window is closed; runWizard turns programEnded into
 * the end of the event loop. The callbacks hold bare pointers to the windows, so the order in
 * which members and locals are declared matters.
 */
#include "ui/CWizardSession.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QScreen>
#include <QTranslator>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/CDeployController.h"
#include "platform/DeployError.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"
#include "ui/CHelpViewer.h"
#include "ui/COutputWindow.h"
#include "ui/CQtUserInterface.h"
#include "ui/ResText.h"
#include "ui/Twips.h"
#include "ui/WindowUtils.h"
#include "ui/frmWizard.h"

namespace ui {
namespace {

namespace strings = platform::strings;

// An empty value counts as unset, so DISPLAY= in the environment answers false.
bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

CWizardSession::CWizardSession(CQuayloCfg& cfg, HostWiring wire, std::string logFile,
                               const std::string& modelName)
    : output_(std::make_unique<COutputWindow>()),
      help_(std::make_unique<CHelpViewer>()),
      wiring_{std::move(wire)},
      logFile_(std::move(logFile)),
      wizard_(std::make_unique<frmWizard>()) {
  // One arg call fills in both texts, so a model name that itself contains %1 is not taken for a
  // place to fill.
  if (!modelName.empty())
    wizard_->setWindowTitle(
        resText(strings::kWizardTitle).arg(resText(15), QString::fromStdString(modelName)));
  // Wired before Execute, so what the host logs while the controller starts already reaches the
  // output window. wiring_ is declared after both windows and so is destroyed before them, handing
  // the host empty functions while these pointers are still valid.
  if (wiring_.wire) {
    wiring_.wire({[output = output_.get()](const std::string& entry) { output->appendEntry(entry); },
                  [help = help_.get()](const std::string& topic) { help->showTopic(topic); }});
  }
  connect(wizard_.get(), &frmWizard::deploymentStarted, output_.get(), &COutputWindow::startCounting);
  connect(wizard_.get(), &frmWizard::processEnded, this, [this](int exitCode) { wizardEnded(exitCode); });
  // exitCode_ is read when the output window closes, so the signal carries the code that
  // wizardEnded stored.
  connect(output_.get(), &COutputWindow::closedAfterEnd, this, [this] { emit programEnded(exitCode_); });
  controller_ = std::make_unique<CDeployController>();
  controller_->setQuaylo(&cfg);
  controller_->setStopsWhereNothingIsTicked(true);
  controller_->setForm(wizard_.get());
  controller_->Execute();
  // The wizard and the output window side by side, the pair centred where the screen has room.
  const QScreen* screen = wizard_->screen();
  const int pair = wizard_->frameGeometry().width() + output_->frameGeometry().width();
  // Moving the wizard left by half the output window's width centres the pair: a width of 600
  // pixels gives 300, passed as -4500 twips, which centerForm turns back into -300.
  if (screen && pair <= screen->availableGeometry().width())
    ui::centerForm(wizard_.get(), -ui::toTwips(output_->frameGeometry().width() / 2), 0);
  output_->show();
  output_->placeBeside(wizard_.get());
  wizard_->raise();
  wizard_->activateWindow();
}

CWizardSession::~CWizardSession() {
  // The wizard goes before the controller it forwards to.
  wizard_.reset();
  controller_.reset();
}

void CWizardSession::wizardEnded(int exitCode) {
  // Closed before anything was deployed, or while a deployment runs that nothing can wait
  // for: the program ends now.
  if (wizard_->isDeploying() || wizard_->result() == frmWizard::Result::Closed) {
    emit programEnded(exitCode);
    return;
  }
  exitCode_ = exitCode;
  output_->catchUp();
  QString line;
  switch (wizard_->result()) {
    case frmWizard::Result::Deployed: {
      const int errors = output_->errorsGonePast();
      line = errors == 0   ? resText(strings::kDeploymentSucceeded)
             : errors == 1 ? resText(strings::kDeploymentOneError)
                           : resText(strings::kDeploymentErrors).arg(errors);
      break;
    }
    case frmWizard::Result::Stopped:
      line = resText(strings::kDeploymentStopped);
      break;
    case frmWizard::Result::Failed:
    case frmWizard::Result::Closed:
      line = resText(strings::kWizardStopped).arg(QString::fromStdString(wizard_->failure()));
      break;
  }
  if (!logFile_.empty()) line += " " + resText(strings::kLogFileIs).arg(QString::fromStdString(logFile_));
  output_->showLastWord(line);
}

void CWizardSession::listenTo(CQtUserInterface& boxes) {
  boxes.setAnsweredYes([output = output_.get()] { output->answeredYes(); });
  // Only what a running deployment asked or said: the wizard's own boxes, and an error that
  // ends it (which the last line names), are not the deployment's.
  boxes.setShown([this](const QString& text) {
    if (wizard_->isDeploying()) output_->echo(text);
  });
}

namespace {

class FontScaledStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight: {
        const QFontMetrics text(widget ? widget->font() : QApplication::font());
        // This can only enlarge: a text height of 30 gives 24 and replaces a base of 13, while a
        // height of 15 gives 12 and the base stays.
        return std::max(base, text.height() * 4 / 5);
      }
      default:
        return base;
    }
  }
};

}  // namespace

void installFontScaledStyle() { QApplication::setStyle(new FontScaledStyle); }

std::unique_ptr<QTranslator> installQtTranslations() {
  const QString language = resText(strings::kLanguage);
  if (language.isEmpty() || language == "en") return nullptr;
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  // The application does not own an installed translator, and a destroyed one is removed from it,
  // so the caller has to keep the result.
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

int runWizard(CQuayloCfg& cfg, const HostWiring& wire, const std::string& logFile,
              const std::string& modelName) {
  // Checked before QApplication is made, as Qt aborts the process when it cannot open a display. A
  // platform named in QT_QPA_PLATFORM, such as offscreen, may need none.
  if (!isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
    std::cerr << "j2eedeploy: there is no display to show the wizard on (DISPLAY is not set); "
                 "--batch runs it without a window\n";
    return 1;
  }
  // QApplication keeps references to argc and argv, so they must stay valid as long as it lives.
  static int argc = 1;
  static char name[] = "j2eedeploy";
  static char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  // The output window may outlast the wizard and the exit code comes with programEnded, so a
  // closing window must not end the loop by itself.
  application.setQuitOnLastWindowClosed(false);
  installFontScaledStyle();
  const std::unique_ptr<QTranslator> qtTexts = installQtTranslations();
  CQtUserInterface userInterface;
  // Declared last so that it is destroyed first, while the user interface, the translator and the
  // application its widgets need still exist.
  std::unique_ptr<CWizardSession> session;
  try {
    session = std::make_unique<CWizardSession>(cfg, wire, logFile, modelName);
  } catch (const platform::DeployError& error) {
    std::cerr << error.description() << "\n";
    platform::userInterface().showMessage(error.description(), platform::resString(15),
                                          platform::MessageIcon::Error);
    return 1;
  } catch (const platform::ProcessEnded& ended) {
    return ended.exitCode;
  }
  // A Yes to a deployment's question is an error it went past, when no error line said so.
  session->listenTo(userInterface);
  QObject::connect(session.get(), &CWizardSession::programEnded, &application, [&](int exitCode) {
    // A deployment the user chose to abandon cannot be waited for.
    if (session->wizard().isDeploying()) ui::endProcessNow(exitCode);
    // This only asks the loop to stop; the session is destroyed after exec returns, not inside its
    // own signal.
    QCoreApplication::exit(exitCode);
  });
  return application.exec();
}

}  // namespace ui
