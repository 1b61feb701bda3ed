/*
 * Decides whether a path names an Umbrello drawing, turns the drawing and its optional side file
 * into an opened model, and registers a factory that serves this model to the host. The name is
 * tested before the content, so a file with a known ending is recognised without being opened.
 * Opening reads both files through the size-limited reader, refuses compressed content, and hands
 * the texts to load. The factory reads the drawing only when a provider is requested, so errors in
 * it surface then and not at installation.
 */
#include "umbrello/UmbrelloHost.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// Tests the content and not the name, so a gzip stream (1f 8b) or bzip2 stream (BZh) renamed to
// "shop.xmi" is caught too.
bool isCompressed(const std::string& text) { return text.starts_with("\x1f\x8b") || text.starts_with("BZh"); }

// Whether the first element of a file, past its declaration, comments and DOCTYPE, is the root
// of an Umbrello file: Umbrello saves under any name it is given ("app.xml", "app.xmi~").
bool hasUmbrellosRoot(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;  // opening a FIFO would wait
  std::ifstream in(path, std::ios::binary);
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  // Only the first 4096 bytes are searched. In "<?xml ...?><!-- a --><XMI ...>" the first two
  // rounds skip the declaration and the comment, and the third finds the root.
  for (std::size_t at = head.find('<'); at != std::string::npos; at = head.find('<', at)) {
    const std::string_view rest = std::string_view(head).substr(at);
    const char* close = rest.starts_with("<!--") ? "-->"
                        : rest.starts_with("<?") ? "?>"
                        : rest.starts_with("<!") ? ">"
                                                 : nullptr;
    if (!close) {
      // The character after the name must end it, so "<XMIExtra>" does not count as "<XMI".
      for (const std::string_view root : {"<XMI", "<xmi:XMI"})
        if (rest.starts_with(root) && rest.size() > root.size() &&
            std::string_view(" \t\r\n>/").find(rest[root.size()]) != std::string_view::npos)
          return true;
      return false;
    }
    // A DOCTYPE with an internal subset ends here at its first '>'; the declarations that remain
    // start with "<!" and are skipped in the same way.
    const std::size_t end = head.find(close, at + 2);
    if (end == std::string::npos) return false;
    at = end;
  }
  return false;
}

}  // namespace

bool isUmbrelloFile(const std::string& path) {
  const std::string lower = text::lowerAscii(path);
  for (const std::string_view ending : kEndings)
    if (lower.size() > ending.size() && lower.ends_with(ending)) return true;
  return hasUmbrellosRoot(path);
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
  // A missing side file leaves the optional empty, which differs from a side file that exists with
  // no text. One that exists but cannot be read is an error.
  if (fs::exists(sidePath, error)) {
    side.emplace();
    if (!platform::readInputFile(sidePath, modeldoc::ModelDocument::kMaxFileSize, &*side, &why))
      throw platform::DeployError("UmbrelloFile.open", text::forMessage(sidePath, 1024) +
                                                           ": cannot read the side file (" + why + ")");
  }
  // The path is made absolute first because a bare "shop.xmi" has no parent path of its own.
  return load(std::move(text), path, side, sidePath, fs::absolute(path).parent_path().string(), withText);
}

void installUmbrelloHost(const std::string& path, modeldoc::DocumentOptions options) {
  // Path and options are captured by value, since the factory is called after this function has
  // returned.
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
