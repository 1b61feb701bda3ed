/*
 * Builds the deployment summary as one JSON text in a single pass over a writer, taking the
 * wizard's choices from the view, the properties from the target configuration and the ticked
 * items from the shared services' tree nodes. The helpers write into the same writer, so their
 * call order fixes the order of the fields. Archive names are worked out from the target's class
 * and unit name, without looking at any file.
 */
#include "app/SummaryJson.h"

#include "app/CDeployController.h"
#include "app/IWizardView.h"
#include "app/TargetListing.h"
#include "config/CDeployTargetCfg.h"
#include "core/CDeployVeskCommon.h"
#include "core/TickedLeaves.h"
#include "platform/JsonWriter.h"
#include "platform/Text.h"

namespace {

// The texts of the ticked leaves below a category, as the summary lists them; none without
// the category.
std::vector<std::string> ticked(const TreeNode* category) {
  std::vector<std::string> texts;
  if (!category) return texts;
  forEachTickedLeaf(category->firstChild(), [&texts](const TreeNode& leaf) { texts.push_back(leaf.text); });
  return texts;
}

// Writes only the array, so the caller must have written its key just before.
void writeProperties(platform::JsonWriter& w, const CDeployTargetCfg& cfg) {
  w.beginArray();
  for (const auto& entry : cfg.getProperties()) {
    const CDeployProperty& p = entry.value;
    w.beginObject().key("name").value(p.name).key("type").value(listing::typeWord(p.propType)).key("value");
    // A password keeps its name and type in the output, but null stands where its value would be.
    if (p.propType == kPropPassword)
      w.null();
    else
      w.value(p.value);
    w.endObject();
  }
  w.endArray();
}

void writeTiers(platform::JsonWriter& w, const CDeployVeskCommon& common) {
  w.key("web");
  // Either node is enough for the web object, and a category without a node then gives an empty
  // list. Null therefore means that neither node exists, which differs from a tier with nothing
  // ticked.
  if (common.getNodeServlets() || common.getNodeWeb()) {
    w.beginObject()
        .key("webFiles")
        .values(ticked(common.getNodeWeb()))
        .key("taglibs")
        .values(ticked(common.getNodeTaglibs()))
        .key("servlets")
        .values(ticked(common.getNodeServlets()))
        .key("javaClasses")
        .values(ticked(common.getNodeWebJavaClasses()))
        .endObject();
  } else {
    w.null();
  }
  w.key("ejb");
  if (common.getNodeEJBs()) {
    w.beginObject()
        .key("ejbs")
        .values(ticked(common.getNodeEJBs()))
        .key("javaClasses")
        .values(ticked(common.getNodeEjbJavaClasses()))
        .endObject();
  } else {
    w.null();
  }
}

}  // namespace

ArchiveNames archiveNames(const CDeployTargetCfg& target, const std::string& warFileName) {
  // A target without this property is treated like one whose unit name is empty.
  const CDeployProperty* unitProperty = target.getProperties().find("Deployment Unit Name");
  std::string unit = unitProperty ? unitProperty->value : std::string();
  const std::string& kind = target.getClass();
  ArchiveNames names;
  names.ejbJar = "EJBJar.jar";
  // The web server names its WAR after the unit, before an empty unit gets its default.
  names.war = kind == "deploy.tomcat32" ? text::replaceAll(unit + ".war", ".war.war", ".war") : warFileName;
  if (unit.empty()) unit = kind == "deploy.tomcat32" || kind == "deploy.sunref20" ? "KelmArchive" : "VeskJar";
  // A unit that already carries the extension does not get it twice: "shop.ear" becomes
  // "shop.ear.ear" and then "shop.ear", while "shop" simply becomes "shop.ear".
  names.ear = text::replaceAll(unit + ".ear", ".ear.ear", ".ear");
  return names;
}

// The target configuration is dereferenced at once, so the controller must have one before this is
// called. The version reads "1.3" whenever the 1.2 button is not selected.
std::string summaryJson(CDeployController& controller, const IWizardView& view,
                        const std::vector<std::string>& warnings, bool dryRun) {
  const CDeployTargetCfg& cfg = *controller.getTargetCfg();
  const ArchiveNames archives = archiveNames(cfg, controller.getCommon().deployment().warFileName);
  platform::JsonWriter w;
  w.beginObject()
      .key("target")
      .value(view.targetText())
      .key("class")
      .value(cfg.getClass())
      .key("workingDirectory")
      .value(view.workingDirectory())
      .key("module")
      .value(view.moduleText())
      .key("j2eeVersion")
      .value(view.isJ2ee12Selected() ? "1.2" : "1.3")
      .key("dryRun")
      .value(dryRun)
      .key("properties");
  writeProperties(w, cfg);
  w.key("archives")
      .beginObject()
      .key("war")
      .value(archives.war)
      .key("ejbJar")
      .value(archives.ejbJar)
      .key("ear")
      .value(archives.ear)
      .endObject();
  writeTiers(w, controller.getCommon());
  w.key("warnings").values(warnings).endObject();
  return w.text();
}
