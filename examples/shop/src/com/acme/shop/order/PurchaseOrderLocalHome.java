package com.acme.shop.order;

import com.acme.shop.customer.CustomerLocal;
import java.util.Collection;
import javax.ejb.CreateException;
import javax.ejb.EJBLocalHome;
import javax.ejb.FinderException;

public interface PurchaseOrderLocalHome extends EJBLocalHome {
    PurchaseOrderLocal create(int orderId, CustomerLocal customer, long total) throws CreateException;

    PurchaseOrderLocal findByPrimaryKey(OrderKey key) throws FinderException;

    Collection findByCustomer(String customerId) throws FinderException;

    Collection findByStatus(String status) throws FinderException;
}
