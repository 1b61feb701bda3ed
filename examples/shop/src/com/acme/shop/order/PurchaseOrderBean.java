package com.acme.shop.order;

import com.acme.shop.customer.CustomerLocal;
import javax.ejb.CreateException;
import javax.ejb.EntityBean;
import javax.ejb.EntityContext;

/** Container-managed (CMP 2.x), the many side of the customer's orders. */
public abstract class PurchaseOrderBean implements EntityBean {
    public abstract int getOrderId();

    public abstract void setOrderId(int orderId);

    public abstract String getStatus();

    public abstract void setStatus(String status);

    public abstract long getTotal();

    public abstract void setTotal(long total);

    public abstract CustomerLocal getCustomer();

    public abstract void setCustomer(CustomerLocal customer);

    public OrderKey ejbCreate(int orderId, CustomerLocal customer, long total) throws CreateException {
        setOrderId(orderId);
        setTotal(total);
        setStatus("NEW");
        return null;
    }

    public void ejbPostCreate(int orderId, CustomerLocal customer, long total) {
        setCustomer(customer);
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
