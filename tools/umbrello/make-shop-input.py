#!/usr/bin/env python3
"""Writes the Acme tea shop (examples/shop/model.xml) in Umbrello's XMI 1.2 dialect, drawn to
the conventions of docs/modelling-in-umbrello.md.

usage: make-shop-input.py > shop-input.xmi

The output is only Umbrello's input: examples/shop/shop.xmi is what the real Umbrello writes
after opening it and saving (tools/umbrello/umbrello-save.sh). Ids are readable and fixed, and
Umbrello keeps them, so the sample's ids are the same every time it is made.
"""
import sys
from xml.sax.saxutils import escape


def qa(v):
    return escape(str(v), {'"': "&quot;"}).replace("\n", "&#10;")


class E:
    def __init__(self, tag, attrs=(), children=()):
        self.tag, self.attrs, self.children = tag, list(attrs), list(children)

    def add(self, *c):
        self.children.extend(c)
        return self

    def write(self, out, level):
        pad = " " * level
        a = "".join(' %s="%s"' % (k, qa(v)) for k, v in self.attrs if v is not None)
        if not self.children:
            out.append("%s<%s%s/>" % (pad, self.tag, a))
            return
        out.append("%s<%s%s>" % (pad, self.tag, a))
        for c in self.children:
            c.write(out, level + 1)
        out.append("%s</%s>" % (pad, self.tag))


# ---- stereotypes: at most three tags each, the ones a user sets most ------------------------
STEREO = {}
ORDER = []


def stereotype(name, tags=(), sid=None):
    STEREO[name] = (sid or "st_" + name, list(tags))
    ORDER.append(name)


stereotype("folder", sid="folder")
stereotype("dataType", sid="dataType")
stereotype("interface", sid="st_interface")
stereotype("EJBSessionBean", [("J2EE:EJBVersion", "2.0"), ("J2EE:EJBNameInJar", None), ("J2EE:EJBJNDIName", None)])
stereotype("EJBEntityBean", [("J2EE:EJBVersion", "2.0"), ("J2EE:EJBPersistenceType", "Container"),
                             ("J2EE:EJBCmpVersion", None)])
stereotype("EJBMessageDrivenBean", [("J2EE:JMSDestinationJNDIName", None), ("J2EE:JMSDestinationType", None),
                                    ("J2EE:EJBVersion", "2.0")])
for s in ["EJBRemoteInterface", "EJBLocalInterface", "EJBEntityHomeInterface", "EJBEntityLocalHomeInterface",
          "EJBImplementation", "EJBPrimaryKey", "EJBFinderMethod", "EJBCmpField", "EJBPrimaryKeyField",
          "ServletListener", "EJBReference", "EJBLocalReference", "JSPUseTaglib", "reside"]:
    stereotype(s)
stereotype("EJBSessionHomeInterface", [("J2EE:EJBSessionType", "Stateless")])
stereotype("HttpServlet", [("J2EE:ServletURLPattern", None)])
stereotype("ServletFilter", [("J2EE:ServletURLPattern", None)])
stereotype("ServerPage", [("Web:File Name", None)])
stereotype("VirtualDirectory", [("Web:Context", None), ("Web:Source Root", None)])
stereotype("JSPTaglib", [("Web:File Name", None), ("Web:Source Root", None), ("Web:uri", None)])


def common(kind, oid, name, ns, comment=None, stereo=None, abstract=False):
    """Attributes in the order Umbrello writes them in XMI 1.2."""
    a = [("isSpecification", "false")]
    if kind not in ("Association", "Dependency", "AssociationEnd", "Attribute"):
        a += [("isLeaf", "false"), ("isRoot", "false"), ("isAbstract", "true" if abstract else "false")]
    a += [("xmi.id", oid), ("name", name)]
    if kind not in ("Operation", "AssociationEnd", "Attribute", "Parameter"):
        a.append(("namespace", ns))
    if comment:
        a.append(("comment", comment))
    a.append(("visibility", "public"))
    if stereo:
        a.append(("stereotype", STEREO[stereo][0]))
    return a


def tagged(stereo, values):
    sid, defs = STEREO[stereo]
    assert len(values) <= len(defs), (stereo, values)
    tv = E("UML:ModelElement.taggedValues", [("stereotype", sid)])
    for (tag, _), v in zip(defs, values):
        tv.add(E("UML:TaggedValue", [("tag", tag), ("value", v)]))
    return tv


def lines(*ls):
    return "\n".join(ls) if ls else None


# ---- datatypes: Umbrello's Java ones, and the array the catalogue returns --------------------
DATATYPES = ["int", "char", "boolean", "float", "double", "byte", "short", "long", "String", "Integer",
             "Character", "Boolean", "Float", "Double", "Byte", "Short", "Long", "StringBuffer",
             "StringBuilder", "String[]"]
DT = {n: "dt_" + n.replace("[]", "Array") for n in DATATYPES}
IDS = {}  # class name -> id, for types


def T(t):
    return DT.get(t) or IDS[t]


def op(name, ret=None, params=(), stereo=None, comment=None):
    o = E("UML:Operation", common("Operation", "op_%s_%d" % (name, len(OPS)), name, None, comment=comment,
                                   stereo=stereo))
    OPS.append(o)
    if ret or params:
        bp = E("UML:BehavioralFeature.parameter")
        if ret:
            bp.add(E("UML:Parameter", [("xmi.id", "pr_%d" % len(OPS)), ("type", ret), ("kind", "return")]))
        for i, (pn, pt) in enumerate(params):
            bp.add(E("UML:Parameter", [("isSpecification", "false"), ("xmi.id", "pa_%d_%d" % (len(OPS), i)),
                                        ("name", pn), ("visibility", "private"), ("type", pt), ("value", "")]))
        o.add(bp)
    return o


OPS = []


def attr(name, typ, stereo=None):
    return E("UML:Attribute", common("Attribute", "at_%s_%d" % (name, len(OPS)), name, None, stereo=stereo) +
             [("type", typ)])


def classifier(kind, name, pkg, stereo=None, tvs=None, feats=(), abstract=False):
    oid = IDS.setdefault(name, "c_" + name.replace(".", "_"))
    el = E("UML:" + kind, common(kind, oid, name, pkg, stereo=stereo, abstract=abstract))
    if feats:
        el.add(E("UML:Classifier.feature", [], feats))
    if tvs:
        el.add(tagged(stereo, tvs))
    return el


def package(oid, name, ns, children, stereo=None, tvs=None, comment=None):
    el = E("UML:Package", common("Package", oid, name, ns, comment=comment, stereo=stereo))
    el.add(E("UML:Namespace.ownedElement", [], children))
    if tvs:
        el.add(tagged(stereo, tvs))
    return el


def component(name, ns, stereo, tvs, comment=None):
    el = E("UML:Component", common("Component", "b_" + name, name, ns, comment=comment, stereo=stereo) +
           [("executable", "0")])
    if tvs:
        el.add(tagged(stereo, tvs))
    return el


def artifact(name, ns, stereo=None, tvs=None, drawas="1"):
    oid = IDS.setdefault(name, "w_" + name.replace(".", "_"))
    el = E("UML:Artifact", common("Artifact", oid, name, ns, stereo=stereo) + [("drawas", drawas)])
    if tvs:
        el.add(tagged(stereo, tvs))
    return el


def dependency(oid, client, supplier, ns, stereo=None, comment=None):
    return E("UML:Dependency", common("Dependency", oid, "", ns, comment=comment, stereo=stereo) +
             [("client", client), ("supplier", supplier)])


def association(oid, ns, name, a_end, b_end, stereo=None, comment=None, directed=False):
    """An end: (element id, role name, multiplicity, documentation)."""
    el = E("UML:Association", common("Association", oid, name, ns, comment=comment, stereo=stereo))
    conn = E("UML:Association.connection")
    for i, (target, role, mult, doc) in enumerate((a_end, b_end)):
        a = common("AssociationEnd", "%s_%s" % (oid, "a" if i == 0 else "b"), role, None, comment=doc)
        a.append(("type", target))
        if mult:
            a.append(("multiplicity", mult))
        a += [("aggregation", "none"), ("isNavigable", "false" if directed and i == 0 else "true"),
              ("changeability", "changeable")]
        conn.add(E("UML:AssociationEnd", a))
    return el.add(conn)


S = "java.lang.String"
# Classes are made first, so that the operations can name them as types.
for n in ["Catalog", "Cart", "CustomerLocal", "PurchaseOrderLocal", "OrderKey", "Inventory", "Account",
          "Collection", "Message"]:
    IDS[n] = "c_" + n

# ---- Logical View: the Java packages ----------------------------------------------------------
util = [classifier("Class", "PriceFormatter", "lp_util", feats=[op("format", T("String"), [("cents", T("long"))])])]
catalog = [
    classifier("Class", "Catalog", "lp_catalog", "EJBRemoteInterface", feats=[
        op("listProducts", T("String[]")),
        op("getPrice", T("long"), [("sku", T("String"))]),
        op("getFormattedPrice", T("String"), [("sku", T("String"))])]),
    classifier("Class", "CatalogHome", "lp_catalog", "EJBSessionHomeInterface", ["Stateless"],
               [op("create", T("Catalog"))]),
    classifier("Class", "CatalogBean", "lp_catalog", "EJBImplementation", feats=[op("ejbCreate")]),
]
cart = [
    classifier("Class", "Cart", "lp_cart", "EJBRemoteInterface", feats=[
        op("addItem", None, [("sku", T("String")), ("quantity", T("int"))]),
        op("getItemCount", T("int")), op("getTotal", T("long"))]),
    classifier("Class", "CartHome", "lp_cart", "EJBSessionHomeInterface", ["Stateful"],
               [op("create", T("Cart"), [("customerId", T("String"))])]),
    classifier("Class", "CartBean", "lp_cart", "EJBImplementation"),
    association("as_CartToCatalog", "lp_cart", "CartToCatalog", ("c_CartBean", "cart", None, None),
                ("c_CatalogBean", "catalog", None, "J2EE:EJBRefType = Session"), stereo="EJBReference",
                comment="J2EE:EJBRefName = ejb/Catalog", directed=True),
]
customer = [
    classifier("Class", "CustomerLocal", "lp_customer", "EJBLocalInterface", feats=[
        op("getName", T("String")), op("getEmail", T("String")), op("getOrders", T("Collection"))]),
    classifier("Class", "CustomerLocalHome", "lp_customer", "EJBEntityLocalHomeInterface", feats=[
        op("create", T("CustomerLocal"), [("customerId", T("String")), ("name", T("String"))]),
        op("findByPrimaryKey", T("CustomerLocal"), [("customerId", T("String"))]),
        op("findByName", T("Collection"), [("name", T("String"))], "EJBFinderMethod",
           "J2EE:EJBQueryLanguage = SELECT OBJECT(c) FROM Customer c WHERE c.name = ?1")]),
    dependency("d_CustomerKey", "c_CustomerLocalHome", T("String"), "lp_customer", "EJBPrimaryKey"),
    classifier("Class", "CustomerBean", "lp_customer", "EJBImplementation", feats=[
        op("getCustomerId", T("String"), stereo="EJBPrimaryKeyField"),
        op("getName", T("String"), stereo="EJBCmpField"), op("getEmail", T("String"), stereo="EJBCmpField"),
        op("getOrders", T("Collection"))]),
]
order = [
    classifier("Class", "OrderKey", "lp_order", "EJBPrimaryKey", feats=[attr("orderId", T("int"))]),
    classifier("Class", "PurchaseOrderLocal", "lp_order", "EJBLocalInterface", feats=[
        op("getStatus", T("String")), op("getTotal", T("long"))]),
    classifier("Class", "PurchaseOrderLocalHome", "lp_order", "EJBEntityLocalHomeInterface", feats=[
        op("create", T("PurchaseOrderLocal"),
           [("orderId", T("int")), ("customer", T("CustomerLocal")), ("total", T("long"))]),
        op("findByPrimaryKey", T("PurchaseOrderLocal"), [("key", T("OrderKey"))]),
        op("findByCustomer", T("Collection"), [("customerId", T("String"))], "EJBFinderMethod",
           "J2EE:EJBQueryLanguage = SELECT OBJECT(o) FROM PurchaseOrder o WHERE o.customer.customerId = ?1"),
        op("findByStatus", T("Collection"), [("status", T("String"))], "EJBFinderMethod",
           "J2EE:EJBQueryLanguage = SELECT OBJECT(o) FROM PurchaseOrder o WHERE o.status = ?1")]),
    dependency("d_OrderKey", "c_PurchaseOrderLocalHome", "c_OrderKey", "lp_order", "EJBPrimaryKey"),
    classifier("Class", "PurchaseOrderBean", "lp_order", "EJBImplementation", feats=[
        # Umbrello keeps one operation of a name: the key field that is also a CMP field says so.
        op("getOrderId", T("int"), stereo="EJBPrimaryKeyField", comment="J2EE:EJBCmpField = true"),
        op("getStatus", T("String"), stereo="EJBCmpField"), op("getTotal", T("long"), stereo="EJBCmpField"),
        op("getCustomer", T("CustomerLocal"))]),
    association("as_CustomerOrders", "lp_order", "CustomerOrders", ("c_CustomerBean", "customer", "1", None),
                ("c_PurchaseOrderBean", "orders", "*", None)),
]
inventory = [
    classifier("Class", "Inventory", "lp_inventory", "EJBRemoteInterface", feats=[
        op("getQuantity", T("int")), op("take", None, [("quantity", T("int"))])]),
    classifier("Class", "InventoryHome", "lp_inventory", "EJBEntityHomeInterface", feats=[
        op("findByPrimaryKey", T("Inventory"), [("sku", T("String"))])]),
    dependency("d_InventoryKey", "c_InventoryHome", T("String"), "lp_inventory", "EJBPrimaryKey"),
    classifier("Class", "InventoryBean", "lp_inventory", "EJBImplementation"),
]
processing = [
    classifier("Class", "OrderProcessorBean", "lp_processing", "EJBImplementation", feats=[
        op("onMessage", None, [("message", T("Message"))])]),
    association("as_ProcessorToOrders", "lp_processing", "ProcessorToOrders",
                ("c_OrderProcessorBean", "processor", None, None),
                ("c_PurchaseOrderBean", "orders", None, "J2EE:EJBRefType = Entity"), stereo="EJBLocalReference",
                comment="J2EE:EJBRefName = ejb/PurchaseOrder", directed=True),
]
legacy = [
    classifier("Class", "Account", "lp_legacy", "EJBRemoteInterface", feats=[
        op("getOwner", T("String")), op("getBalance", T("long")), op("charge", None, [("cents", T("long"))])]),
    classifier("Class", "AccountHome", "lp_legacy", "EJBEntityHomeInterface", feats=[
        op("create", T("Account"), [("accountId", T("String")), ("owner", T("String"))]),
        op("findByPrimaryKey", T("Account"), [("accountId", T("String"))]),
        op("findByOwner", T("Collection"), [("owner", T("String"))], "EJBFinderMethod",
           "J2EE:EJBQueryLanguage = SELECT OBJECT(a) FROM LegacyAccount a WHERE a.owner = ?1")]),
    dependency("d_AccountKey", "c_AccountHome", T("String"), "lp_legacy", "EJBPrimaryKey"),
    classifier("Class", "AccountBean", "lp_legacy", "EJBImplementation", feats=[
        attr("accountId", T("String"), "EJBPrimaryKeyField"), attr("owner", T("String"), "EJBCmpField"),
        attr("balance", T("long"), "EJBCmpField")]),
]
web = [
    classifier("Class", "CatalogServlet", "lp_web", "HttpServlet", ["</catalog>,</prices/*>"]),
    classifier("Class", "AuditFilter", "lp_web", "ServletFilter", ["</*>"]),
    classifier("Class", "SessionCounter", "lp_web", "ServletListener"),
    association("as_CatalogServletToCatalog", "lp_web", "CatalogServletToCatalog",
                ("c_CatalogServlet", "servlet", None, None),
                ("c_CatalogBean", "catalog", None, "Web:EJBRefType = Session"), stereo="EJBReference",
                comment="Web:EJBRefName = ejb/Catalog", directed=True),
]
tags = [classifier("Class", "PriceTag", "lp_tags"), classifier("Class", "CartSizeTag", "lp_tags")]

shop_packages = [package("lp_" + n, n, "lp_shop", c) for n, c in [
    ("util", util), ("catalog", catalog), ("cart", cart), ("customer", customer), ("order", order),
    ("inventory", inventory), ("processing", processing), ("legacy", legacy), ("web", web), ("tags", tags)]]
java = package("lp_java", "java", "Logical_View", [
    package("lp_java_util", "util", "lp_java", [classifier("Interface", "Collection", "lp_java_util", "interface")])])
javax = package("lp_javax", "javax", "Logical_View", [
    package("lp_javax_jms", "jms", "lp_javax", [classifier("Interface", "Message", "lp_javax_jms", "interface")])])
datatypes = package("Datatypes", "Datatypes", "Logical_View", [
    E("UML:DataType", common("DataType", DT[n], n, "Datatypes", stereo="dataType")) for n in DATATYPES],
    stereo="folder")


def diagram(oid, name, kind, widgets, assocs=()):
    d = E("diagram", [("xmi.id", oid), ("name", name), ("type", kind), ("documentation", ""),
                      ("backgroundcolor", "#ffffff"), ("fillcolor", "#ffffc0"),
                      ("font", "Sans Serif,9,-1,5,50,0,0,0,0,0"), ("griddotcolor", "#d3d3d3"),
                      ("linecolor", "#990000"), ("linewidth", "0"), ("textcolor", "#000000"),
                      ("usefillcolor", "1"), ("showattribassocs", "1"), ("showatts", "1"), ("showattsig", "1"),
                      ("showops", "1"), ("showopsig", "1"), ("showpackage", "1"), ("showpubliconly", "0"),
                      ("showscope", "1"), ("showstereotype", "2"), ("localid", "-1"), ("showgrid", "0"),
                      ("snapgrid", "0"), ("snapcsgrid", "0"), ("snapx", "25"), ("snapy", "25"), ("zoom", "100"),
                      ("canvasheight", "800"), ("canvaswidth", "1100"), ("isopen", "1")])
    ws = E("widgets")
    boxes = {}
    for i, (tag, target, x, y, w, h) in enumerate(widgets):
        boxes[target] = (x, y, w, h)
        a = [("xmi.id", target), ("localid", "%s_w%d" % (oid, i)), ("textcolor", "#000000"),
             ("linecolor", "#990000"), ("linewidth", "0"), ("usefillcolor", "1"), ("usesdiagramfillcolor", "0"),
             ("usesdiagramusefillcolor", "0"), ("fillcolor", "#ffffc0"), ("font", "Sans Serif,9,-1,5,50,0,0,0,0,0"),
             ("autoresize", "1"), ("x", x), ("y", y), ("width", w), ("height", h), ("isinstance", "0"),
             ("showstereotype", "2")]
        if tag == "classwidget":
            a += [("showoperations", "1"), ("showpubliconly", "0"), ("showopsigs", "601"), ("showpackage", "1"),
                  ("showscope", "1"), ("showattributes", "1"), ("showattsigs", "601")]
        ws.add(E(tag, a))
    d.add(ws, E("messages"))
    aw = E("associations")
    for i, (target, kind_code, a, b) in enumerate(assocs):
        ax, ay, aw_, ah = boxes[a]
        bx, by, bw, bh = boxes[b]
        start = (ax + aw_, ay + ah // 2) if bx > ax else (ax + aw_ // 2, ay + ah)
        end = (bx, by + bh // 2) if bx > ax else (bx + bw // 2, by)
        w = E("assocwidget", [("xmi.id", target), ("localid", "%s_a%d" % (oid, i)), ("textcolor", "none"),
                              ("linecolor", "#990000"), ("linewidth", "0"), ("usefillcolor", "1"),
                              ("usesdiagramfillcolor", "1"), ("usesdiagramusefillcolor", "1"), ("fillcolor", "none"),
                              ("font", "Sans Serif,9,-1,5,50,0,0,0,0,0"), ("autoresize", "1"), ("seqnum", ""),
                              ("type", kind_code), ("widgetaid", a), ("widgetbid", b), ("indexa", "0"),
                              ("totalcounta", "0"), ("indexb", "0"), ("totalcountb", "0")])
        w.add(E("linepath", [("layout", "Direct")], [E("startpoint", [("startx", start[0]), ("starty", start[1])]),
                                                     E("endpoint", [("endx", end[0]), ("endy", end[1])])]))
        aw.add(w)
    d.add(aw)
    return d


def extension(*diagrams):
    return E("XMI.extension", [("xmi.extender", "umbrello")], [E("diagrams", [("resolution", "100")], diagrams)])


beans_diagram = diagram("dg_beans", "beans and references", "1", [
    ("classwidget", "c_CustomerBean", 40, 40, 260, 110), ("classwidget", "c_PurchaseOrderBean", 520, 40, 280, 130),
    ("classwidget", "c_CartBean", 40, 300, 200, 40), ("classwidget", "c_CatalogBean", 520, 300, 200, 50),
    ("classwidget", "c_CatalogServlet", 40, 450, 200, 40), ("classwidget", "c_OrderProcessorBean", 520, 450, 260, 50)],
    [("as_CustomerOrders", "503", "c_CustomerBean", "c_PurchaseOrderBean"),
     ("as_CartToCatalog", "512", "c_CartBean", "c_CatalogBean"),
     ("as_CatalogServletToCatalog", "512", "c_CatalogServlet", "c_CatalogBean")])
logical = E("UML:Model", common("Model", "Logical_View", "Logical View", "m1"), [
    E("UML:Namespace.ownedElement", [], [
        datatypes,
        package("lp_com", "com", "Logical_View", [package("lp_acme", "acme", "lp_com", [
            package("lp_shop", "shop", "lp_acme", shop_packages)])]),
        java, javax]),
    extension(beans_diagram)])

# ---- Component View: the beans in the same packages, the web module, the tag libraries --------


def reside(client, supplier, ns):
    return dependency("r_%s_%s" % (client, supplier), client, supplier, ns, "reside")


def bean_package(name, components):
    return package("cp_" + name, name, "cp_shop", components)


cv_catalog = bean_package("catalog", [
    component("CatalogEJB", "cp_catalog", "EJBSessionBean", ["2.0", "Catalog", "shop/Catalog"]),
    reside("b_CatalogEJB", "lp_catalog", "cp_catalog"), reside("b_CatalogEJB", "lp_util", "cp_catalog")])
cv_cart = bean_package("cart", [
    component("CartEJB", "cp_cart", "EJBSessionBean", ["2.0", "ShoppingCart"],
              "A shopping cart per customer.\nJ2EE:EJBReferences = <Inventory,ejb/Inventory>"),
    reside("b_CartEJB", "lp_cart", "cp_cart")])
cv_customer = bean_package("customer", [
    component("CustomerEJB", "cp_customer", "EJBEntityBean", ["2.0", "Container", "2.x"], "J2EE:EJBNameInJar = Customer"),
    reside("b_CustomerEJB", "lp_customer", "cp_customer")])
cv_order = bean_package("order", [
    component("PurchaseOrderEJB", "cp_order", "EJBEntityBean", ["2.0", "Container", "2.x"],
              "J2EE:EJBNameInJar = PurchaseOrder"),
    reside("b_PurchaseOrderEJB", "lp_order", "cp_order")])
cv_inventory = bean_package("inventory", [
    component("InventoryEJB", "cp_inventory", "EJBEntityBean", ["2.0", "Bean"],
              "Stock kept by the bean itself, in the shop's database.\nJ2EE:EJBNameInJar = Inventory\n"
              "J2EE:EJBJNDIName = ejb/Inventory\nJ2EE:EJBResources = <javax.sql.DataSource,jdbc/ShopDB>"),
    reside("b_InventoryEJB", "lp_inventory", "cp_inventory")])
cv_processing = bean_package("processing", [
    component("OrderProcessorEJB", "cp_processing", "EJBMessageDrivenBean", ["jms/OrderQueue", "", "2.0"],
              "J2EE:EJBNameInJar = OrderProcessor"),
    reside("b_OrderProcessorEJB", "lp_processing", "cp_processing")])
cv_legacy = bean_package("legacy", [
    component("LegacyAccountEJB", "cp_legacy", "EJBEntityBean", ["1.1", "Container", "1.x"],
              "An EJB 1.1 bean: its fields are attributes, and it has no table.\nJ2EE:EJBNameInJar = LegacyAccount\n"
              "J2EE:EJBJNDIName = shop/LegacyAccount"),
    reside("b_LegacyAccountEJB", "lp_legacy", "cp_legacy")])

uses = [("w_index_jsp", "tl_ShopTags", "/WEB-INF/tlds/shop.tld"), ("w_list_jsp", "tl_ShopTags", "/WEB-INF/tlds/shop.tld"),
        ("w_list_jsp", "tl_FormatTags", "http://acme.com/shop/format"),
        ("w_view_jsp", "tl_FormatTags", "http://acme.com/shop/format")]


def use(client, ns):
    return [dependency("u_%s_%s" % (c, s), c, s, ns, "JSPUseTaglib", "Web:uri = " + uri)
            for c, s, uri in uses if c == client]


shop_web = package("vd_ShopWeb", "ShopWeb", "Component_View", [
    artifact("index.jsp", "vd_ShopWeb", "ServerPage", ["index.jsp"]), *use("w_index_jsp", "vd_ShopWeb"),
    artifact("welcome.html", "vd_ShopWeb"),
    package("vd_catalog", "catalog", "vd_ShopWeb", [
        artifact("list.jsp", "vd_catalog", "ServerPage", ["list.jsp"]), *use("w_list_jsp", "vd_catalog")]),
    package("vd_cart", "cart", "vd_ShopWeb", [
        artifact("view.jsp", "vd_cart", "ServerPage", ["view.jsp"]), *use("w_view_jsp", "vd_cart")]),
    package("vd_styles", "styles", "vd_ShopWeb", [artifact("shop.css", "vd_styles")]),
], "VirtualDirectory", ["shop", "web"])
shop_tags = package("tl_ShopTags", "ShopTags", "Component_View", [], "JSPTaglib", ["shop.tld", "tld"],
                    "Its URI ends in .tld: the descriptor is copied to that place.")
format_tags = package("tl_FormatTags", "FormatTags", "Component_View", [], "JSPTaglib", ["format.tld", "tld"],
                      "Any other URI: web.xml gets a taglib entry.")

# Three to a row, far enough apart for the widest (the message-driven bean's stereotype).
beans_widgets = [("componentwidget", "b_" + n, 40 + 320 * (i % 3), 40 + 120 * (i // 3), 210, 60)
                 for i, n in enumerate(["CatalogEJB", "CartEJB", "CustomerEJB", "PurchaseOrderEJB", "InventoryEJB",
                                        "OrderProcessorEJB", "LegacyAccountEJB"])]
# The pages that use tag libraries in one column, the libraries right of them, the other files
# below: no dependency crosses another page.
web_widgets = [("packagewidget", "vd_ShopWeb", 40, 40, 120, 60), ("artifactwidget", "w_index_jsp", 40, 160, 130, 50),
               ("artifactwidget", "w_list_jsp", 40, 260, 130, 50), ("artifactwidget", "w_view_jsp", 40, 360, 130, 50),
               ("artifactwidget", "w_welcome_html", 40, 470, 130, 50), ("artifactwidget", "w_shop_css", 260, 470, 130, 50),
               ("packagewidget", "tl_ShopTags", 480, 180, 140, 60), ("packagewidget", "tl_FormatTags", 480, 320, 140, 60)]
component_view = E("UML:Model", common("Model", "Component_View", "Component View", "m1"), [
    E("UML:Namespace.ownedElement", [], [
        package("cp_com", "com", "Component_View", [package("cp_acme", "acme", "cp_com", [
            package("cp_shop", "shop", "cp_acme", [cv_catalog, cv_cart, cv_customer, cv_order, cv_inventory,
                                                   cv_processing, cv_legacy])])]),
        shop_web, shop_tags, format_tags]),
    extension(diagram("dg_ejbs", "enterprise beans", "7", beans_widgets),
              diagram("dg_web", "web module", "7", web_widgets,
                      [("u_%s_%s" % (c, s), "502", c, s) for c, s, _ in uses]))])


def view(oid, name):
    return E("UML:Model", common("Model", oid, name, "m1"), [E("UML:Namespace.ownedElement")])


stereotypes = []
for name in ORDER:
    sid, defs = STEREO[name]
    st = E("UML:Stereotype", [("isSpecification", "false"), ("isLeaf", "false"), ("isRoot", "false"),
                              ("isAbstract", "false"), ("xmi.id", sid), ("name", name), ("namespace", "m1"),
                              ("visibility", "public")])
    if defs:
        st.add(E("UML:Stereotype.feature", [], [
            E("UML:Attribute", [("name", t), ("type", "String"), ("initialValue", d)]) for t, d in defs]))
    stereotypes.append(st)

root = E("XMI", [("xmi.version", "1.2"), ("timestamp", "2027-01-02T12:00:00"), ("verified", "false"),
                 ("xmlns:UML", "org.omg.xmi.namespace.UML")], [
    E("XMI.header", [], [E("XMI.documentation", [], [E("XMI.exporter"), E("XMI.exporterVersion")]),
                         E("XMI.metamodel", [("xmi.name", "UML"), ("xmi.version", "1.4"), ("href", "UML.xml")])]),
    E("XMI.content", [], [E("UML:Model", [("xmi.id", "m1"), ("name", "ShopModel"), ("isSpecification", "false"),
                                          ("isAbstract", "false"), ("isRoot", "false"), ("isLeaf", "false")], [
        E("UML:Namespace.ownedElement", [], stereotypes + [
            logical, view("Use_Case_View", "Use Case View"), component_view,
            view("Deployment_View", "Deployment View"),
            view("Entity_Relationship_Model", "Entity Relationship Model")])])]),
    E("XMI.extensions", [("xmi.extender", "umbrello")], [
        E("docsettings", [("viewid", "dg_ejbs"), ("documentation", "The Acme tea shop: a small J2EE 1.3 application.\n"
                                                                   "Java:project = AcmeShop"),
                          ("uniqueid", "u000000000001")]),
        E("listview", [], [E("listitem", [("id", "Views"), ("type", "800"), ("open", "1")], [
            E("listitem", [("id", "Component_View"), ("type", "821"), ("open", "1")], [
                E("listitem", [("id", "dg_ejbs"), ("type", "819"), ("label", "enterprise beans"), ("open", "0")]),
                E("listitem", [("id", "dg_web"), ("type", "819"), ("label", "web module"), ("open", "0")])]),
            E("listitem", [("id", "Deployment_View"), ("type", "827"), ("open", "1")]),
            E("listitem", [("id", "Entity_Relationship_Model"), ("type", "836"), ("open", "1")]),
            E("listitem", [("id", "Logical_View"), ("type", "801"), ("open", "1")], [
                E("listitem", [("id", "dg_beans"), ("type", "807"), ("label", "beans and references"), ("open", "0")])]),
            E("listitem", [("id", "Use_Case_View"), ("type", "802"), ("open", "1")])])]),
        E("codegeneration", [], [E("codegenerator", [("language", "Java")])])])])

out = ['<?xml version="1.0" encoding="UTF-8"?>']
root.write(out, 0)
sys.stdout.write("\n".join(out) + "\n")
