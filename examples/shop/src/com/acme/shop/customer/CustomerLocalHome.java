package com.acme.shop.customer;

import java.util.Collection;
import javax.ejb.CreateException;
import javax.ejb.EJBLocalHome;
import javax.ejb.FinderException;

public interface CustomerLocalHome extends EJBLocalHome {
    CustomerLocal create(String customerId, String name) throws CreateException;

    CustomerLocal findByPrimaryKey(String customerId) throws FinderException;

    Collection findByName(String name) throws FinderException;
}
