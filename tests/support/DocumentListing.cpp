/*
 * Walks a model document depth first and collects what its accessors answer in one indented
 * string. run() writes the document-wide facts and a header for each model, and element() recurses
 * from the root package into parameters, members, association ends and owned elements, with
 * properties() called along the way. All of them append to out_, so a Listing is good for one run;
 * a second would repeat the text after the first.
 */
#include "support/DocumentListing.h"

#include "host/Host.h"
#include "modeldoc/ModelDocument.h"
#include "modeldoc/ModelElements.h"

namespace testsupport {
namespace {

// A missing element shows as "-", so an unset end or supplier is visible in the listing and is not
// dereferenced.
std::string idOf(const host::Element* e) { return e ? e->getId() : "-"; }

class Listing {
 public:
  explicit Listing(const modeldoc::ModelDocument& doc) : doc_(doc) {}

  std::string run() {
    out_ += "encoding " + doc_.encoding() + "\n";
    for (host::Model* m : doc_.openModels()) {
      // The cast is to a reference, so a model of another type throws std::bad_cast and is not
      // silently left out.
      const auto& model = dynamic_cast<const modeldoc::DocModel&>(*m);
      out_ += "model " + model.path + " key " + model.key + " project " + model.projectName + " root " +
              model.projectRoot + " output " + model.outputLocation + " kinds " +
              model.getRootPackage()->getModelKinds() + "\n";
      element(model.getRootPackage(), 1);
    }
    for (const std::string& id : doc_.selection()) out_ += "selected " + id + "\n";
    for (const std::string& role : doc_.securityRoles()) out_ += "role " + role + "\n";
    return out_;
  }

 private:
  void line(int depth, const std::string& text) { out_ += std::string(2 * depth, ' ') + text + "\n"; }

  void element(host::Element* e, int depth) {
    line(depth, std::to_string(e->getKind()) + " '" + e->getName() + "' " + e->getId() + " <" +
                    e->getStereotype() + ">");
    const std::string qualified = e->getQualifiedName();
    // The id lookup is reported only when it fails, the name lookup only when it succeeds. An
    // element whose qualified name finds nothing, or finds another element, just lacks the "found
    // as" line, and that difference shows when two listings are compared.
    if (doc_.findById(e->getId()) != e) line(depth + 1, "not found by its id");
    if (doc_.findByQualifiedName(qualified) == e) line(depth + 1, "found as " + qualified);
    properties(e, depth + 1);
    // The casts from here on are separate tests, not alternatives: an element gets the lines of
    // each interface it implements.
    if (auto* p = dynamic_cast<host::Parameter*>(e))
      line(depth + 1, "type " + p->getTypeName() + (p->isReturnParameter() ? " return" : ""));
    if (auto* a = dynamic_cast<host::Attribute*>(e)) line(depth + 1, "type " + a->getTypeName());
    if (auto* o = dynamic_cast<host::Operation*>(e))
      for (host::Parameter* p : o->getParameters()) element(p, depth + 1);
    if (auto* c = dynamic_cast<host::Classifier*>(e)) {
      for (host::Attribute* a : c->getAttributes()) element(a, depth + 1);
      for (host::Operation* o : c->getOperations()) element(o, depth + 1);
    }
    // With kBoth, e may be the client or the supplier, so each line names both.
    for (int kind : {host::kDependency, host::kResidence})
      for (host::Relationship* r : e->getRelationshipsOfKind(kind, host::kBoth)) {
        line(depth + 1, std::to_string(r->getKind()) + " " + r->getId() + " <" + r->getStereotype() + "> " +
                            idOf(r->getClient()) + " -> " + idOf(r->getSupplier()));
        properties(r, depth + 2);
      }
    for (host::Association* a : doc_.associationsOf(e->getId()))
      line(depth + 1, "at association " + a->getId());
    if (const modeldoc::DatabaseTable* t = doc_.tableForBean(e->getId())) {
      line(depth + 1, "table " + std::string(t->name));
      for (const auto& [field, column] : t->columns)
        line(depth + 2, std::string(field) + " = " + std::string(column));
    }
    if (auto* a = dynamic_cast<host::Association*>(e)) {
      line(depth + 1, "orientation " + a->getOrientationRole() + " | " + a->getOrientationClassA() + " | " +
                          a->getOrientationClassB());
      if (const modeldoc::DatabaseRelation* r = doc_.relationFor(a->getId())) {
        line(depth + 1, "relation " + r->joinTable);
        for (const modeldoc::ForeignKey& k : r->foreignKeys) line(depth + 2, k.keyColumn + " = " + k.column);
      }
      for (host::AssociationEnd* end : a->getEnds()) {
        // An end is listed as an element of its own first, then its end-specific line goes one
        // level deeper, beneath it.
        element(end, depth + 1);
        line(depth + 2, "end " + idOf(end->getSupplier()) + " class " + idOf(end->getEndClass()) + " [" +
                            end->getMultiplicity() + "]" + (end->isNavigable() ? "" : " not navigable") +
                            " of " + idOf(end->getReferenceElement()));
      }
    }
    if (auto* p = dynamic_cast<host::Package*>(e)) {
      for (host::Package* nested : p->getNestedPackages()) line(depth + 1, "nests " + nested->getId());
      for (host::Element* owned : p->getOwnedElements()) element(owned, depth + 1);
    }
  }

  void properties(host::Element* e, int depth) {
    const auto* data = dynamic_cast<const modeldoc::ElementData*>(e);
    // Properties appear in the order of the linked list, so the same properties in another order
    // give a different listing. An element that is not an ElementData gets no property lines.
    for (const modeldoc::Property* p = data ? data->properties : nullptr; p; p = p->next)
      line(depth, "property " + std::string(p->set()) + "/" + std::string(p->name()) + " = '" +
                      std::string(p->value()) + "'");
  }

  const modeldoc::ModelDocument& doc_;
  std::string out_;
};

}  // namespace

std::string documentListing(const modeldoc::ModelDocument& document) { return Listing(document).run(); }

}  // namespace testsupport
