package com.acme.shop.order;

import com.acme.shop.customer.CustomerLocal;
import javax.ejb.EJBLocalObject;

public interface PurchaseOrderLocal extends EJBLocalObject {
    int getOrderId();

    String getStatus();

    void setStatus(String status);

    long getTotal();

    CustomerLocal getCustomer();
}
