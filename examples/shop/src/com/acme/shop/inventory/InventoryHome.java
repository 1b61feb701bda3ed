package com.acme.shop.inventory;

import java.rmi.RemoteException;
import javax.ejb.EJBHome;
import javax.ejb.FinderException;

public interface InventoryHome extends EJBHome {
    Inventory findByPrimaryKey(String sku) throws FinderException, RemoteException;
}
