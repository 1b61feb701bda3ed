#include "umbrello/UmbrelloHost.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "host/Host.h"
#include "modeldoc/DocJ2EEService.h"
#include "platform/DeployError.h"
#include "platform/InputFile.h"
#include "platform/Text.h"
#include "umbrello/UmbrelloFile.h"

namespace fs = std::filesystem;

namespace umbrello {

namespace {

// Umbrello's Save As offers its file gzipped or bzip2ed in a tar archive too.
constexpr const char* kEndings[] = {".xmi", ".xmi.tgz", ".xmi.tar.bz2"};

bool isCompressed(const std::string& text) { return text.starts_with("\x1f\x8b") || text.starts_with("BZh"); }

}  // namespace

bool isUmbrelloFile(const std::string& path) {
  const std::string lower = text::lowerAscii(path);
  for (const std::string_view ending : kEndings)
    if (lower.size() > ending.size() && lower.ends_with(ending)) return true;
  return false;
}

OpenedModel openUmbrelloFile(const std::string& path, bool withText) {
  std::string text, why;
  if (!platform::readInputFile(path, modeldoc::ModelDocument::kMaxFileSize, &text, &why))
    throw platform::DeployError(
        "UmbrelloFile.open", text::forMessage(path, 1024) + ": cannot read the Umbrello file (" + why + ")");
  if (isCompressed(text))
    throw platform::DeployError(
        "UmbrelloFile.open",
        text::forMessage(path, 1024) +
            ": Umbrello saved this file compressed, and the wizard reads the uncompressed file: save it in "
            "Umbrello with File > Save As as \"XMI File (*.xmi)\", or unpack it (tar xf)");
  const std::string sidePath = sideFileOf(path);
  std::optional<std::string> side;
  std::error_code error;
  if (fs::exists(sidePath, error)) {
    side.emplace();
    if (!platform::readInputFile(sidePath, modeldoc::ModelDocument::kMaxFileSize, &*side, &why))
      throw platform::DeployError("UmbrelloFile.open", text::forMessage(sidePath, 1024) +
                                                           ": cannot read the side file (" + why + ")");
  }
  return load(std::move(text), path, side, sidePath, fs::absolute(path).parent_path().string(), withText);
}

void installUmbrelloHost(const std::string& path, modeldoc::DocumentOptions options) {
  host::setShellProviderFactory(
      [path, options](const std::string& progId) -> std::unique_ptr<host::ShellProvider> {
        if (progId != modeldoc::kShellProviderProgId) return nullptr;
        OpenedModel opened = openUmbrelloFile(path);
        modeldoc::reportWarnings(opened.warnings, options);
        auto provider = std::make_unique<modeldoc::DocShellProvider>(std::move(opened.document));
        provider->j2ee().setEchoToStderr(options.echoLog);
        return provider;
      });
}

}  // namespace umbrello
