package com.acme.shop.legacy;

import java.rmi.RemoteException;
import java.util.Collection;
import javax.ejb.CreateException;
import javax.ejb.EJBHome;
import javax.ejb.FinderException;

public interface AccountHome extends EJBHome {
    Account create(String accountId, String owner) throws CreateException, RemoteException;

    Account findByPrimaryKey(String accountId) throws FinderException, RemoteException;

    Collection findByOwner(String owner) throws FinderException, RemoteException;
}
