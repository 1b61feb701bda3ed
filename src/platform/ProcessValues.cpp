#include "platform/ProcessValues.h"

namespace platform {
namespace {

struct Values {
  std::string codePage;
  int fontCharset = 0;
  std::string noElementsTemplate = kNoElementsTemplate;
};

Values& values() {
  static Values v;
  return v;
}

}  // namespace

const std::string& codePage() { return values().codePage; }
void setCodePage(const std::string& text) { values().codePage = text; }
int fontCharset() { return values().fontCharset; }
void setFontCharset(int charset) { values().fontCharset = charset; }

const std::string& noElementsTemplate() { return values().noElementsTemplate; }
void setNoElementsTemplate(const std::string& text) { values().noElementsTemplate = text; }

}  // namespace platform
