/*
 * Supplies the process-wide user interface: the one last set, or else a terminal version that
 * never waits for input.
 */
#include "platform/UserInterface.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/Text.h"

namespace platform {
namespace {

class TerminalUserInterface final : public IUserInterface {
 public:
  bool askYesNo(const std::string& text, const std::string& title) override {
    std::cerr << title << ": " << text::forTerminal(text) << "\n(answered No)\n";
    return false;
  }
  void showMessage(const std::string& text, const std::string& title, MessageIcon) override {
    if (!title.empty()) std::cerr << title << ": ";
    std::cerr << text::forTerminal(text) << "\n";
  }
  // std::exit destroys static objects but does not unwind the stack, so destructors of the
  // callers' local objects do not run.
  [[noreturn]] void endProcess(int exitCode) override {
    std::cerr.flush();
    std::fflush(nullptr);
    std::exit(exitCode);
  }
};

TerminalUserInterface g_terminal;
IUserInterface* g_current = nullptr;

}  // namespace

IUserInterface& userInterface() { return g_current ? *g_current : g_terminal; }
// The pointer is not owned; the object must outlive its use here.
void setUserInterface(IUserInterface* ui) { g_current = ui; }

}  // namespace platform
