#include "umbrello/UmbrelloHost.h"

#include <filesystem>
#include <optional>

#include "host/Host.h"
#include "modeldoc/DocJ2EEService.h"
#include "platform/DeployError.h"
#include "platform/InputFile.h"
#include "platform/Text.h"
#include "umbrello/UmbrelloFile.h"

namespace fs = std::filesystem;

namespace umbrello {
namespace {

// The place of a line of the model document made, as the Umbrello or the side file has it.
class Places {
 public:
  Places(const Translation& t, const std::string& path, const std::string& side)
      : lines_(t.lines), names_{text::forMessage(path, 1024), text::forMessage(side, 1024)} {}

  // "shop.xmi:12" for the made document's "shop.xmi:40", which the model document's
  // reader writes, as it was given the Umbrello file's name.
  std::string mapped(const std::string& place) const {
    const std::string prefix = names_[0] + ":";
    if (place.rfind(prefix, 0) != 0) return place;
    std::size_t end = prefix.size();
    while (end < place.size() && place[end] >= '0' && place[end] <= '9') ++end;
    if (end == prefix.size()) return place;
    const std::size_t line = std::stoul(place.substr(prefix.size(), end - prefix.size()));
    if (line >= lines_.size()) return place;
    const Place& p = lines_[line];
    std::string where = names_[p.file == 1 ? 1 : 0];
    if (p.line > 0) where += ":" + std::to_string(p.line);
    return where + place.substr(end);
  }

 private:
  const std::vector<Place>& lines_;
  std::string names_[2];
};

}  // namespace

bool isUmbrelloFile(const std::string& path) {
  return path.size() > 4 && text::lowerAscii(path.substr(path.size() - 4)) == ".xmi";
}

OpenedModel openUmbrelloFile(const std::string& path) {
  std::string text, why;
  if (!platform::readInputFile(path, modeldoc::ModelDocument::kMaxFileSize, &text, &why))
    throw platform::DeployError(
        "UmbrelloFile.open", text::forMessage(path, 1024) + ": cannot read the Umbrello file (" + why + ")");
  const std::string sidePath = sideFileOf(path);
  std::optional<std::string> side;
  std::error_code error;
  if (fs::exists(sidePath, error)) {
    side.emplace();
    if (!platform::readInputFile(sidePath, modeldoc::ModelDocument::kMaxFileSize, &*side, &why))
      throw platform::DeployError("UmbrelloFile.open", text::forMessage(sidePath, 1024) +
                                                           ": cannot read the side file (" + why + ")");
  }
  OpenedModel opened;
  Translation t = translate(std::move(text), path, side, sidePath);
  const Places places(t, path, sidePath);
  opened.modelText = t.xml;
  try {
    opened.document =
        modeldoc::ModelDocument::parse(std::move(t.xml), path, fs::absolute(path).parent_path().string());
  } catch (const platform::DeployError& e) {
    throw platform::DeployError(e.source(), places.mapped(e.description()));
  }
  opened.warnings = std::move(t.warnings);
  for (const modeldoc::ModelWarning& w : opened.document->warnings())
    opened.warnings.push_back({places.mapped(w.place), w.text});
  return opened;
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
