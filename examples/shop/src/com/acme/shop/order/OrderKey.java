package com.acme.shop.order;

import java.io.Serializable;

/** The primary key of a purchase order. */
public class OrderKey implements Serializable {
    public int orderId;

    public OrderKey() {
    }

    public OrderKey(int orderId) {
        this.orderId = orderId;
    }

    public boolean equals(Object other) {
        return other instanceof OrderKey && ((OrderKey) other).orderId == orderId;
    }

    public int hashCode() {
        return orderId;
    }
}
