package com.acme.shop.processing;

import com.acme.shop.order.OrderKey;
import com.acme.shop.order.PurchaseOrderLocal;
import com.acme.shop.order.PurchaseOrderLocalHome;
import javax.ejb.EJBException;
import javax.ejb.FinderException;
import javax.ejb.MessageDrivenBean;
import javax.ejb.MessageDrivenContext;
import javax.jms.JMSException;
import javax.jms.MapMessage;
import javax.jms.Message;
import javax.jms.MessageListener;
import javax.naming.InitialContext;
import javax.naming.NamingException;

/** Marks orders as shipped when the warehouse says so on the order queue. */
public class OrderProcessorBean implements MessageDrivenBean, MessageListener {
    private PurchaseOrderLocalHome orders;

    public void ejbCreate() {
        try {
            orders = (PurchaseOrderLocalHome) new InitialContext().lookup("java:comp/env/ejb/PurchaseOrder");
        } catch (NamingException e) {
            throw new EJBException(e);
        }
    }

    public void onMessage(Message message) {
        try {
            int orderId = ((MapMessage) message).getInt("orderId");
            PurchaseOrderLocal order = orders.findByPrimaryKey(new OrderKey(orderId));
            order.setStatus("SHIPPED");
        } catch (JMSException e) {
            throw new EJBException(e);
        } catch (FinderException e) {
            throw new EJBException(e);
        }
    }

    public void setMessageDrivenContext(MessageDrivenContext context) {
    }

    public void ejbRemove() {
    }
}
