// Photographs the real windows on a model document: the wizard's five pages for the Sun RI
// target, the folder dialog, the descriptor editor and the output window after Finish on the
// web-server target, as PNG files.
//
//   j2eedeploy_screenshots OUTPUT_FOLDER MODEL [--prefix TEXT] [--points N] [--size WxH]
//                          [--pages 0,1,...] [--no-dialogs]
//
// --prefix starts every file's name; --points is the font size (else the 11-pixel font the
// windows' twips were drawn for, so the pictures show the system's sizes); --size makes the
// wizard that large; --pages photographs only those pages; --no-dialogs leaves out the folder
// dialog, the editor and the output window. The language is the locale's, as the program's;
// QT_SCALE_FACTOR=2 photographs at twice the pixels.
//
// Run it under Qt's offscreen platform (tools/screenshots.sh does). It starts the wizard as
// the program does, with TEMP and HOME in a scratch folder of its own (the web server's
// folder too), and presses the wizard's buttons; every question is answered Yes.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "app/CDeployController.h"
#include "config/CDeployTargetCfg.h"
#include "config/CQuayloCfg.h"
#include "core/SelectionTree.h"
#include "modeldoc/DocJ2EEService.h"
#include "modeldoc/DocShellProvider.h"
#include "platform/CodePage.h"
#include "platform/DeployError.h"
#include "platform/Paths.h"
#include "platform/ProcessValues.h"
#include "platform/ResourceLibrary.h"
#include "platform/ResourceStrings.h"
#include "platform/UserInterface.h"
#include "ui/COutputWindow.h"
#include "ui/CQtUserInterface.h"
#include "ui/CWizardSession.h"
#include "ui/GuiThread.h"
#include "ui/WindowUtils.h"
#include "ui/frmDirSelection.h"
#include "ui/frmWizard.h"
#include "ui/frmXMLEditor.h"

namespace {

QString g_out;
QString g_prefix;

void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

bool save(QWidget& window, const QString& name) {
  settle();
  const QString file = QDir(g_out).filePath(g_prefix + name + ".png");
  if (!window.grab().save(file)) {
    std::cerr << "cannot write " << file.toStdString() << "\n";
    return false;
  }
  std::cout << file.toStdString() << "\n";
  return true;
}

// Answers Yes, shows messages on standard error, photographs the descriptor editor.
class ShotUserInterface : public platform::IUserInterface {
 public:
  bool askYesNo(const std::string& text, const std::string&) override {
    std::cerr << text << "\n(answered Yes)\n";
    return true;
  }
  void showMessage(const std::string& text, const std::string&, platform::MessageIcon) override {
    std::cerr << text << "\n";
  }
  [[noreturn]] void endProcess(int exitCode) override { throw platform::ProcessEnded{exitCode}; }
  // The editor as the deployment opens it, on its web.xml; then the deployment goes on.
  void editDescriptors(const std::vector<std::string>& files, IController* controller) override {
    if (!photographEditor) return;
    ui::onGuiThread(qApp, [&] {
      frmXMLEditor editor(ui::getWizardForm());
      for (const std::string& file : files) editor.addFile(file);
      editor.SetController(controller);
      const auto web = std::find_if(files.begin(), files.end(),
                                    [](const std::string& f) { return f.ends_with("/web.xml"); });
      editor.selectFile(web == files.end() ? 0 : static_cast<int>(web - files.begin()));
      editor.show();
      saved &= save(editor, "xml-editor");
    });
  }
  bool saved = true;
  bool photographEditor = true;
};

struct Options {
  std::set<int> pages{0, 1, 2, 3, 4};
  bool dialogs = true;
  int points = 0;
  QSize size;
};

// Answers false for an option it does not know.
bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasValue = i + 1 < argc;
    if (option == "--no-dialogs") {
      options.dialogs = false;
    } else if (option == "--prefix" && hasValue) {
      g_prefix = QString::fromLocal8Bit(argv[++i]);
    } else if (option == "--points" && hasValue) {
      options.points = std::atoi(argv[++i]);
    } else if (option == "--size" && hasValue) {
      const QStringList wh = QString::fromLocal8Bit(argv[++i]).split('x');
      if (wh.size() == 2) options.size = QSize(wh[0].toInt(), wh[1].toInt());
    } else if (option == "--pages" && hasValue) {
      options.pages.clear();
      for (const QString& page : QString::fromLocal8Bit(argv[++i]).split(','))
        options.pages.insert(page.toInt());
    } else {
      return false;
    }
  }
  return true;
}

void click(QWidget& window, const char* name) {
  if (auto* button = window.findChild<QAbstractButton*>(name)) button->click();
  settle();
}

// The scratch folder under a fixed name, so the pictures come out the same at every run;
// made empty for the run and removed after it.
class Scratch {
 public:
  Scratch() : dir_(QDir::tempPath() + "/j2eedeploy-screenshots") {
    QDir(dir_).removeRecursively();
    QDir().mkpath(dir_);
  }
  ~Scratch() { QDir(dir_).removeRecursively(); }
  QString path() const { return dir_; }

 private:
  QString dir_;
};

// A home folder with a few folders in it, for the folder dialog.
QString makeHome(const QString& scratch) {
  const QString home = QDir(scratch).filePath("home/developer");
  for (const char* folder : {"bea", "deploy", "jdk", "projects", "servers", "workspace"})
    QDir().mkpath(QDir(home).filePath(folder));
  return home;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc < 3 || !parseOptions(argc, argv, options)) {
    std::cerr
        << "usage: j2eedeploy_screenshots OUTPUT_FOLDER MODEL [--prefix TEXT] [--points N] [--size WxH] "
           "[--pages 0,1,...] [--no-dialogs]\n";
    return 2;
  }
  Scratch scratch;
  const QString home = makeHome(scratch.path());
  setenv("TEMP", scratch.path().toLocal8Bit().constData(), 1);
  setenv("HOME", home.toLocal8Bit().constData(), 1);
  g_out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(g_out);
  const std::string pagesTarget = "Sun J2EE Reference Implementation (J2EE 1.3)";
  const std::string deployTarget = "Web Server (J2EE 1.2)";

  // Start-up as the program's.
  platform::setCodePage(platform::readAnsiCodePage());
  platform::setFontCharset(platform::charsetForCodePage(platform::codePage()));
  std::optional<platform::ResourceLibrary> library =
      platform::ResourceLibrary::open(platform::exeDir(), platform::userInterfaceLanguage());
  platform::loadResourceStrings(library ? &*library : nullptr);
  CQuayloCfg cfg;
  modeldoc::installModelDocumentHost(argv[2]);

  QApplication application(argc, argv);
  // The font the twips were drawn for, or the size asked for; one family on every machine.
  QFont font("DejaVu Sans");
  if (options.points > 0)
    font.setPointSize(options.points);
  else
    font.setPixelSize(11);
  QApplication::setFont(font);
  ui::installFontScaledStyle();
  const std::unique_ptr<QTranslator> qtTexts = ui::installQtTranslations();
  ShotUserInterface answers;
  answers.photographEditor = options.dialogs;
  platform::setUserInterface(&answers);
  bool ok = true;
  try {
    cfg.load();
    // The web server's folder, as an installation's quaylo.xml would name it.
    if (CDeployTargetCfg* server = cfg.getTargets().find(deployTarget)) {
      const QString webapps = QDir(scratch.path()).filePath("webapps");
      QDir().mkpath(webapps);
      if (CDeployProperty* destination = server->getProperties().find("Destination Directory"))
        destination->value = webapps.toStdString();
      if (CDeployProperty* unit = server->getProperties().find("Deployment Unit Name")) unit->value = "shop";
    }
    ui::CWizardSession session(
        cfg,
        [](const ui::HostWindows& windows) {
          modeldoc::setLogListener(windows.log);
          modeldoc::setHelpListener(windows.help);
        },
        modeldoc::defaultLogFile());
    frmWizard& wizard = session.wizard();
    if (options.size.isValid()) wizard.resize(options.size);
    wizard.selectTarget(pagesTarget);
    auto page = [&](int step) {
      if (!options.pages.count(step)) return;
      for (QTreeView* tree : wizard.findChildren<QTreeView*>()) tree->expandAll();
      ok &= save(wizard, "wizard-step" + QString::number(step));
    };
    page(0);
    if (options.dialogs) {
      frmDirSelection folders(&wizard, home);
      folders.show();
      ok &= save(folders, "folder-dialog");
    }
    for (int step = 1; step <= 4; ++step) {
      click(wizard, "cmdNav_3");
      page(step);
    }
    if (!options.dialogs) {
      platform::setUserInterface(nullptr);
      return ok ? 0 : 1;
    }

    // Back to the start, and the whole web application to the web server.
    while (session.controller().currentStep() > 0) click(wizard, "cmdNav_2");
    wizard.selectTarget(deployTarget);
    wizard.setEditXmlChecked(true);
    click(wizard, "cmdNav_3");
    click(wizard, "cmdNav_3");
    for (TreeNode* category : wizard.webTree().roots()) {
      category->checked = true;
      session.controller().treeNodeChecked(category);
    }
    click(wizard, "cmdNav_3");
    QEventLoop deployment;
    QObject::connect(&wizard, &frmWizard::deploymentFinished, &deployment, &QEventLoop::quit);
    click(wizard, "cmdNav_4");
    if (wizard.isDeploying()) deployment.exec();
    ok &= save(session.output(), "output-window");
  } catch (const platform::DeployError& error) {
    std::cerr << error.description() << "\n";
    ok = false;
  }
  platform::setUserInterface(nullptr);
  return ok && answers.saved ? 0 : 1;
}
