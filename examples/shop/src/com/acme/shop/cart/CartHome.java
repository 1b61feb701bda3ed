package com.acme.shop.cart;

import java.rmi.RemoteException;
import javax.ejb.CreateException;
import javax.ejb.EJBHome;

public interface CartHome extends EJBHome {
    Cart create(String customerId) throws CreateException, RemoteException;
}
