// The grammar tables: for each descriptor, what the element declarations of its published
// DTD say, in the notation DescriptorGrammar.h describes. Each was written from the DTD's
// element and attribute declarations alone; the agreement test checks them against the
// DTDs themselves.
#include "tools/DescriptorGrammar.h"

namespace grammar {
namespace {

// -//Sun Microsystems, Inc.//DTD Web Application 2.2//EN
const Table kWebApp22 = {
    "web-app 2.2",
    "web-app",
    {
        {"web-app",
         "icon? display-name? description? distributable? context-param* servlet* servlet-mapping* "
         "session-config? mime-mapping* welcome-file-list? error-page* taglib* resource-ref* "
         "security-constraint* login-config? security-role* env-entry* ejb-ref*"},
        {"icon", "small-icon? large-icon?"},
        {"context-param", "param-name param-value description?"},
        {"servlet",
         "icon? servlet-name display-name? description? (servlet-class | jsp-file) init-param* "
         "load-on-startup? security-role-ref*"},
        {"init-param", "param-name param-value description?"},
        {"servlet-mapping", "servlet-name url-pattern"},
        {"session-config", "session-timeout?"},
        {"mime-mapping", "extension mime-type"},
        {"welcome-file-list", "welcome-file+"},
        {"taglib", "taglib-uri taglib-location"},
        {"error-page", "(error-code | exception-type) location"},
        {"resource-ref", "description? res-ref-name res-type res-auth"},
        {"security-constraint", "web-resource-collection+ auth-constraint? user-data-constraint?"},
        {"web-resource-collection", "web-resource-name description? url-pattern* http-method*"},
        {"user-data-constraint", "description? transport-guarantee"},
        {"auth-constraint", "description? role-name*"},
        {"login-config", "auth-method? realm-name? form-login-config?"},
        {"form-login-config", "form-login-page form-error-page"},
        {"security-role", "description? role-name"},
        {"security-role-ref", "description? role-name role-link"},
        {"env-entry", "description? env-entry-name env-entry-value? env-entry-type"},
        {"ejb-ref", "description? ejb-ref-name ejb-ref-type home remote ejb-link?"},
    },
    "auth-method description display-name ejb-link ejb-ref-name ejb-ref-type env-entry-name "
    "env-entry-type env-entry-value error-code exception-type extension form-error-page "
    "form-login-page home http-method jsp-file large-icon load-on-startup location mime-type "
    "param-name param-value realm-name remote res-auth res-ref-name res-type role-link role-name "
    "servlet-class servlet-name session-timeout small-icon taglib-location taglib-uri "
    "transport-guarantee url-pattern web-resource-name welcome-file",
    "distributable",
    "*",
    {},
};

// -//Sun Microsystems, Inc.//DTD Web Application 2.3//EN
const Table kWebApp23 = {
    "web-app 2.3",
    "web-app",
    {
        {"web-app",
         "icon? display-name? description? distributable? context-param* filter* filter-mapping* listener* "
         "servlet* servlet-mapping* session-config? mime-mapping* welcome-file-list? error-page* taglib* "
         "resource-env-ref* resource-ref* security-constraint* login-config? security-role* env-entry* "
         "ejb-ref* ejb-local-ref*"},
        {"auth-constraint", "description? role-name*"},
        {"context-param", "param-name param-value description?"},
        {"ejb-local-ref", "description? ejb-ref-name ejb-ref-type local-home local ejb-link?"},
        {"ejb-ref", "description? ejb-ref-name ejb-ref-type home remote ejb-link?"},
        {"env-entry", "description? env-entry-name env-entry-value? env-entry-type"},
        {"error-page", "(error-code | exception-type) location"},
        {"filter", "icon? filter-name display-name? description? filter-class init-param*"},
        {"filter-mapping", "filter-name (url-pattern | servlet-name)"},
        {"form-login-config", "form-login-page form-error-page"},
        {"icon", "small-icon? large-icon?"},
        {"init-param", "param-name param-value description?"},
        {"listener", "listener-class"},
        {"login-config", "auth-method? realm-name? form-login-config?"},
        {"mime-mapping", "extension mime-type"},
        {"resource-env-ref", "description? resource-env-ref-name resource-env-ref-type"},
        {"resource-ref", "description? res-ref-name res-type res-auth res-sharing-scope?"},
        {"run-as", "description? role-name"},
        {"security-constraint",
         "display-name? web-resource-collection+ auth-constraint? user-data-constraint?"},
        {"security-role", "description? role-name"},
        {"security-role-ref", "description? role-name role-link?"},
        {"servlet",
         "icon? servlet-name display-name? description? (servlet-class | jsp-file) init-param* "
         "load-on-startup? run-as? security-role-ref*"},
        {"servlet-mapping", "servlet-name url-pattern"},
        {"session-config", "session-timeout?"},
        {"taglib", "taglib-uri taglib-location"},
        {"user-data-constraint", "description? transport-guarantee"},
        {"web-resource-collection", "web-resource-name description? url-pattern* http-method*"},
        {"welcome-file-list", "welcome-file+"},
    },
    "auth-method description display-name ejb-link ejb-ref-name ejb-ref-type env-entry-name "
    "env-entry-type env-entry-value error-code exception-type extension filter-class filter-name "
    "form-error-page form-login-page home http-method jsp-file large-icon listener-class "
    "load-on-startup local local-home location mime-type param-name param-value realm-name remote "
    "res-auth res-ref-name res-sharing-scope res-type resource-env-ref-name resource-env-ref-type "
    "role-link role-name servlet-class servlet-name session-timeout small-icon taglib-location "
    "taglib-uri transport-guarantee url-pattern web-resource-name welcome-file",
    "distributable",
    "*",
    {},
};

// -//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 1.1//EN
const Table kEjbJar11 = {
    "ejb-jar 1.1",
    "ejb-jar",
    {
        {"assembly-descriptor", "security-role* method-permission* container-transaction*"},
        {"cmp-field", "description? field-name"},
        {"container-transaction", "description? method+ trans-attribute"},
        {"ejb-jar",
         "description? display-name? small-icon? large-icon? enterprise-beans assembly-descriptor? "
         "ejb-client-jar?"},
        {"ejb-ref", "description? ejb-ref-name ejb-ref-type home remote ejb-link?"},
        {"enterprise-beans", "(session | entity)+"},
        {"entity",
         "description? display-name? small-icon? large-icon? ejb-name home remote ejb-class "
         "persistence-type prim-key-class reentrant cmp-field* primkey-field? env-entry* ejb-ref* "
         "security-role-ref* resource-ref*"},
        {"env-entry", "description? env-entry-name env-entry-type env-entry-value?"},
        {"method", "description? ejb-name method-intf? method-name method-params?"},
        {"method-params", "method-param*"},
        {"method-permission", "description? role-name+ method+"},
        {"resource-ref", "description? res-ref-name res-type res-auth"},
        {"security-role", "description? role-name"},
        {"security-role-ref", "description? role-name role-link?"},
        {"session",
         "description? display-name? small-icon? large-icon? ejb-name home remote ejb-class session-type "
         "transaction-type env-entry* ejb-ref* security-role-ref* resource-ref*"},
    },
    "description display-name ejb-class ejb-client-jar ejb-link ejb-name ejb-ref-name ejb-ref-type "
    "env-entry-name env-entry-type env-entry-value field-name home large-icon method-intf method-name "
    "method-param persistence-type prim-key-class primkey-field reentrant remote res-auth "
    "res-ref-name res-type role-link role-name session-type small-icon trans-attribute "
    "transaction-type",
    "",
    "*",
    {},
};

// -//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 2.0//EN
const Table kEjbJar20 = {
    "ejb-jar 2.0",
    "ejb-jar",
    {
        {"ejb-jar",
         "description? display-name? small-icon? large-icon? enterprise-beans relationships? "
         "assembly-descriptor? ejb-client-jar?"},
        {"assembly-descriptor", "security-role* method-permission* container-transaction* exclude-list?"},
        {"cmp-field", "description? field-name"},
        {"cmr-field", "description? cmr-field-name cmr-field-type?"},
        {"container-transaction", "description? method+ trans-attribute"},
        {"ejb-local-ref", "description? ejb-ref-name ejb-ref-type local-home local ejb-link?"},
        {"ejb-ref", "description? ejb-ref-name ejb-ref-type home remote ejb-link?"},
        {"ejb-relation", "description? ejb-relation-name? ejb-relationship-role ejb-relationship-role"},
        {"ejb-relationship-role",
         "description? ejb-relationship-role-name? multiplicity cascade-delete? relationship-role-source "
         "cmr-field?"},
        {"enterprise-beans", "(session | entity | message-driven)+"},
        {"entity",
         "description? display-name? small-icon? large-icon? ejb-name home? remote? local-home? local? "
         "ejb-class persistence-type prim-key-class reentrant cmp-version? abstract-schema-name? "
         "cmp-field* primkey-field? env-entry* ejb-ref* ejb-local-ref* security-role-ref* "
         "security-identity? resource-ref* resource-env-ref* query*"},
        {"env-entry", "description? env-entry-name env-entry-type env-entry-value?"},
        {"exclude-list", "description? method+"},
        {"message-driven",
         "description? display-name? small-icon? large-icon? ejb-name ejb-class transaction-type "
         "message-selector? acknowledge-mode? message-driven-destination? env-entry* ejb-ref* "
         "ejb-local-ref* security-identity? resource-ref* resource-env-ref*"},
        {"message-driven-destination", "destination-type subscription-durability?"},
        {"method", "description? ejb-name method-intf? method-name method-params?"},
        {"method-params", "method-param*"},
        {"method-permission", "description? (role-name+ | unchecked) method+"},
        {"query", "description? query-method result-type-mapping? ejb-ql"},
        {"query-method", "method-name method-params"},
        {"relationship-role-source", "description? ejb-name"},
        {"relationships", "description? ejb-relation+"},
        {"resource-env-ref", "description? resource-env-ref-name resource-env-ref-type"},
        {"resource-ref", "description? res-ref-name res-type res-auth res-sharing-scope?"},
        {"run-as", "description? role-name"},
        {"security-identity", "description? (use-caller-identity | run-as)"},
        {"security-role", "description? role-name"},
        {"security-role-ref", "description? role-name role-link?"},
        {"session",
         "description? display-name? small-icon? large-icon? ejb-name home? remote? local-home? local? "
         "ejb-class session-type transaction-type env-entry* ejb-ref* ejb-local-ref* security-role-ref* "
         "security-identity? resource-ref* resource-env-ref*"},
    },
    "abstract-schema-name acknowledge-mode cmp-version cmr-field-name cmr-field-type description "
    "destination-type display-name ejb-class ejb-client-jar ejb-link ejb-name ejb-ql ejb-ref-name "
    "ejb-ref-type ejb-relation-name ejb-relationship-role-name env-entry-name env-entry-type "
    "env-entry-value field-name home large-icon local local-home message-selector method-intf "
    "method-name method-param multiplicity persistence-type prim-key-class primkey-field reentrant "
    "remote res-auth res-ref-name res-sharing-scope res-type resource-env-ref-name "
    "resource-env-ref-type result-type-mapping role-link role-name session-type small-icon "
    "subscription-durability trans-attribute transaction-type",
    "cascade-delete unchecked use-caller-identity",
    "*",
    {},
};

// -//Sun Microsystems, Inc.//DTD J2EE Application 1.2//EN
const Table kApplication12 = {
    "application 1.2",
    "application",
    {
        {"application", "icon? display-name description? module+ security-role*"},
        {"icon", "small-icon? large-icon?"},
        {"module", "(ejb | java | web) alt-dd?"},
        {"security-role", "description? role-name"},
        {"web", "web-uri context-root"},
    },
    "alt-dd context-root description display-name ejb java large-icon role-name small-icon web-uri",
    "",
    "*",
    {},
};

// -//Sun Microsystems, Inc.//DTD J2EE Application 1.3//EN
const Table kApplication13 = {
    "application 1.3",
    "application",
    {
        {"application", "icon? display-name description? module+ security-role*"},
        {"icon", "small-icon? large-icon?"},
        {"module", "(connector | ejb | java | web) alt-dd?"},
        {"security-role", "description? role-name"},
        {"web", "web-uri context-root"},
    },
    "alt-dd connector context-root description display-name ejb java large-icon role-name small-icon "
    "web-uri",
    "",
    "*",
    {},
};

// -//Sun Microsystems, Inc.//DTD JSP Tag Library 1.1//EN
const Table kTagLibrary11 = {
    "taglib 1.1",
    "taglib",
    {
        {"taglib", "tlibversion jspversion? shortname uri? info? tag+"},
        {"tag", "name tagclass teiclass? bodycontent? info? attribute*"},
        {"attribute", "name required? rtexprvalue?"},
    },
    "bodycontent info jspversion name required rtexprvalue shortname tagclass teiclass tlibversion "
    "uri",
    "",
    "*",
    {{"taglib", "xmlns=http://java.sun.com/j2ee/dtds/web-jsptaglibrary_1_1.dtd"}},
};

// -//Sun Microsystems, Inc.//DTD JSP Tag Library 1.2//EN
const Table kTagLibrary12 = {
    "taglib 1.2",
    "taglib",
    {
        {"taglib",
         "tlib-version jsp-version short-name uri? display-name? small-icon? large-icon? description? "
         "validator? listener* tag+"},
        {"validator", "validator-class init-param* description?"},
        {"init-param", "param-name param-value description?"},
        {"listener", "listener-class"},
        {"tag",
         "name tag-class tei-class? body-content? display-name? small-icon? large-icon? description? "
         "variable* attribute* example?"},
        {"variable", "(name-given | name-from-attribute) variable-class? declare? scope? description?"},
        {"attribute", "name required? rtexprvalue? type? description?"},
    },
    "body-content declare description display-name example jsp-version large-icon listener-class name "
    "name-from-attribute name-given param-name param-value required rtexprvalue scope short-name "
    "small-icon tag-class tei-class tlib-version type uri validator-class variable-class",
    "",
    "attribute body-content description example jsp-version listener listener-class name param-name "
    "param-value required rtexprvalue short-name tag tag-class taglib tei-class tlib-version uri",
    {{"taglib", "xmlns=http://java.sun.com/JSP/TagLibraryDescriptor"}},
};

// -//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB//EN
const Table kWeblogic51Ejb = {
    "weblogic-ejb-jar 5.1",
    "weblogic-ejb-jar",
    {
        {"caching-descriptor",
         "max-beans-in-free-pool? initial-beans-in-free-pool? max-beans-in-cache? idle-timeout-seconds? "
         "cache-type? cache-strategy? passivation-strategy? read-timeout-seconds?"},
        {"clustering-descriptor",
         "home-is-clusterable? home-load-algorithm? home-call-router-class-name? "
         "stateless-bean-is-clusterable? stateless-bean-load-algorithm? "
         "stateless-bean-call-router-class-name? stateless-bean-methods-are-idempotent?"},
        {"ejb-reference-description", "ejb-ref-name jndi-name"},
        {"persistence-descriptor",
         "is-modified-method-name? delay-updates-until-end-of-tx? finders-call-ejbload? persistence-type* "
         "db-is-shared? stateful-session-persistent-store-dir? persistence-use?"},
        {"transaction-isolation", "isolation-level method+"},
        {"method", "description? ejb-name method-intf? method-name method-params?"},
        {"method-params", "method-param*"},
        {"persistence-type", "type-identifier type-version type-storage"},
        {"persistence-use", "type-identifier type-version"},
        {"resource-description", "res-ref-name jndi-name"},
        {"reference-descriptor", "resource-description* ejb-reference-description*"},
        {"security-role-assignment", "role-name principal-name+"},
        {"transaction-descriptor", "trans-timeout-seconds?"},
        {"weblogic-ejb-jar",
         "description? weblogic-version? weblogic-enterprise-bean* security-role-assignment*"},
        {"weblogic-enterprise-bean",
         "ejb-name caching-descriptor? persistence-descriptor? clustering-descriptor? "
         "transaction-descriptor? reference-descriptor? enable-call-by-reference? clients-on-same-server? "
         "jndi-name? transaction-isolation*"},
    },
    "cache-strategy cache-type clients-on-same-server db-is-shared delay-updates-until-end-of-tx "
    "description ejb-name ejb-ref-name enable-call-by-reference finders-call-ejbload "
    "home-call-router-class-name home-is-clusterable home-load-algorithm idle-timeout-seconds "
    "initial-beans-in-free-pool is-modified-method-name isolation-level jndi-name max-beans-in-cache "
    "max-beans-in-free-pool method-intf method-name method-param passivation-strategy principal-name "
    "read-timeout-seconds res-ref-name role-name stateful-session-persistent-store-dir "
    "stateless-bean-call-router-class-name stateless-bean-is-clusterable "
    "stateless-bean-load-algorithm stateless-bean-methods-are-idempotent trans-timeout-seconds "
    "type-identifier type-storage type-version weblogic-version",
    "",
    "",
    {},
};

// -//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB RDBMS Persistence//EN
const Table kWeblogic51Rdbms = {
    "weblogic-rdbms-bean 5.1",
    "weblogic-rdbms-bean",
    {
        {"weblogic-rdbms-bean", "pool-name schema-name? table-name attribute-map finder-list? options?"},
        {"attribute-map", "object-link*"},
        {"object-link", "bean-field dbms-column"},
        {"finder-list", "finder*"},
        {"finder", "method-name method-params? finder-query finder-expression* finder-options?"},
        {"method-params", "method-param*"},
        {"finder-expression", "expression-number expression-text expression-type"},
        {"finder-options", "find-for-update?"},
        {"options", "use-quoted-names? transaction-isolation?"},
    },
    "bean-field dbms-column expression-number expression-text expression-type find-for-update "
    "finder-query method-name method-param pool-name schema-name table-name transaction-isolation "
    "use-quoted-names",
    "",
    "",
    {},
};

// -//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB//EN
const Table kWeblogic60Ejb = {
    "weblogic-ejb-jar 6.0",
    "weblogic-ejb-jar",
    {
        {"ejb-reference-description", "ejb-ref-name jndi-name"},
        {"ejb-local-reference-description", "ejb-ref-name jndi-name"},
        {"entity-cache",
         "max-beans-in-cache? idle-timeout-seconds? read-timeout-seconds? concurrency-strategy?"},
        {"entity-clustering",
         "home-is-clusterable? home-load-algorithm? home-call-router-class-name? use-serverside-stubs?"},
        {"entity-descriptor",
         "pool? entity-cache? lifecycle? persistence? entity-clustering? invalidation-target?"},
        {"lifecycle", "passivation-strategy?"},
        {"message-driven-descriptor",
         "pool? destination-jndi-name? initial-context-factory? provider-url? "
         "connection-factory-jndi-name? jms-polling-interval-seconds? jms-client-id?"},
        {"method", "description? ejb-name method-intf? method-name method-params?"},
        {"method-params", "method-param*"},
        {"persistence",
         "is-modified-method-name? delay-updates-until-end-of-tx? finders-load-bean? persistence-type* "
         "db-is-shared? persistence-use?"},
        {"persistence-type", "type-identifier type-version type-storage"},
        {"persistence-use", "type-identifier type-version"},
        {"pool", "max-beans-in-free-pool? initial-beans-in-free-pool?"},
        {"reference-descriptor",
         "resource-description* resource-env-description* ejb-reference-description* "
         "ejb-local-reference-description*"},
        {"resource-description", "res-ref-name jndi-name"},
        {"resource-env-description", "res-env-ref-name jndi-name"},
        {"security-role-assignment", "role-name principal-name+"},
        {"stateful-session-clustering",
         "home-is-clusterable? home-load-algorithm? home-call-router-class-name? use-serverside-stubs? "
         "replication-type?"},
        {"stateful-session-cache",
         "max-beans-in-cache? idle-timeout-seconds? session-timeout-seconds? cache-type?"},
        {"stateful-session-descriptor",
         "stateful-session-cache? lifecycle? persistent-store-dir? stateful-session-clustering? "
         "allow-concurrent-calls?"},
        {"stateless-clustering",
         "home-is-clusterable? home-load-algorithm? home-call-router-class-name? use-serverside-stubs? "
         "stateless-bean-is-clusterable? stateless-bean-load-algorithm? "
         "stateless-bean-call-router-class-name? stateless-bean-methods-are-idempotent?"},
        {"stateless-session-descriptor", "pool? stateless-clustering?"},
        {"transaction-isolation", "isolation-level method+"},
        {"transaction-descriptor", "trans-timeout-seconds?"},
        {"weblogic-ejb-jar",
         "description? weblogic-enterprise-bean* security-role-assignment* transaction-isolation*"},
        {"weblogic-enterprise-bean",
         "ejb-name (entity-descriptor | stateless-session-descriptor | stateful-session-descriptor | "
         "message-driven-descriptor)? transaction-descriptor? reference-descriptor? "
         "enable-call-by-reference? clients-on-same-server? run-as-identity-principal? jndi-name? "
         "local-jndi-name? dispatch-policy?"},
        {"invalidation-target", "ejb-name"},
    },
    "allow-concurrent-calls cache-type clients-on-same-server concurrency-strategy "
    "connection-factory-jndi-name db-is-shared delay-updates-until-end-of-tx description "
    "destination-jndi-name dispatch-policy ejb-name ejb-ref-name enable-call-by-reference "
    "finders-load-bean home-call-router-class-name home-is-clusterable home-load-algorithm "
    "idle-timeout-seconds initial-beans-in-free-pool initial-context-factory is-modified-method-name "
    "isolation-level jms-client-id jms-polling-interval-seconds jndi-name local-jndi-name "
    "max-beans-in-cache max-beans-in-free-pool method-intf method-name method-param "
    "passivation-strategy persistent-store-dir principal-name provider-url read-timeout-seconds "
    "replication-type res-env-ref-name res-ref-name role-name run-as-identity-principal "
    "session-timeout-seconds stateless-bean-call-router-class-name stateless-bean-is-clusterable "
    "stateless-bean-load-algorithm stateless-bean-methods-are-idempotent trans-timeout-seconds "
    "type-identifier type-storage type-version use-serverside-stubs",
    "",
    "",
    {},
};

// -//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB RDBMS Persistence//EN
const Table kWeblogic60Rdbms20 = {
    "weblogic-rdbms-jar 6.0",
    "weblogic-rdbms-jar",
    {
        {"weblogic-rdbms-jar",
         "weblogic-rdbms-bean+ weblogic-rdbms-relation* create-default-dbms-tables? "
         "validate-db-schema-with?"},
        {"weblogic-rdbms-bean",
         "ejb-name data-source-name table-name field-map* field-group* weblogic-query* "
         "delay-database-insert-until? automatic-key-generation?"},
        {"field-map", "cmp-field dbms-column dbms-column-type?"},
        {"column-map", "foreign-key-column key-column?"},
        {"weblogic-rdbms-relation",
         "relation-name table-name? weblogic-relationship-role weblogic-relationship-role?"},
        {"weblogic-relationship-role", "relationship-role-name group-name? column-map* db-cascade-delete?"},
        {"field-group", "group-name (cmp-field | cmr-field)+"},
        {"weblogic-query",
         "description? query-method weblogic-ql? group-name? max-elements? include-updates? "
         "sql-select-distinct?"},
        {"method-params", "method-param*"},
        {"query-method", "method-name method-params"},
        {"automatic-key-generation", "generator-type generator-name? key-cache-size?"},
    },
    "cmp-field cmr-field create-default-dbms-tables data-source-name dbms-column dbms-column-type "
    "delay-database-insert-until description ejb-name foreign-key-column generator-name "
    "generator-type group-name include-updates key-cache-size key-column max-elements method-name "
    "method-param relation-name relationship-role-name sql-select-distinct table-name "
    "validate-db-schema-with weblogic-ql",
    "db-cascade-delete",
    "",
    {},
};

// -//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB 1.1 RDBMS Persistence//EN
const Table kWeblogic60Rdbms11 = {
    "weblogic-rdbms-jar 6.0 for EJB 1.1",
    "weblogic-rdbms-jar",
    {
        {"weblogic-rdbms-jar",
         "weblogic-rdbms-bean+ create-default-dbms-tables? validate-db-schema-with? database-type?"},
        {"weblogic-rdbms-bean",
         "ejb-name (pool-name | data-source-name) table-name field-map* finder* enable-tuned-updates?"},
        {"field-map", "cmp-field dbms-column"},
        {"finder", "finder-name finder-param* finder-query? finder-sql? find-for-update?"},
    },
    "cmp-field create-default-dbms-tables data-source-name database-type dbms-column ejb-name "
    "enable-tuned-updates find-for-update finder-name finder-param finder-query finder-sql pool-name "
    "table-name validate-db-schema-with",
    "",
    "",
    {},
};

// -//BEA Systems, Inc.//DTD Web Application 6.0//EN
const Table kWeblogicWeb = {
    "weblogic-web-app 6.x",
    "weblogic-web-app",
    {
        {"weblogic-web-app",
         "description? weblogic-version? security-role-assignment* reference-descriptor? "
         "session-descriptor? jsp-descriptor? auth-filter? container-descriptor? charset-params? "
         "virtual-directory-mapping* url-match-map? preprocessor* preprocessor-mapping* "
         "security-permission? context-root? wl-dispatch-policy?"},
        {"security-role-assignment", "role-name principal-name+"},
        {"reference-descriptor", "resource-description* ejb-reference-description*"},
        {"ejb-reference-description", "ejb-ref-name jndi-name"},
        {"virtual-directory-mapping", "local-path url-pattern+"},
        {"resource-description", "res-ref-name jndi-name"},
        {"session-descriptor", "session-param*"},
        {"session-param", "param-name param-value"},
        {"jsp-descriptor", "jsp-param*"},
        {"jsp-param", "param-name param-value"},
        {"container-descriptor",
         "check-auth-on-forward? redirect-content-type? redirect-content? redirect-with-absolute-url?"},
        {"charset-params", "input-charset* charset-mapping*"},
        {"input-charset", "resource-path java-charset-name"},
        {"charset-mapping", "iana-charset-name java-charset-name"},
        {"preprocessor", "preprocessor-name preprocessor-class"},
        {"preprocessor-mapping", "preprocessor-name url-pattern"},
        {"security-permission", "description? security-permission-spec"},
    },
    "auth-filter context-root description ejb-ref-name iana-charset-name java-charset-name jndi-name "
    "local-path param-name param-value preprocessor-class preprocessor-name principal-name "
    "redirect-content redirect-content-type redirect-with-absolute-url res-ref-name resource-path "
    "role-name security-permission-spec url-match-map url-pattern weblogic-version wl-dispatch-policy",
    "check-auth-on-forward",
    "",
    {},
};

}  // namespace

std::vector<std::pair<const Table*, std::vector<const char*>>> tables() {
  return {
      {&kWebApp22, {"-//Sun Microsystems, Inc.//DTD Web Application 2.2//EN"}},
      {&kWebApp23, {"-//Sun Microsystems, Inc.//DTD Web Application 2.3//EN"}},
      {&kEjbJar11, {"-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 1.1//EN"}},
      {&kEjbJar20, {"-//Sun Microsystems, Inc.//DTD Enterprise JavaBeans 2.0//EN"}},
      {&kApplication12, {"-//Sun Microsystems, Inc.//DTD J2EE Application 1.2//EN"}},
      {&kApplication13, {"-//Sun Microsystems, Inc.//DTD J2EE Application 1.3//EN"}},
      {&kTagLibrary11, {"-//Sun Microsystems, Inc.//DTD JSP Tag Library 1.1//EN"}},
      {&kTagLibrary12, {"-//Sun Microsystems, Inc.//DTD JSP Tag Library 1.2//EN"}},
      {&kWeblogic51Ejb, {"-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB//EN"}},
      {&kWeblogic51Rdbms, {"-//BEA Systems, Inc.//DTD WebLogic 5.1.0 EJB RDBMS Persistence//EN"}},
      {&kWeblogic60Ejb, {"-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB//EN"}},
      {&kWeblogic60Rdbms20, {"-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB RDBMS Persistence//EN"}},
      {&kWeblogic60Rdbms11, {"-//BEA Systems, Inc.//DTD WebLogic 6.0.0 EJB 1.1 RDBMS Persistence//EN"}},
      {&kWeblogicWeb,
       {"-//BEA Systems, Inc.//DTD Web Application 6.0//EN",
        "-//BEA Systems, Inc.//DTD Web Application 6.1//EN"}},
  };
}

}  // namespace grammar
