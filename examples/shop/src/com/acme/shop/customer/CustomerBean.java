package com.acme.shop.customer;

import java.util.Collection;
import javax.ejb.CreateException;
import javax.ejb.EntityBean;
import javax.ejb.EntityContext;

/** Container-managed (CMP 2.x): the container implements the accessors. */
public abstract class CustomerBean implements EntityBean {
    public abstract String getCustomerId();

    public abstract void setCustomerId(String customerId);

    public abstract String getName();

    public abstract void setName(String name);

    public abstract String getEmail();

    public abstract void setEmail(String email);

    public abstract Collection getOrders();

    public abstract void setOrders(Collection orders);

    public String ejbCreate(String customerId, String name) throws CreateException {
        setCustomerId(customerId);
        setName(name);
        return null;
    }

    public void ejbPostCreate(String customerId, String name) {
    }

    public void setEntityContext(EntityContext context) {
    }

    public void unsetEntityContext() {
    }

    public void ejbActivate() {
    }

    public void ejbPassivate() {
    }

    public void ejbLoad() {
    }

    public void ejbStore() {
    }

    public void ejbRemove() {
    }
}
