/*
 * Supplies one XML model text, package com.acme of a Java code model named Shop, together with
 * what is needed to write expected output for it. Inside the model, components take in their
 * classes by name through resides, and associations name components as their ends. The roles and
 * the database mapping come after the model and refer back into it, to beans by full path and to
 * associations by id. A renamed bean or a changed id therefore has to be followed through all
 * these places. Nothing here keeps state, and shopBeans builds a new string on each call.
 */
#pragma once

// The beans the WebLogic writers are tested on: every bean kind, references from
// associations and from the list properties, container-managed beans mapped and unmapped,
// the relationships between them, security roles and the database mapping.

#include <string>

#include "support/ModelFixture.h"

namespace descriptortest {

// Expected texts are written with "\n"; the writers end every line with CR LF.
inline std::string crlf(const std::string& text) {
  // Copies the text and puts a CR before each LF, so "a\nb\n" becomes "a\r\nb\r\n". Text without a
  // line end, or an empty one, comes back unchanged.
  std::string out;
  for (char c : text) {
    // A CR already in the text is not looked for: "\r\n" would become "\r\r\n". A text must
    // therefore pass through here only once, and expected texts must be written without CR.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The single quotes and the two blanks before encoding count when whole texts are compared, so
// they must not be tidied. The line ends with a plain LF and has to go through crlf like the text
// that follows it. Being inline, it is one object however many tests include the header.
inline const std::string kXmlDeclaration = "<?xml version='1.0'  encoding='UTF-8'?>\n";

// The beans differ in small ways that tests can depend on. "Stateful" stands on the home class for
// Cart but on the component for Catalog and Quote. AccountBean marks getId twice, once as key and
// once as field, has a bare "get" with no field name after it, and leaves deposit unmarked.
// LegacyBean lists title twice, and its home has a finder name with blanks around it. The
// association from Cart to Account carries one reference name itself and another on its end, while
// the one from Notifier to Catalog has none. Change such a detail only together with the expected
// texts.
inline std::string shopBeans() {
  // Raw literals take everything as it stands, so "&" and "<" inside attribute values are written
  // as XML entities, and the text must not contain a closing parenthesis followed by a quote. Only
  // Account and Customer have tables; Order and Item have none. Of the associations, A001 is one
  // to many with foreign key ACC_OWNER_ID, A002 is one to at most one, and A003 is many to many
  // through ACCOUNT_ORDER with a key for the Account side only. The others have no mapping:
  // "Strange" uses "0..n", "Missing" has an empty multiplicity, "ToOutside" ends at a bean-managed
  // bean, and "Parts" joins Item to itself.
  return "<models>\n" + testsupport::javaCodeModel("Shop", R"(
  <package name="com"><package name="acme">

    <class name="CartHome" stereotype="EJBSessionHomeInterface">
      <property set="J2EE" name="EJBSessionType" value="Stateful"/>
    </class>
    <class name="Cart" stereotype="EJBRemoteInterface"/>
    <class name="CartBean" stereotype="EJBImplementation"/>
    <component name="CartEJB" stereotype="EJBSessionBean">
      <property set="J2EE" name="EJBNameInJar" value="Cart"/>
      <property set="J2EE" name="EJBReferences" value="&lt;Account,ejb/LegacyAccount&gt;"/>
      <property set="J2EE" name="EJBLocalReferences" value="&lt;Item, ejb/LegacyItem &gt;"/>
      <resides class="CartHome"/> <resides class="Cart"/> <resides class="CartBean"/>
    </component>

    <class name="CatalogHome" stereotype="EJBSessionHomeInterface"/>
    <class name="CatalogLocalHome" stereotype="EJBSessionLocalHomeInterface"/>
    <class name="Catalog" stereotype="EJBRemoteInterface"/>
    <class name="CatalogBean" stereotype="EJBImplementation"/>
    <component name="CatalogEJB" stereotype="EJBSessionBean">
      <property set="J2EE" name="EJBNameInJar" value="Catalog"/>
      <property set="J2EE" name="EJBJNDIName" value="shop/Catalog"/>
      <property set="J2EE" name="EJBSessionType" value="Stateful"/>
      <resides class="CatalogHome"/> <resides class="CatalogLocalHome"/>
      <resides class="Catalog"/> <resides class="CatalogBean"/>
    </component>

    <class name="QuoteBean" stereotype="EJBImplementation"/>
    <component name="QuoteEJB" stereotype="EJBSessionBean">
      <property set="J2EE" name="EJBNameInJar" value="Quote"/>
      <property set="J2EE" name="EJBSessionType" value="Stateful"/>
      <resides class="QuoteBean"/>
    </component>

    <class name="AccountHome" stereotype="EJBEntityHomeInterface"/>
    <class name="Account" stereotype="EJBRemoteInterface"/>
    <class name="AccountBean" stereotype="EJBImplementation">
      <attribute name="id" stereotype="EJBPrimaryKeyField"/>
      <attribute name="balance" stereotype="EJBCmpField"/>
      <operation name="getId" stereotype="EJBPrimaryKeyField"/>
      <operation name="getBalance" stereotype="EJBCmpField"/>
      <operation name="setBalance" stereotype="EJBCmpField"/>
      <operation name="getId" stereotype="EJBCmpField"/>
      <operation name="get" stereotype="EJBCmpField"/>
      <operation name="deposit"/>
    </class>
    <component name="AccountEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Account"/>
      <property set="J2EE" name="EJBPersistenceType" value="Container"/>
      <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
      <property set="J2EE" name="EJBVersion" value="2.0"/>
      <resides class="AccountHome"/> <resides class="Account"/> <resides class="AccountBean"/>
    </component>

    <class name="CustomerLocalHome" stereotype="EJBEntityLocalHomeInterface"/>
    <class name="CustomerLocal" stereotype="EJBLocalInterface"/>
    <class name="CustomerBean" stereotype="EJBImplementation">
      <operation name="getCustomerId" stereotype="EJBPrimaryKeyField"/>
      <operation name="getName" stereotype="EJBCmpField"/>
    </class>
    <component name="CustomerEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Customer"/>
      <property set="J2EE" name="EJBPersistenceType" value="Container"/>
      <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
      <property set="J2EE" name="EJBVersion" value="2.0"/>
      <resides class="CustomerLocalHome"/> <resides class="CustomerLocal"/> <resides class="CustomerBean"/>
    </component>

    <class name="OrderHome" stereotype="EJBEntityHomeInterface">
      <dependency stereotype="EJBPrimaryKey" supplier="OrderKey"/>
    </class>
    <class name="Order" stereotype="EJBRemoteInterface"/>
    <class name="OrderKey" stereotype="EJBPrimaryKey">
      <attribute name="orderNo"/> <attribute name="region"/>
    </class>
    <class name="OrderBean" stereotype="EJBImplementation">
      <operation name="getOrderNo" stereotype="EJBCmpField"/>
      <operation name="getRegion" stereotype="EJBCmpField"/>
    </class>
    <component name="OrderEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Order"/>
      <property set="J2EE" name="EJBPersistenceType" value="Container"/>
      <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
      <property set="J2EE" name="EJBVersion" value="2.0"/>
      <resides class="OrderHome"/> <resides class="Order"/> <resides class="OrderBean"/>
      <resides class="OrderKey" stereotype="EJBPrimaryKey"/>
    </component>

    <class name="ItemLocalHome" stereotype="EJBEntityLocalHomeInterface"/>
    <class name="ItemLocal" stereotype="EJBLocalInterface"/>
    <class name="ItemBean" stereotype="EJBImplementation">
      <operation name="getSku" stereotype="EJBPrimaryKeyField"/>
    </class>
    <component name="ItemEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Item"/>
      <property set="J2EE" name="EJBPersistenceType" value="Container"/>
      <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
      <property set="J2EE" name="EJBVersion" value="2.0"/>
      <resides class="ItemLocalHome"/> <resides class="ItemLocal"/> <resides class="ItemBean"/>
    </component>

    <class name="LegacyHome" stereotype="EJBEntityHomeInterface">
      <operation name="create"/>
      <operation name="findByPrimaryKey" stereotype="EJBFinderMethod">
        <parameter name="key" type="java.lang.String"/>
      </operation>
      <operation name=" findByTitle " stereotype="EJBFinderMethod">
        <parameter name="title" type="java.lang.String"/>
        <parameter name="max" type="int"/>
        <parameter type="java.util.Collection" return="true"/>
      </operation>
      <operation name="findAll" stereotype="EJBFinderMethod">
        <parameter type="java.util.Enumeration" return="true"/>
      </operation>
      <operation name="findAny" stereotype="EJBFinderMethod"/>
      <operation name="findUnmarked"/>
    </class>
    <class name="Legacy" stereotype="EJBRemoteInterface"/>
    <class name="LegacyBean" stereotype="EJBImplementation">
      <attribute name="code" stereotype="EJBPrimaryKeyField"/>
      <attribute name="title" stereotype="EJBCmpField"/>
      <attribute name="cache"/>
      <attribute name="title" stereotype="EJBCmpField"/>
      <operation name="getShelf" stereotype="EJBCmpField"/>
    </class>
    <component name="LegacyEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Legacy"/>
      <property set="J2EE" name="EJBPersistenceType" value="Container"/>
      <property set="J2EE" name="EJBCmpVersion" value="2.x"/>
      <property set="J2EE" name="EJBVersion" value="1.1"/>
      <resides class="LegacyHome"/> <resides class="Legacy"/> <resides class="LegacyBean"/>
    </component>

    <class name="LedgerHome" stereotype="EJBEntityHomeInterface"/>
    <class name="LedgerBean" stereotype="EJBImplementation"/>
    <component name="LedgerEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Ledger"/>
      <property set="J2EE" name="EJBPersistenceType" value="Bean"/>
      <property set="J2EE" name="EJBResources" value="&lt;first,jdbc/first&gt;,&lt;ledger, jdbc/R&amp;D &gt;"/>
      <resides class="LedgerHome"/> <resides class="LedgerBean"/>
    </component>

    <class name="AuditHome" stereotype="EJBEntityHomeInterface"/>
    <class name="AuditBean" stereotype="EJBImplementation"/>
    <component name="AuditEJB" stereotype="EJBEntityBean">
      <property set="J2EE" name="EJBNameInJar" value="Audit"/>
      <property set="J2EE" name="EJBJNDIName" value="shop/Audit&amp;Trail"/>
      <resides class="AuditHome"/> <resides class="AuditBean"/>
    </component>

    <class name="NotifierBean" stereotype="EJBImplementation"/>
    <component name="NotifierEJB" stereotype="EJBMessageDrivenBean">
      <property set="J2EE" name="EJBNameInJar" value="Notifier"/>
      <property set="J2EE" name="JMSDestinationJNDIName" value="jms/orders"/>
      <resides class="NotifierBean"/>
    </component>

    <class name="Helper"/>

    <association name="CartToAccount" stereotype="EJBReference">
      <property set="J2EE" name="EJBRefName" value="ejb/Account"/>
      <end supplier="CartEJB" navigable="false"/>
      <end supplier="AccountEJB"><property set="J2EE" name="EJBRefName" value="end"/></end>
    </association>
    <association name="CartToCustomer" stereotype="EJBLocalReference">
      <property set="J2EE" name="EJBRefName" value="ejb/Customer"/>
      <end supplier="CartEJB" navigable="false"/>
      <end supplier="CustomerEJB" navigable="false"><property set="J2EE" name="EJBRefName" value="end"/></end>
    </association>
    <association name="NotifierToCatalog" stereotype="EJBReference">
      <end supplier="NotifierEJB" navigable="false"/>
      <end supplier="CatalogEJB"/>
    </association>

    <!-- Relationships between the container-managed beans. -->
    <association id="{00000000-0000-0000-0000-00000000A001}">
      <end name="owner" supplier="CustomerEJB" multiplicity="1"/>
      <end name="accounts" supplier="AccountEJB" multiplicity="*"/>
    </association>
    <association id="{00000000-0000-0000-0000-00000000A002}">
      <end supplier="AccountEJB" multiplicity="1"/>
      <end supplier="CustomerEJB" multiplicity="0..1"/>
    </association>
    <association id="{00000000-0000-0000-0000-00000000A003}">
      <end name="orders" supplier="AccountEJB" multiplicity="*"/>
      <end name="accounts" supplier="OrderEJB" multiplicity="1..*"/>
    </association>
    <association name="Strange">
      <end supplier="AccountEJB" multiplicity="0..n"/>
      <end supplier="CustomerEJB" multiplicity="1"/>
    </association>
    <association name="Missing">
      <end supplier="AccountEJB" multiplicity=""/>
      <end supplier="CustomerEJB" multiplicity="*"/>
    </association>
    <association name="ToOutside">
      <end supplier="AccountEJB" multiplicity="1"/>
      <end supplier="LedgerEJB" multiplicity="*"/>
    </association>
    <association name="OrderItems" orientationClassB="ItemEJB">
      <end supplier="ItemEJB" multiplicity="0..*"/>
      <end name="order" supplier="OrderEJB" multiplicity="0..1"/>
    </association>
    <association name="Tagging">
      <end name="items" supplier="ItemEJB" multiplicity="*"/>
      <end supplier="OrderEJB" multiplicity="0..*"/>
    </association>
    <association name="Parts">
      <end name="whole" supplier="ItemEJB" multiplicity="1"/>
      <end name="parts" supplier="ItemEJB" multiplicity="*"/>
    </association>
  </package></package>)") +
         R"(
  <securityRoles><role name="admin"/><role name="R&amp;D"/></securityRoles>
  <database>
    <table name="ACCOUNTS" bean="Shop::com::acme::AccountEJB">
      <column field="id" name="ACC_ID"/> <column field="balance" name="ACC_BALANCE"/>
    </table>
    <table name="CUSTOMERS" bean="Shop::com::acme::CustomerEJB">
      <column field="customerId" name="CUST_ID"/> <column field="name" name="CUST_NAME"/>
    </table>
    <relation association="{00000000-0000-0000-0000-00000000A001}">
      <foreignKey keyColumn="CUST_ID" column="ACC_OWNER_ID"/>
    </relation>
    <relation association="{00000000-0000-0000-0000-00000000A002}">
      <foreignKey keyColumn="CUST_ID" column="ACC_PROFILE_ID"/>
    </relation>
    <relation association="{00000000-0000-0000-0000-00000000A003}" joinTable="ACCOUNT_ORDER">
      <foreignKey keyColumn="ACC_ID" column="AO_ACCOUNT_ID"/>
    </relation>
  </database>
</models>)";
}

}  // namespace descriptortest
