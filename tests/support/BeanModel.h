#pragma once

// A model of every bean kind the J2EE service describes, for the descriptor tests, and the
// element order of the descriptors' DTDs.
//
// Package Store::shop holds (name in the JAR in brackets):
//   CartEJB [Cart]          stateful session, remote; references Catalog (in the JAR) and Pricing,
//                           and through "EJBReferences" Shipping and a bean that does not exist
//   CatalogEJB [Catalog]    stateless session, remote; two resources and one malformed entry
//   PricingEJB [Pricing]    stateless session, remote, "EJBVersion" "2.0"; outside the JAR
//   ShippingEJB [Shipping]  stateless session with remote and local interfaces
//   AccountEJB [Account]    bean-managed entity, remote, String key
//   LegacyEJB [Legacy]      CMP entity, "EJBCmpVersion" "2.x" but "EJBVersion" "1.1", Integer key field id
//   CustomerEJB [Customer]  CMP 2.x, local, String key field customerId, finders with EJB QL
//   OrderEJB [Order]        CMP 2.x, local, compound key class OrderKey
//   ProductEJB [Product]    CMP 2.x, local, Integer key field productId
//   SupplierEJB [Supplier]  CMP 2.x, local; never registered
//   AuditMDB [Audit]        message-driven on a queue; local references to Customer and, through
//                           "EJBLocalReferences", Product
//   BrokenEJB [Broken]      session without an implementation class
//   CheckoutServlet         servlet referencing Catalog and, locally, Customer
// Associations: Customer 1 - * Order (unnamed), Order * - * Product ("Order-Product", not
// navigable towards Order), Customer - Supplier, Customer "0..n" - Product.

#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace beanmodel {

const std::string& document();

// The text with every "\n" turned into CR LF, for expected descriptors written as raw strings.
std::string crlf(const std::string& text);

// Element name -> its children's order, for the sequences of ejb-jar.xml in its 2.0 or 1.1
// form and of sun-j2ee-ri.xml. A sequence beginning with "|" is a choice, in any order.
const std::map<std::string, std::vector<std::string>>& ejbJarOrder(bool ejb20);
const std::map<std::string, std::vector<std::string>>& sunRiOrder();

// Parses the text and checks every element that has a sequence in the table.
void expectWellFormedInOrder(const std::string& text,
                             const std::map<std::string, std::vector<std::string>>& order,
                             pugi::xml_document& doc);

}  // namespace beanmodel
