package com.acme.shop.legacy;

import java.rmi.RemoteException;
import javax.ejb.EJBObject;

/** A customer account of the old billing system. */
public interface Account extends EJBObject {
    String getOwner() throws RemoteException;

    long getBalance() throws RemoteException;

    void charge(long cents) throws RemoteException;
}
