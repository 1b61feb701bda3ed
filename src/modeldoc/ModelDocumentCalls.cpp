// The elements of the models as DocumentBuilder's calls give them: each begun in the element
// begun last, refused where the text's reading would refuse it, made as the text's are
// (ModelDocumentMaking.h).
#include "modeldoc/ModelDocumentMaking.h"

namespace modeldoc {

namespace {

// Whether an element of that kind may stand in one of the kind of owner, as the text's
// reading allows (0 for the top, under <models>).
bool mayOwn(int owner, int kind) {
  switch (kind) {
    case host::kModelPackage:
      return owner == 0;
    case host::kPackage:
    case host::kClass:
    case host::kComponent:
    case host::kAssociation:
      return owner == host::kPackage || owner == host::kModelPackage;
    case host::kAttribute:
    case host::kOperation:
    case host::kDependency:
      return owner == host::kClass || owner == host::kComponent;
    case host::kResidence:
      return owner == host::kComponent;
    case host::kParameter:
      return owner == host::kOperation;
    case host::kAssociationEnd:
      return owner == host::kAssociation;
    default:
      return false;
  }
}

}  // namespace

// The element begun last, which the new one of that kind goes in (none at the top); refused
// as the text's reading refuses an unknown child.
inline Loader::Open* Loader::openFor(int kind, const char* tag, int atLine) {
  Open* owner = open_.empty() ? nullptr : &open_.back();
  const int ownerKind = owner ? owner->element->kind : 0;
  if (!mayOwn(ownerKind, kind))
    fail(atLine, "unknown element <" + std::string(tag) + "> in <" +
                     (ownerKind ? vocabulary::elementWord(ownerKind) : "models") + ">");
  return owner;
}

void Loader::setEncoding(const char* encoding, int atLine) {
  if (!encoding || !*encoding) fail(atLine, "the encoding must not be empty");
  doc_.encoding_ = encoding;
  checkEncoding(atLine);
}

void Loader::beginModel(const DocumentBuilder::Model& model, int atLine) {
  openFor(host::kModelPackage, "model", atLine);
  DocModel* m = makeModel(model, atLine);
  Open& o = open_.emplace_back(Open{m->root, m, Properties(*m->root)});
  o.lists[0] = &m->root->owned;
  o.nested = &m->root->nested;
  o.entered = true;
}

void Loader::beginPackage(const char* name, const char* id, const char* stereotype, int atLine) {
  Open& owner = *openFor(host::kPackage, "package", atLine);
  auto* package = static_cast<DocPackage*>(owner.element);
  auto* p =
      makeNamed<DocPackage>(host::kPackage, "package", package, owner.model, name, id, stereotype, atLine);
  *owner.lists[0] = p;
  owner.lists[0] = &p->next;
  *owner.nested = p;
  owner.nested = &p->nextNested;
  Open& o = open_.emplace_back(Open{p, owner.model, Properties(*p)});
  o.lists[0] = &p->owned;
  o.nested = &p->nested;
  o.entered = true;
}

void Loader::beginClassifier(bool component, const char* name, const char* id, const char* stereotype,
                             int atLine) {
  const int kind = component ? host::kComponent : host::kClass;
  const char* tag = vocabulary::elementWord(kind);
  Open& owner = *openFor(kind, tag, atLine);
  auto* c = makeNamed<DocClassifier>(kind, tag, static_cast<DocPackage*>(owner.element), owner.model, name,
                                     id, stereotype, atLine);
  *owner.lists[0] = c;
  owner.lists[0] = &c->next;
  Open& o = open_.emplace_back(Open{c, owner.model, Properties(*c)});
  o.lists = {&c->attributes, &c->operations, &c->relationships};
  o.entered = true;
}

void Loader::beginAttribute(const char* name, const char* id, const char* stereotype, const char* type,
                            int atLine) {
  Open& owner = *openFor(host::kAttribute, "attribute", atLine);
  auto* a = make<DocAttribute>(host::kAttribute, atLine, static_cast<DocClassifier*>(owner.element),
                               owner.model, required("attribute", name, "name", atLine), id, stereotype);
  a->typeName = type;
  *owner.lists[0] = a;
  owner.lists[0] = &a->next;
  open_.push_back(Open{a, owner.model, Properties(*a)});
}

void Loader::beginOperation(const char* name, const char* id, const char* stereotype, int atLine) {
  Open& owner = *openFor(host::kOperation, "operation", atLine);
  DocOperation* op =
      makeOperation(static_cast<DocClassifier*>(owner.element), owner.model, name, id, stereotype, atLine);
  *owner.lists[1] = op;
  owner.lists[1] = &op->next;
  Open& o = open_.emplace_back(Open{op, owner.model, Properties(*op)});
  o.lists[0] = &op->parameters;
  o.entered = true;
}

void Loader::beginParameter(const char* name, const char* id, const char* stereotype, const char* type,
                            bool isReturn, int atLine) {
  Open& owner = *openFor(host::kParameter, "parameter", atLine);
  auto* p = make<DocParameter>(host::kParameter, atLine, static_cast<DocOperation*>(owner.element),
                               owner.model, name, id, stereotype);
  p->typeName = type;
  p->isReturn = isReturn;
  *owner.lists[0] = p;
  owner.lists[0] = &p->next;
  open_.push_back(Open{p, owner.model, Properties(*p)});
}

void Loader::beginRelationship(int kind, const char* target, const char* id, const char* stereotype,
                               int atLine) {
  const bool residence = kind == host::kResidence;
  Open& owner = *openFor(kind, vocabulary::elementWord(kind), atLine);
  auto* client = static_cast<DocClassifier*>(owner.element);
  auto* r = make<DocRelationship>(kind, atLine, client, owner.model, "", id, stereotype);
  r->client = client;
  pending_.push_back(
      {required(vocabulary::elementWord(kind), target, residence ? "class" : "supplier", atLine), scopeHere(),
       r, 0, atLine, residence ? Assign::kResident : Assign::kSupplier});
  *owner.lists[2] = r;
  owner.lists[2] = &r->next;
  open_.push_back(Open{r, owner.model, Properties(*r)});
}

void Loader::beginAssociation(const char* name, const char* id, const char* stereotype,
                              const char* orientationRole, const char* orientationClassA,
                              const char* orientationClassB, int atLine) {
  Open& owner = *openFor(host::kAssociation, "association", atLine);
  const Scope packageScope = scopeHere();
  DocAssociation* a =
      makeAssociation(static_cast<DocPackage*>(owner.element), owner.model, name, id, stereotype, atLine);
  a->orientationRole = orientationRole;
  a->orientationClassA = orientationClassA;
  a->orientationClassB = orientationClassB;
  *owner.lists[0] = a;
  owner.lists[0] = &a->next;
  Open& o = open_.emplace_back(Open{a, owner.model, Properties(*a)});
  o.lists[0] = &a->ends;
  o.packageScope = packageScope;
  o.entered = true;
}

void Loader::beginEnd(const char* name, const char* id, const char* stereotype, const char* supplier,
                      const char* endClass, const char* multiplicity, bool navigable, int atLine) {
  Open& owner = *openFor(host::kAssociationEnd, "end", atLine);
  DocAssociationEnd* end = makeEnd(static_cast<DocAssociation*>(owner.element), owner.model, name, id,
                                   stereotype, multiplicity, navigable, atLine);
  referToEnd(end, owner.packageScope, supplier, endClass);
  *owner.lists[0] = end;
  owner.lists[0] = &end->next;
  open_.push_back(Open{end, owner.model, Properties(*end)});
}

void Loader::property(const char* set, const char* name, const char* value, int atLine) {
  if (open_.empty()) fail(atLine, "unknown element <property> in <models>");
  addProperty(open_.back().properties, set, name, value, atLine);
}

void Loader::end() {
  if (open_.back().entered) leave();
  open_.pop_back();
}

}  // namespace modeldoc
