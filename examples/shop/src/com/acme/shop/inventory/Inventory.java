package com.acme.shop.inventory;

import java.rmi.RemoteException;
import javax.ejb.EJBObject;

/** Stock of one product. */
public interface Inventory extends EJBObject {
    String getSku() throws RemoteException;

    int getQuantity() throws RemoteException;

    void take(int quantity) throws RemoteException;
}
