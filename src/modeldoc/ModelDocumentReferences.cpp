// The references between elements, resolved once every element is read, since they may
// point forward and across models: by id or by name as code names things, the innermost
// scope first; then each sets what it names and joins the lists kept at the element named.
#include "modeldoc/ModelDocumentParts.h"

namespace modeldoc {

inline const char* Loader::what(Assign assign) {
  switch (assign) {
    case Assign::kSupplier:
    case Assign::kEndSupplier:
    case Assign::kEndSupplierOnly:
      return "supplier";
    case Assign::kResident:
    case Assign::kEndClass:
      return "class";
    case Assign::kSelection:
      return "ref";
    case Assign::kTableBean:
      return "bean";
    case Assign::kRelationAssociation:
      return "association";
  }
  return "";
}

// The kinds that win when a name fits several, in order.
inline std::array<int, 3> Loader::preferred(Assign assign) {
  switch (assign) {
    case Assign::kSupplier:
      return {host::kClass, host::kModelPackage, host::kPackage};
    case Assign::kResident:
      return {host::kClass, 0, 0};
    case Assign::kEndSupplier:
    case Assign::kEndSupplierOnly:
    case Assign::kEndClass:
      return {host::kComponent, host::kClass, 0};
    case Assign::kTableBean:
      return {host::kComponent, 0, 0};
    case Assign::kRelationAssociation:
      return {host::kAssociation, 0, 0};
    case Assign::kSelection:
      break;
  }
  return {0, 0, 0};
}

// The element a reference names, with its name hashed when it was read ahead.
inline ElementData* Loader::target(const PendingRef& p, const QualifiedNameIndex::Query& query) {
  QualifiedNameIndex::Elements found;
  ElementData* byId = nullptr;
  if (p.ref.front() == '{') {
    byId = storage_.ids.find(p.ref);
    if (byId) found = QualifiedNameIndex::Elements(&byId, 1);
  } else {
    // Innermost scope first, as names are looked up in code: Package::Ref, Owner::Ref, ..., Ref.
    found = storage_.names.lookUp(query, p.scope);
  }
  if (found.empty())
    fail(p.line, "the " + std::string(what(p.assign)) + " '" + shown(p.ref) + "' names no element");
  if (found.size() == 1) return found.front();
  std::size_t count = found.size();
  for (int kind : preferred(p.assign)) {
    if (kind == 0) break;
    const std::size_t ofKind =
        std::count_if(found.begin(), found.end(), [kind](const ElementData* e) { return e->kind == kind; });
    if (ofKind == 1)
      return *std::find_if(found.begin(), found.end(),
                           [kind](const ElementData* e) { return e->kind == kind; });
    if (ofKind > 1) {
      count = ofKind;
      break;
    }
  }
  fail(p.line, "the " + std::string(what(p.assign)) + " '" + shown(p.ref) +
                   "' is ambiguous: " + std::to_string(count) + " elements have that name; use an id");
}

inline void Loader::assign(const PendingRef& p) {
  ElementData* found = p.found;
  host::Element* e = elementOf(found);
  switch (p.assign) {
    case Assign::kResident:
      if (found->kind != host::kClass) {
        auto* r = static_cast<DocRelationship*>(p.element);
        fail(r->line, "the residence of '" + shown(r->client->getQualifiedName()) + "' names '" +
                          shown(e->getQualifiedName()) + "', which is not a class");
      }
      [[fallthrough]];
    case Assign::kSupplier:
      static_cast<DocRelationship*>(p.element)->supplier = e;
      break;
    case Assign::kEndSupplier:
      static_cast<DocAssociationEnd*>(p.element)->endClass = e;
      [[fallthrough]];
    case Assign::kEndSupplierOnly:
      static_cast<DocAssociationEnd*>(p.element)->supplier = e;
      break;
    case Assign::kEndClass:
      static_cast<DocAssociationEnd*>(p.element)->endClass = e;
      break;
    case Assign::kSelection:
      doc_.selection_[p.slot] = std::string(found->id());
      break;
    case Assign::kTableBean:
      if (found->kind != host::kComponent)
        fail(p.line, "the table's bean '" + shown(e->getQualifiedName()) + "' is not a component");
      if (!doc_.tableByBean_.emplace(found->id(), p.slot).second)
        fail(p.line, "the bean '" + shown(e->getQualifiedName()) + "' is mapped to two tables");
      doc_.tables_[p.slot].beanId = found->id();
      tableBeans_[p.slot] = found;
      break;
    case Assign::kRelationAssociation:
      if (found->kind != host::kAssociation)
        fail(p.line,
             "the relation's association '" + shown(e->getQualifiedName()) + "' is not an association");
      if (!doc_.relationByAssociation_.emplace(found->id(), p.slot).second)
        fail(p.line, "the association '" + shown(e->getQualifiedName()) + "' is mapped twice");
      doc_.relations_[p.slot].associationId = std::string(found->id());
      break;
  }
}

// In document order, each reference's first lookup read from memory a few references ahead.
void Loader::resolveReferences() {
  constexpr std::size_t kAhead = 8;
  std::array<QualifiedNameIndex::Query, kAhead> queries;
  auto readAhead = [&](std::size_t i) {
    if (i >= pending_.size()) return;
    const PendingRef& p = pending_[i];
    if (p.ref.front() == '{') {
      storage_.ids.prepare(p.ref);
      return;
    }
    queries[i % kAhead] = storage_.names.query(p.ref);
    storage_.names.prefetch(queries[i % kAhead], p.scope);
  };
  for (std::size_t i = 0; i < kAhead; ++i) readAhead(i);
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    PendingRef& p = pending_[i];
    p.found = target(p, queries[i % kAhead]);
    readAhead(i + kAhead);
    assign(p);
    link(p);
  }
}

// The lists at the element named, newest first.
inline void Loader::link(const PendingRef& p) {
  switch (p.assign) {
    case Assign::kSupplier:
    case Assign::kResident: {
      auto* r = static_cast<DocRelationship*>(p.element);
      r->nextIncoming = p.found->incoming;
      p.found->incoming = r;
      break;
    }
    case Assign::kEndSupplier:
    case Assign::kEndSupplierOnly:
    case Assign::kEndClass: {
      // Once per association, however many of its ends the element is at.
      auto* a = static_cast<DocAssociation*>(static_cast<DocAssociationEnd*>(p.element)->association);
      const AssociationLink*& last = storage_.associations[p.found];
      if (last && last->association == a) break;
      AssociationLink* link = create<AssociationLink>();
      link->association = a;
      link->next = last;
      last = link;
      break;
    }
    default:
      break;
  }
}

}  // namespace modeldoc
