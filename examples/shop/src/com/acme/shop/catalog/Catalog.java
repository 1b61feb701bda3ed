package com.acme.shop.catalog;

import java.rmi.RemoteException;
import javax.ejb.EJBObject;

/** The product catalogue: names and prices of what the shop sells. */
public interface Catalog extends EJBObject {
    String[] listProducts() throws RemoteException;

    long getPrice(String sku) throws RemoteException;

    String getFormattedPrice(String sku) throws RemoteException;
}
