package com.acme.shop.legacy;

import javax.ejb.CreateException;
import javax.ejb.EntityBean;
import javax.ejb.EntityContext;

/** EJB 1.1 container-managed persistence: the container maps the public fields. */
public class AccountBean implements EntityBean {
    public String accountId;
    public String owner;
    public long balance;

    public String getOwner() {
        return owner;
    }

    public long getBalance() {
        return balance;
    }

    public void charge(long cents) {
        balance -= cents;
    }

    public String ejbCreate(String accountId, String owner) throws CreateException {
        this.accountId = accountId;
        this.owner = owner;
        this.balance = 0;
        return null;
    }

    public void ejbPostCreate(String accountId, String owner) {
    }

    public void setEntityContext(EntityContext context) {
    }

    public void unsetEntityContext() {
    }

    public void ejbActivate() {
    }

    public void ejbPassivate() {
    }

    public void ejbLoad() {
    }

    public void ejbStore() {
    }

    public void ejbRemove() {
    }
}
