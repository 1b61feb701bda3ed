/*
 * Keeps the process-wide values in one structure behind plain getters and setters. The text
 * getters return references to the stored strings, so a reference kept by a caller shows what a
 * later setter stores. Nothing locks the values, so threads that set and read them at once need
 * their own synchronisation.
 */
#include "platform/ProcessValues.h"

namespace platform {
namespace {

struct Values {
  std::string codePage;
  int fontCharset = 0;
  std::string noElementsTemplate = kNoElementsTemplate;
  std::string warFileName = kDefaultWarFileName;
  std::string additionalJarsWar;
  std::string additionalJarsEjbJar;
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

const std::string& noElementsTemplate() { return values().noElementsTemplate; }
void setNoElementsTemplate(const std::string& text) { values().noElementsTemplate = text; }

const std::string& warFileName() { return values().warFileName; }
void setWarFileName(const std::string& name) { values().warFileName = name; }

const std::string& additionalJarsWar() { return values().additionalJarsWar; }
void setAdditionalJarsWar(const std::string& list) { values().additionalJarsWar = list; }
const std::string& additionalJarsEjbJar() { return values().additionalJarsEjbJar; }
void setAdditionalJarsEjbJar(const std::string& list) { values().additionalJarsEjbJar = list; }

}  // namespace platform
