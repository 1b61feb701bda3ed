package com.acme.shop.cart;

import com.acme.shop.catalog.Catalog;
import com.acme.shop.catalog.CatalogHome;
import java.rmi.RemoteException;
import java.util.HashMap;
import java.util.Iterator;
import java.util.Map;
import javax.ejb.CreateException;
import javax.ejb.EJBException;
import javax.ejb.SessionBean;
import javax.ejb.SessionContext;
import javax.naming.InitialContext;
import javax.naming.NamingException;
import javax.rmi.PortableRemoteObject;

/** Stateful: keeps the items between calls and prices them through the catalogue. */
public class CartBean implements SessionBean {
    private String customerId;
    private Map items = new HashMap();
    private transient Catalog catalog;

    public void ejbCreate(String customerId) throws CreateException {
        if (customerId == null) {
            throw new CreateException("a cart needs a customer");
        }
        this.customerId = customerId;
    }

    public void addItem(String sku, int quantity) {
        Integer before = (Integer) items.get(sku);
        items.put(sku, new Integer(quantity + (before == null ? 0 : before.intValue())));
    }

    public int getItemCount() {
        int count = 0;
        for (Iterator it = items.values().iterator(); it.hasNext();) {
            count += ((Integer) it.next()).intValue();
        }
        return count;
    }

    public long getTotal() {
        long total = 0;
        try {
            for (Iterator it = items.entrySet().iterator(); it.hasNext();) {
                Map.Entry e = (Map.Entry) it.next();
                total += catalog().getPrice((String) e.getKey()) * ((Integer) e.getValue()).intValue();
            }
        } catch (RemoteException e) {
            throw new EJBException(e);
        }
        return total;
    }

    private Catalog catalog() {
        if (catalog == null) {
            try {
                Object ref = new InitialContext().lookup("java:comp/env/ejb/Catalog");
                CatalogHome home = (CatalogHome) PortableRemoteObject.narrow(ref, CatalogHome.class);
                catalog = home.create();
            } catch (NamingException e) {
                throw new EJBException(e);
            } catch (CreateException e) {
                throw new EJBException(e);
            } catch (RemoteException e) {
                throw new EJBException(e);
            }
        }
        return catalog;
    }

    public void setSessionContext(SessionContext context) {
    }

    public void ejbActivate() {
    }

    public void ejbPassivate() {
        catalog = null;
    }

    public void ejbRemove() {
    }
}
