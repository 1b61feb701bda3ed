#include "platform/ProcessValues.h"

#include <cstdlib>

namespace platform {
namespace {

struct Values {
  std::string codePage;
  int fontCharset = 0;
  std::string noElementsTemplate = kNoElementsTemplate;
  bool zoneNamed = false;
};

Values& values() {
  // Built at the first call, so the defaults are in place even for a caller that runs during
  // static initialisation.
  static Values v;
  return v;
}

}  // namespace

const std::string& codePage() { return values().codePage; }
void setCodePage(const std::string& text) { values().codePage = text; }
int fontCharset() { return values().fontCharset; }
void setFontCharset(int charset) { values().fontCharset = charset; }

void nameLocalZoneOnce() {
  if (values().zoneNamed || std::getenv("TZ")) return;
  values().zoneNamed = ::setenv("TZ", ":/etc/localtime", 1) == 0;
}
bool localZoneNamedByUs() { return values().zoneNamed; }

const std::string& noElementsTemplate() { return values().noElementsTemplate; }
void setNoElementsTemplate(const std::string& text) { values().noElementsTemplate = text; }

}  // namespace platform
