package com.acme.shop.cart;

import java.rmi.RemoteException;
import javax.ejb.EJBObject;

/** One customer's shopping cart. */
public interface Cart extends EJBObject {
    void addItem(String sku, int quantity) throws RemoteException;

    int getItemCount() throws RemoteException;

    long getTotal() throws RemoteException;
}
