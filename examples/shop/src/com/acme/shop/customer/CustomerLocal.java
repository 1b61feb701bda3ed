package com.acme.shop.customer;

import java.util.Collection;
import javax.ejb.EJBLocalObject;

public interface CustomerLocal extends EJBLocalObject {
    String getCustomerId();

    String getName();

    void setName(String name);

    String getEmail();

    void setEmail(String email);

    Collection getOrders();
}
