package com.acme.shop.inventory;

import java.sql.Connection;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import javax.ejb.EJBException;
import javax.ejb.EntityBean;
import javax.ejb.EntityContext;
import javax.ejb.FinderException;
import javax.ejb.ObjectNotFoundException;
import javax.naming.InitialContext;
import javax.naming.NamingException;
import javax.sql.DataSource;

/** Bean-managed persistence: reads and writes the STOCK table itself. */
public class InventoryBean implements EntityBean {
    private EntityContext context;
    private String sku;
    private int quantity;

    public String getSku() {
        return sku;
    }

    public int getQuantity() {
        return quantity;
    }

    public void take(int amount) {
        if (amount > quantity) {
            throw new EJBException("only " + quantity + " of " + sku + " left");
        }
        quantity -= amount;
    }

    public String ejbFindByPrimaryKey(String key) throws FinderException {
        Connection c = connect();
        try {
            PreparedStatement s = c.prepareStatement("SELECT SKU FROM STOCK WHERE SKU = ?");
            s.setString(1, key);
            ResultSet r = s.executeQuery();
            if (!r.next()) {
                throw new ObjectNotFoundException(key);
            }
            return key;
        } catch (SQLException e) {
            throw new EJBException(e);
        } finally {
            close(c);
        }
    }

    public void ejbLoad() {
        sku = (String) context.getPrimaryKey();
        Connection c = connect();
        try {
            PreparedStatement s = c.prepareStatement("SELECT QUANTITY FROM STOCK WHERE SKU = ?");
            s.setString(1, sku);
            ResultSet r = s.executeQuery();
            quantity = r.next() ? r.getInt(1) : 0;
        } catch (SQLException e) {
            throw new EJBException(e);
        } finally {
            close(c);
        }
    }

    public void ejbStore() {
        Connection c = connect();
        try {
            PreparedStatement s = c.prepareStatement("UPDATE STOCK SET QUANTITY = ? WHERE SKU = ?");
            s.setInt(1, quantity);
            s.setString(2, sku);
            s.executeUpdate();
        } catch (SQLException e) {
            throw new EJBException(e);
        } finally {
            close(c);
        }
    }

    private Connection connect() {
        try {
            DataSource ds = (DataSource) new InitialContext().lookup("java:comp/env/jdbc/ShopDB");
            return ds.getConnection();
        } catch (NamingException e) {
            throw new EJBException(e);
        } catch (SQLException e) {
            throw new EJBException(e);
        }
    }

    private static void close(Connection c) {
        try {
            c.close();
        } catch (SQLException e) {
            // nothing more to do with a connection that will not close
        }
    }

    public void setEntityContext(EntityContext context) {
        this.context = context;
    }

    public void unsetEntityContext() {
        context = null;
    }

    public void ejbActivate() {
    }

    public void ejbPassivate() {
    }

    public void ejbRemove() {
    }
}
