/*
 * Checks that a generated model loads, that its element count is right, and that its beans can be
 * read.
 */
#include <gtest/gtest.h>

#include "core/CDeployVeskCommon.h"
#include "core/utils.h"
#include "modeldoc/ModelDocument.h"
#include "modeldoc/SyntheticModel.h"
#include "support/ModelFixture.h"

namespace {

TEST(SyntheticModelTest, LoadsWithTheElementsItCountsAndWellFormedBeans) {
  const modeldoc::SyntheticModel big = modeldoc::generateSyntheticModel(10000);
  // The requested size is a lower bound; the result may exceed it by fewer than 100.
  EXPECT_GE(big.elements, 10000u);
  EXPECT_LT(big.elements, 10100u);
  // Equal sizes must give identical text.
  EXPECT_EQ(modeldoc::generateSyntheticModel(10000).xml, big.xml);
  testsupport::ModelFixture fx(big.xml);
  EXPECT_EQ(fx.document().elementCount(), big.elements);
  host::Element* item = fx.element("Big::g3::p170::Item170EJB");
  EXPECT_EQ(CDeployVeskCommon::getCmpField(item), (std::vector<std::string>{"name", "price"}));
  fx.common.getBeanMapping(item);
  EXPECT_EQ(fx.common.getTableName(), "ITEM170");
  EXPECT_EQ(fx.common.getEjbReferences(fx.element("Big::g3::p170::Servlet170")).size(), 1u);
}

}  // namespace
